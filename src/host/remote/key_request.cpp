/*
 * Turns a request body into key words in two stages: parseKeyRequest() checks the JSON's shape and
 * fields, then keysFromNames() or keysFromText() translates the one list it holds. Each stage
 * gives back either its result or an error message, and the first fault ends the work, so no
 * partial list of keys comes out.
 */
#include "host/remote/key_request.h"

#include <boost/json.hpp>

#include "host/common/character_keys.h"
#include "host/common/key_names.h"
#include "host/remote/json_repeated_keys.h"
#include "machine/code_page_437.h"

namespace host::remote {

namespace json = boost::json;

namespace {

// A name or field quoted in a message, cut short so that a message never
// repeats a whole body back.
std::string quoted(std::string_view text) {
    constexpr std::size_t longest = 40;
    if (text.size() <= longest) return "'" + std::string(text) + "'";
    // text[cut] is the first byte left out, so the cut moves back until that byte starts a
    // character. With 39 ASCII letters and then a two-byte character, byte 40 is a continuation
    // byte and the cut falls to 39.
    std::size_t cut = longest;
    // Never inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return "'" + std::string(text.substr(0, cut)) + "...'";
}

std::variant<std::vector<std::uint16_t>, KeyRequestError> keysFromNames(const json::value& value) {
    // An empty array passes and gives an empty list of words.
    if (!value.is_array()) return KeyRequestError{"\"keys\" must be an array of key names"};
    std::vector<std::uint16_t> words;
    const json::array& names = value.get_array();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!names[i].is_string()) return KeyRequestError{"keys[" + std::to_string(i) + "] is not a string"};
        const std::string_view name = names[i].get_string();
        const auto word = keyWordForName(name);
        if (!word) return KeyRequestError{"unknown key name " + quoted(name)};
        words.push_back(*word);
    }
    return words;
}

std::variant<std::vector<std::uint16_t>, KeyRequestError> keysFromText(const json::value& value) {
    if (!value.is_string()) return KeyRequestError{"\"text\" must be a string"};
    const auto characters = machine::decodeUtf8(value.get_string());
    if (!characters) return KeyRequestError{"\"text\" is not UTF-8"};
    std::vector<std::uint16_t> words;
    for (std::size_t i = 0; i < characters->size(); ++i) {
        const char32_t c = (*characters)[i];
        // A line end of any kind is one Enter, as a person would type it.
        if (c == U'\r' || c == U'\n') {
            // The '\r' before this '\n' has given the Enter already: "a\r\nb" becomes a, Enter, b,
            // while "\n\n" stays two Enters.
            if (c == U'\n' && i > 0 && (*characters)[i - 1] == U'\r') continue;
            words.push_back(keyWordForCharacter('\r'));
            continue;
        }
        const auto code = machine::unicodeToCp437(c);
        // A NUL character is refused along with those that code page 437 lacks.
        if (!code || *code == 0) {
            // The position counts characters from 1, not bytes, whereas keys[i] above counts from
            // 0.
            return KeyRequestError{"\"text\" holds a character outside code page 437 at position " +
                                   std::to_string(i + 1)};
        }
        words.push_back(keyWordForCharacter(*code));
    }
    return words;
}

}  // namespace

std::variant<KeyRequest, KeyRequestError> parseKeyRequest(std::string_view body) {
    boost::system::error_code error;
    const json::value value = json::parse(body, error);
    if (error) return KeyRequestError{"the body is not JSON: " + error.message()};
    // The parsed value has lost any repeat, so the raw text is searched again. This covers nested
    // objects too, and comes after the parse because repeatedKey() gives nullopt for broken JSON
    // as well.
    if (const auto key = repeatedKey(body))
        return KeyRequestError{"the body names the field " + quoted(*key) + " twice"};
    if (!value.is_object()) return KeyRequestError{"the body must be a JSON object"};
    const json::object& object = value.get_object();
    for (const auto& field : object) {
        if (field.key() != "keys" && field.key() != "text" && field.key() != "now") {
            return KeyRequestError{"unknown field " + quoted(field.key())};
        }
    }
    KeyRequest request;
    if (const json::value* now = object.if_contains("now")) {
        if (!now->is_bool()) return KeyRequestError{"\"now\" must be true or false"};
        request.now = now->get_bool();
    }
    const bool hasKeys = object.contains("keys");
    const bool hasText = object.contains("text");
    // Equal flags mean that both fields are there or neither is; past this line exactly one is.
    if (hasKeys == hasText) return KeyRequestError{"give either \"keys\" or \"text\""};
    auto words = hasKeys ? keysFromNames(object.at("keys")) : keysFromText(object.at("text"));
    // This error is the translator's message and hides the parser's error code of the same name.
    if (auto* error = std::get_if<KeyRequestError>(&words)) return std::move(*error);
    request.words = std::move(std::get<std::vector<std::uint16_t>>(words));
    return request;
}

}  // namespace host::remote
