/*
 * Runs Boost.JSON's event parser over the text with a handler that builds no values and watches
 * only the object keys. The handler keeps a stack of key sets, one for each object still open, and
 * remembers the first key that fails to enter its set.
 */
#include "host/remote/json_repeated_keys.h"

#include <boost/json/basic_parser_impl.hpp>

#include <set>
#include <vector>

namespace host::remote {

namespace {

using boost::json::error_code;
using boost::json::string_view;

// Notes the keys of each object open at the moment; the values mean nothing here.
struct KeyWatcher {
    // The parser requires these four limits of its handler; -1 becomes the largest size_t, which
    // means no limit.
    static constexpr std::size_t max_array_size = -1;
    static constexpr std::size_t max_object_size = -1;
    static constexpr std::size_t max_string_size = -1;
    static constexpr std::size_t max_key_size = -1;

    std::vector<std::set<std::string, std::less<>>> objects;
    std::string key;
    std::optional<std::string> repeated;

    bool on_document_begin(error_code&) { return true; }
    bool on_document_end(error_code&) { return true; }
    bool on_array_begin(error_code&) { return true; }
    bool on_array_end(std::size_t, error_code&) { return true; }
    bool on_object_begin(error_code&) {
        objects.emplace_back();
        return true;
    }
    bool on_object_end(std::size_t, error_code&) {
        objects.pop_back();
        return true;
    }
    bool on_string_part(string_view, std::size_t, error_code&) { return true; }
    bool on_string(string_view, std::size_t, error_code&) { return true; }
    // A long or escaped key may arrive in pieces; they gather in key until on_key brings the last
    // one.
    bool on_key_part(string_view part, std::size_t, error_code&) {
        key.append(part.data(), part.size());
        return true;
    }
    bool on_key(string_view last, std::size_t, error_code&) {
        key.append(last.data(), last.size());
        // In {"a":1,"b":{"a":2},"a":3} the inner "a" enters a set of its own, while the third one
        // meets the first and is noted.
        if (!objects.back().insert(key).second && !repeated) repeated = key;
        key.clear();
        return true;
    }
    bool on_number_part(string_view, error_code&) { return true; }
    bool on_int64(std::int64_t, string_view, error_code&) { return true; }
    bool on_uint64(std::uint64_t, string_view, error_code&) { return true; }
    bool on_double(double, string_view, error_code&) { return true; }
    bool on_bool(bool, error_code&) { return true; }
    bool on_null(error_code&) { return true; }
    bool on_comment_part(string_view, error_code&) { return true; }
    bool on_comment(string_view, error_code&) { return true; }
};

}  // namespace

std::optional<std::string> repeatedKey(std::string_view json) {
    boost::json::basic_parser<KeyWatcher> parser{boost::json::parse_options{}};
    error_code error;
    // False says that no more text follows, so a text that breaks off is an error.
    parser.write_some(false, json.data(), json.size(), error);
    if (error) return std::nullopt;
    return parser.handler().repeated;
}

}  // namespace host::remote
