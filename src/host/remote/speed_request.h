#pragma once

#include <string>
#include <string_view>
#include <variant>

#include <boost/beast/http/status.hpp>
#include <boost/json/object.hpp>

namespace host::remote {

// POST /api/speed: {"wpm": 140} sets the delay whose words per minute for
// this script come nearest to 140, of the delays the speed keys step
// through (the state report's wpmByDelay); of equal ones, the nearest to
// the present delay. The program takes it at its next poll, in the display
// (rolling, paused, at the end) and in the editor alike: the next roll
// starts at it, as after the speed keys.
struct SpeedPlan {
    int delay = 0;   // in delay units
    double wpm = 0;  // its words per minute
};

struct SpeedRefusal {
    boost::beast::http::status status;
    std::string message;
};

// The delay for a request body, from the newest state report (null before the first).
std::variant<SpeedPlan, SpeedRefusal> planSpeed(std::string_view body, const boost::json::object* state);

}  // namespace host::remote
