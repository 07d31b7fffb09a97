// POST /api/speed: the keys that bring the rolling display nearest to a
// speed in words a minute, or why it cannot be set.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "host/common/key_names.h"
#include "host/remote/speed_request.h"

namespace {

namespace json = boost::json;
using host::remote::planSpeed;
using host::remote::SpeedPlan;
using host::remote::SpeedRefusal;
namespace http = boost::beast::http;

// A rolling display at a delay, whose script reads 1000 words a minute at
// delay 0, 9 fewer at each step, 100 at delay 500.
json::object rolling(double delay) {
    json::array speeds;
    for (int i = 0; i <= 100; ++i) speeds.emplace_back(1000 - 9 * i);
    return {{"screen", "display"}, {"paused", false}, {"atEnd", false}, {"delay", delay}, {"wpmByDelay", speeds}};
}

std::vector<std::uint16_t> keys(const char* name, int times) {
    return std::vector<std::uint16_t>(static_cast<std::size_t>(times), *host::keyWordForName(name));
}

TEST(RemoteSpeedRequest, StepsTheDelayFromWhereItIsToTheNearestSpeed) {
    const struct {
        const char* name;
        double delay;
        double wpm;
        std::vector<std::uint16_t> keys;
        double delayAfter;
        double wpmAfter;
    } rows[] = {
        {"already there", 50, 910, {}, 50, 910},
        {"slower: - until delay 100", 50, 820, keys("-", 10), 100, 820},
        {"between two speeds, the nearer", 50, 822, keys("-", 10), 100, 820},
        {"faster: + until delay 25", 100, 955, keys("+", 15), 25, 955},
        {"the fastest is Home", 50, 1000, keys("Home", 1), 0, 1000},
        {"the slowest is End", 50, 100, keys("End", 1), 500, 100},
        {"a delay off the steps keeps its offset", 52, 820, keys("-", 10), 102, 820},
    };
    for (const auto& row : rows) {
        const json::object state = rolling(row.delay);
        const auto planned = planSpeed(json::serialize(json::object{{"wpm", row.wpm}}), &state);
        ASSERT_TRUE(std::holds_alternative<SpeedPlan>(planned)) << row.name << ": "
                                                                << std::get<SpeedRefusal>(planned).message;
        const SpeedPlan& plan = std::get<SpeedPlan>(planned);
        EXPECT_EQ(plan.keys, row.keys) << row.name;
        EXPECT_EQ(plan.delay, row.delayAfter) << row.name;
        EXPECT_EQ(plan.wpm, row.wpmAfter) << row.name;
    }
}

TEST(RemoteSpeedRequest, RefusesWhatCannotBeSetAndSaysWhy) {
    json::object editor = rolling(50);
    editor["screen"] = "editor";
    json::object paused = rolling(50);
    paused["paused"] = true;
    json::object atEnd = rolling(50);
    atEnd["atEnd"] = true;
    json::object noWords = rolling(50);
    noWords["wpmByDelay"] = json::array(101, 0);
    const json::object state = rolling(50);
    const struct {
        const char* name;
        std::string body;
        const json::object* state;
        http::status status;
        const char* says;
    } rows[] = {
        {"not JSON", "{\"wpm\":", &state, http::status::bad_request, "not JSON"},
        {"not a number", R"({"wpm":"fast"})", &state, http::status::bad_request, "must be a number"},
        {"no wpm", R"({})", &state, http::status::bad_request, "must be a number"},
        {"another field", R"({"wpm":140,"delay":5})", &state, http::status::bad_request, "unknown field 'delay'"},
        {"too fast", R"({"wpm":1200})", &state, http::status::bad_request,
         "1200 words a minute is outside the range of this script at these settings: 100 to 1000"},
        {"too slow", R"({"wpm":30})", &state, http::status::bad_request, "100 to 1000"},
        {"in the editor", R"({"wpm":140})", &editor, http::status::conflict, "while the display rolls"},
        {"paused", R"({"wpm":140})", &paused, http::status::conflict, "paused"},
        {"at the end", R"({"wpm":140})", &atEnd, http::status::conflict, "at the end"},
        {"a script without words", R"({"wpm":140})", &noWords, http::status::conflict, "no speed"},
        {"before any state", R"({"wpm":140})", nullptr, http::status::service_unavailable, "not said"},
    };
    for (const auto& row : rows) {
        const auto planned = planSpeed(row.body, row.state);
        ASSERT_TRUE(std::holds_alternative<SpeedRefusal>(planned)) << row.name;
        const SpeedRefusal& refusal = std::get<SpeedRefusal>(planned);
        EXPECT_EQ(refusal.status, row.status) << row.name;
        EXPECT_NE(refusal.message.find(row.says), std::string::npos) << row.name << ": " << refusal.message;
    }
}

}  // namespace
