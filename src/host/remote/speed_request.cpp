/*
 * Turns a request for words per minute into one of the program's delay steps, or into a refusal
 * with an HTTP status. wantedWpm checks the body by itself; planSpeed then checks the state report
 * and searches its speed table. Nothing is set here: the caller gets the plan and must pass it on.
 */
#include "host/remote/speed_request.h"

#include <cmath>
#include <limits>
#include <vector>

#include <boost/json.hpp>

#include "host/remote/json_repeated_keys.h"
#include "services/pace.h"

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

std::variant<double, SpeedRefusal> wantedWpm(std::string_view body) {
    boost::system::error_code error;
    const json::value value = json::parse(body, error);
    if (error) return badRequest("the body is not JSON: " + error.message());
    // The parsed object keeps one value per name, so repeats have to be sought in the raw text.
    if (repeatedKey(body)) return badRequest("the body names a field twice");
    if (!value.is_object()) return badRequest("the body must be a JSON object such as {\"wpm\": 140}");
    const json::object& object = value.get_object();
    for (const auto& field : object) {
        // The name comes from the request, so no more than 40 bytes of it are echoed.
        if (field.key() != "wpm") return badRequest("unknown field '" + std::string(field.key().substr(0, 40)) + "'");
    }
    const json::value* wpm = object.if_contains("wpm");
    if (!wpm || !wpm->is_number()) return badRequest("\"wpm\" must be a number of words per minute");
    const double wanted = wpm->to_number<double>();
    // A NaN would slip through both range comparisons in planSpeed, so only a finite number leaves
    // here.
    if (!std::isfinite(wanted)) return badRequest("\"wpm\" must be a number of words per minute");
    return wanted;
}

}  // namespace

std::variant<SpeedPlan, SpeedRefusal> planSpeed(std::string_view body, const json::object* state) {
    const auto wanted = wantedWpm(body);
    if (const auto* refusal = std::get_if<SpeedRefusal>(&wanted)) return *refusal;
    const double wpm = std::get<double>(wanted);
    // Tested after the body, so a malformed request is called that even before the first report.
    if (!state) return SpeedRefusal{http_status::service_unavailable, "the program has not said how it stands yet"};

    // The settings dialog shows the delay and keeps what it shows.
    const json::value* screen = state->if_contains("screen");
    if (screen && *screen == "config") return conflict("the settings dialog is open: set the delay there");

    const json::value* table = state->if_contains("wpmByDelay");
    if (!table || !table->is_array() || table->get_array().empty()) return conflict("the program gives no speeds");
    std::vector<double> speeds;
    // An entry that is no number becomes 0 instead of being skipped: the index is also the delay's
    // step, and a gap would shift the later ones.
    for (const json::value& speed : table->get_array())
        speeds.push_back(speed.is_number() ? speed.to_number<double>() : 0);
    // The ends serve as the range, which relies on the table running from the fastest speed to the
    // slowest.
    const double fastest = speeds.front();
    const double slowest = speeds.back();
    if (fastest <= 0)
        return conflict("this script has no speed in words a minute (no text, or a draw size that never ends a line)");
    if (wpm < slowest || wpm > fastest) {
        return badRequest(wholeNumber(wpm) + " words a minute is outside the range of this script at these settings: " +
                          wholeNumber(slowest) + " to " + wholeNumber(fastest));
    }

    const double delay = numberAt(*state, "delay", 0);
    std::size_t best = 0;
    double bestGap = std::numeric_limits<double>::infinity();
    double bestSteps = std::numeric_limits<double>::infinity();
    // For speeds 200, 150 and 100 and a wish of 125, the last two both miss by 25, and the one
    // whose delay is nearer the present delay wins. If that is equal too, the earlier step stays.
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        const double gap = std::abs(speeds[i] - wpm);
        const double steps = std::abs(services::delayOfStep(static_cast<int>(i)) - delay);
        if (gap < bestGap || (gap == bestGap && steps < bestSteps)) {
            best = i;
            bestGap = gap;
            bestSteps = steps;
        }
    }
    // The plan carries the table's speed for the chosen step, which may differ from the speed
    // asked for.
    return SpeedPlan{static_cast<int>(std::lround(services::delayOfStep(static_cast<int>(best)))), speeds[best]};
}

}  // namespace host::remote
