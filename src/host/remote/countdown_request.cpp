/*
 * Turns a request body into a number of seconds or the first fault found, testing syntax, repeated
 * names, shape and range in that order.
 */
#include "host/remote/countdown_request.h"

#include <boost/json.hpp>

#include <string>

#include "host/remote/json_repeated_keys.h"
#include "program/display_state.h"

namespace host::remote {

namespace json = boost::json;

std::variant<int, KeyRequestError> parseCountdownRequest(std::string_view body) {
    boost::system::error_code error;
    const json::value value = json::parse(body, error);
    if (error) return KeyRequestError{"the body is not JSON: " + error.message()};
    // The parsed object holds each name once, so a repeat can only be found in the raw text.
    if (repeatedKey(body)) return KeyRequestError{"the body names a field twice"};
    if (!value.is_object()) return KeyRequestError{"the body must be a JSON object"};
    const json::object& object = value.get_object();
    const std::string range = "0 (none) to " + std::to_string(program::countdownSecondsMax);
    if (object.size() != 1 || !object.contains("seconds")) {
        return KeyRequestError{"give {\"seconds\": N}, N from " + range};
    }
    const json::value& seconds = object.at("seconds");
    // 5.0 parses as a double and is refused; a number too large for int64 is refused too.
    if (!seconds.is_int64() || seconds.get_int64() < 0 || seconds.get_int64() > program::countdownSecondsMax) {
        return KeyRequestError{"\"seconds\" must be a whole number from " + range};
    }
    return static_cast<int>(seconds.get_int64());
}

}  // namespace host::remote
