#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <boost/beast/http/status.hpp>
#include <boost/json/object.hpp>

namespace host::remote {

// POST /api/speed: {"wpm": 140} sets the delay whose words per minute for
// this script come nearest to 140, as the speed keys would set it while the
// display rolls: + and - step the delay from where it is, Home and End go
// to the fastest and the slowest. The words per minute of each delay are
// the state report's wpmByDelay.
struct SpeedPlan {
    std::vector<std::uint16_t> keys;  // BIOS key words, in order
    double delay = 0;                 // the delay they lead to
    double wpm = 0;                   // its words per minute
};

struct SpeedRefusal {
    boost::beast::http::status status;
    std::string message;
};

// The keys for a request body, from the newest state report (null before the first).
std::variant<SpeedPlan, SpeedRefusal> planSpeed(std::string_view body, const boost::json::object* state);

}  // namespace host::remote
