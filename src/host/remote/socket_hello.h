#pragma once

#include <optional>
#include <string_view>

namespace host::remote {

// The first message a page sends on its socket, before anything is sent to
// it: {"token": "...", "frames": true, "state": true}. frames asks for the
// screen, state for the state report whenever it changes.
struct Subscription {
    bool frames = false;
    bool state = false;
};

// The subscription when the message is of that form and holds the token;
// nullopt otherwise.
std::optional<Subscription> parseSocketHello(std::string_view message, std::string_view token);

}  // namespace host::remote
