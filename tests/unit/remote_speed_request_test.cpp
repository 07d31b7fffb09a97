// POST /api/speed: the delay that brings the display nearest to a speed in
// words a minute, or why it cannot be set.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "host/remote/speed_request.h"

namespace {

namespace json = boost::json;
using host::remote::planSpeed;
using host::remote::SpeedPlan;
using host::remote::SpeedRefusal;
namespace http = boost::beast::http;

// The program on a screen at a delay, its script reading 1000 words a
// minute at delay 0, 9 fewer at each step of 5, 100 at delay 500.
json::object at(const char* screen, double delay) {
    // The index stands for the delay divided by 5: entry 10 is delay 50 and holds 1000 - 90 = 910.
    json::array speeds;
    for (int i = 0; i <= 100; ++i) speeds.emplace_back(1000 - 9 * i);
    return {{"screen", screen}, {"paused", false}, {"atEnd", false}, {"delay", delay}, {"wpmByDelay", speeds}};
}

TEST(RemoteSpeedRequest, TheNearestSpeedsDelay) {
    // Entries 10 and 20 now both hold 820, so delays 50 and 100 are equally good. The present
    // delay, 52, is 2 away from the first and 48 from the second, so 50 must win.
    json::object equal = at("display", 52);
    equal["wpmByDelay"].as_array()[20] = 820;
    equal["wpmByDelay"].as_array()[10] = 820;
    const struct {
        const char* name;
        json::object state;
        double wpm;
        int delay;
        // The speed that the chosen delay really gives, not the one asked for. Asked for 822, the
        // neighbours are 829 at delay 95 and 820 at delay 100; 820 is nearer, so the plan says 100
        // and 820.
        double wpmAfter;
    } rows[] = {
        {"already there", at("display", 50), 910, 50, 910},
        {"slower", at("display", 50), 820, 100, 820},
        {"between two speeds, the nearer", at("display", 50), 822, 100, 820},
        {"faster", at("display", 100), 955, 25, 955},
        {"the fastest", at("display", 50), 1000, 0, 1000},
        {"the slowest", at("display", 50), 100, 500, 100},
        {"of equal speeds, the delay nearest the present one", equal, 820, 50, 820},
        {"in the editor, for the next roll", at("editor", 50), 820, 100, 820},
    };
    for (const auto& row : rows) {
        // The speed is a double, so the body carries it as a floating-point number, which must be
        // taken as well as a whole one.
        const auto planned = planSpeed(json::serialize(json::object{{"wpm", row.wpm}}), &row.state);
        ASSERT_TRUE(std::holds_alternative<SpeedPlan>(planned))
            << row.name << ": " << std::get<SpeedRefusal>(planned).message;
        const SpeedPlan& plan = std::get<SpeedPlan>(planned);
        EXPECT_EQ(plan.delay, row.delay) << row.name;
        EXPECT_EQ(plan.wpm, row.wpmAfter) << row.name;
    }
}

TEST(RemoteSpeedRequest, RefusesWhatCannotBeSetAndSaysWhy) {
    json::object noWords = at("display", 50);
    // The table keeps its length but offers no speed to choose from.
    noWords["wpmByDelay"] = json::array(101, 0);
    const json::object state = at("display", 50);
    const json::object dialog = at("config", 50);
    const struct {
        const char* name;
        std::string body;
        // A pointer, so that nullptr can stand for a machine that has not reported yet. The
        // objects it points to are the locals above.
        const json::object* state;
        http::status status;
        // A part of the message, enough to tell one refusal from another with the same status.
        const char* says;
    } rows[] = {
        {"not JSON", "{\"wpm\":", &state, http::status::bad_request, "not JSON"},
        {"not a number", R"({"wpm":"fast"})", &state, http::status::bad_request, "must be a number"},
        {"no wpm", R"({})", &state, http::status::bad_request, "must be a number"},
        {"another field", R"({"wpm":140,"delay":5})", &state, http::status::bad_request, "unknown field 'delay'"},
        {"wpm twice", R"({"wpm":140,"wpm":900})", &state, http::status::bad_request, "twice"},
        {"too fast", R"({"wpm":1200})", &state, http::status::bad_request,
         "1200 words a minute is outside the range of this script at these settings: 100 to 1000"},
        {"too slow", R"({"wpm":30})", &state, http::status::bad_request, "100 to 1000"},
        {"the settings dialog is open", R"({"wpm":140})", &dialog, http::status::conflict, "settings dialog"},
        {"a script without words", R"({"wpm":140})", &noWords, http::status::conflict, "no speed"},
        {"before any state", R"({"wpm":140})", nullptr, http::status::service_unavailable, "not said"},
    };
    // The status tells whose turn it is: 400 when the body must change, 409 when the program's
    // present state is in the way, 503 when no state is known yet. The range in the message comes
    // from the table's ends: 1000 at delay 0 and 100 at delay 500, so 1200 and 30 both fall
    // outside.
    for (const auto& row : rows) {
        const auto planned = planSpeed(row.body, row.state);
        ASSERT_TRUE(std::holds_alternative<SpeedRefusal>(planned)) << row.name;
        const SpeedRefusal& refusal = std::get<SpeedRefusal>(planned);
        EXPECT_EQ(refusal.status, row.status) << row.name;
        EXPECT_NE(refusal.message.find(row.says), std::string::npos) << row.name << ": " << refusal.message;
    }
}

}  // namespace
