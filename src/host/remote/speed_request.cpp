#include "host/remote/speed_request.h"

#include <cmath>
#include <limits>

#include <boost/json.hpp>

#include "host/common/key_names.h"
#include "services/timing.h"

namespace host::remote {

namespace json = boost::json;
using http_status = boost::beast::http::status;

namespace {

SpeedRefusal badRequest(std::string message) { return {http_status::bad_request, std::move(message)}; }
SpeedRefusal conflict(std::string message) { return {http_status::conflict, std::move(message)}; }

std::string wholeNumber(double value) { return std::to_string(static_cast<long long>(std::llround(value))); }

double numberAt(const json::object& object, std::string_view name, double otherwise) {
    const json::value* value = object.if_contains(name);
    if (!value || !value->is_number()) return otherwise;
    return value->to_number<double>();
}

bool flagAt(const json::object& object, std::string_view name) {
    const json::value* value = object.if_contains(name);
    return value && value->is_bool() && value->get_bool();
}

std::variant<double, SpeedRefusal> wantedWpm(std::string_view body) {
    boost::system::error_code error;
    const json::value value = json::parse(body, error);
    if (error) return badRequest("the body is not JSON: " + error.message());
    if (!value.is_object()) return badRequest("the body must be a JSON object such as {\"wpm\": 140}");
    const json::object& object = value.get_object();
    for (const auto& field : object) {
        if (field.key() != "wpm") return badRequest("unknown field '" + std::string(field.key().substr(0, 40)) + "'");
    }
    const json::value* wpm = object.if_contains("wpm");
    if (!wpm || !wpm->is_number()) return badRequest("\"wpm\" must be a number of words per minute");
    const double wanted = wpm->to_number<double>();
    if (!std::isfinite(wanted)) return badRequest("\"wpm\" must be a number of words per minute");
    return wanted;
}

}  // namespace

std::variant<SpeedPlan, SpeedRefusal> planSpeed(std::string_view body, const json::object* state) {
    const auto wanted = wantedWpm(body);
    if (const auto* refusal = std::get_if<SpeedRefusal>(&wanted)) return *refusal;
    const double wpm = std::get<double>(wanted);
    if (!state) return SpeedRefusal{http_status::service_unavailable, "the program has not said how it stands yet"};

    // The speed keys act only while the display rolls: in a pause a key ends it, in the editor it is typed.
    const json::value* screen = state->if_contains("screen");
    if (!screen || *screen != "display") return conflict("the speed is set while the display rolls");
    if (flagAt(*state, "atEnd")) return conflict("the display stands at the end of the script");
    if (flagAt(*state, "paused")) return conflict("the display is paused: resume it first");

    const json::value* table = state->if_contains("wpmByDelay");
    if (!table || !table->is_array() || table->get_array().empty()) return conflict("the program gives no speeds");
    std::vector<double> speeds;
    for (const json::value& speed : table->get_array()) speeds.push_back(speed.is_number() ? speed.to_number<double>() : 0);
    const double fastest = speeds.front();
    const double slowest = speeds.back();
    if (fastest <= 0) return conflict("this script has no speed in words a minute (no text, or a draw size that never ends a line)");
    if (wpm < slowest || wpm > fastest) {
        return badRequest(wholeNumber(wpm) + " words a minute is outside the range of this script at these settings: " +
                          wholeNumber(slowest) + " to " + wholeNumber(fastest));
    }

    // The nearest speed; of equal ones, the delay nearest to the present one.
    const double delay = numberAt(*state, "delay", 0);
    std::size_t best = 0;
    double bestGap = std::numeric_limits<double>::infinity();
    double bestSteps = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        const double gap = std::abs(speeds[i] - wpm);
        const double steps = std::abs(static_cast<double>(i) * services::DelayStep - delay);
        if (gap < bestGap || (gap == bestGap && steps < bestSteps)) {
            best = i;
            bestGap = gap;
            bestSteps = steps;
        }
    }
    const double target = static_cast<double>(best) * services::DelayStep;

    SpeedPlan plan;
    plan.wpm = speeds[best];
    auto press = [&](std::string_view name, int times) {
        for (int i = 0; i < times; ++i) plan.keys.push_back(*keyWordForName(name));
    };
    if (target == services::DelayMin && delay != services::DelayMin) {
        press("Home", 1);
        plan.delay = services::DelayMin;
    } else if (target == services::DelayMax && delay != services::DelayMax) {
        press("End", 1);
        plan.delay = services::DelayMax;
    } else {
        // - makes the display slower (a longer delay), + faster.
        const int steps = static_cast<int>(std::lround((target - delay) / services::DelayStep));
        press(steps > 0 ? "-" : "+", std::abs(steps));
        plan.delay = std::clamp(delay + steps * services::DelayStep, services::DelayMin, services::DelayMax);
    }
    return plan;
}

}  // namespace host::remote
