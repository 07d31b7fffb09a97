/*
 * Admits a page's first message only if it is a JSON object without repeated fields and its token
 * matches, then reads the two wishes from it.
 */
#include "host/remote/socket_hello.h"

#include <boost/json.hpp>

#include "host/remote/json_repeated_keys.h"
#include "host/remote/pairing_token.h"

namespace host::remote {

std::optional<Subscription> parseSocketHello(std::string_view message, std::string_view token) {
    boost::system::error_code error;
    // With an error code given, malformed text is reported through it and not thrown.
    const boost::json::value value = boost::json::parse(message, error);
    // A hello that names a field twice says two things: it is no hello.
    if (error || !value.is_object() || repeatedKey(message)) return std::nullopt;
    const boost::json::object& object = value.get_object();
    const auto* given = object.if_contains("token");
    if (!given || !given->is_string() || !tokensEqual(given->get_string(), token)) return std::nullopt;
    Subscription subscription;
    // A missing field or one that is no boolean counts as false: "frames": 1 asks for no frames,
    // yet the hello stands.
    auto flag = [&](std::string_view name) {
        const auto* field = object.if_contains(name);
        return field && field->is_bool() && field->get_bool();
    };
    subscription.frames = flag("frames");
    subscription.state = flag("state");
    return subscription;
}

}  // namespace host::remote
