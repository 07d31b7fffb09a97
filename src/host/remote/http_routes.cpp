/*
 * Answers one HTTP request at a time from the request itself and the functions in ApiAccess.
 * Built-in pages are matched first and need no token; an API path checks the method, then the
 * token, and only then reads the body or touches the program. Bodies are judged by the request
 * parsers, whose faults become JSON error answers through errorResponse. Successful answers are
 * JSON, a page, or an empty 204. The path and origin helpers at the end work on plain strings.
 */
#include "host/remote/http_routes.h"

#include <boost/beast/http/field.hpp>
#include <boost/json.hpp>

#include <optional>
#include <variant>

#include "app/json_text.h"
#include "host/remote/embedded_pages.h"
#include "host/remote/countdown_request.h"
#include "host/remote/key_request.h"
#include "host/remote/pairing_token.h"
#include "host/remote/speed_request.h"

namespace host::remote {

namespace {

// One row of the route table. The path must match exactly, including case, and file is the name
// looked up among the embedded files.
struct Page {
    std::string_view path;
    std::string_view file;
};

// The paths a browser asks for and the built-in file each serves.
constexpr Page pages[] = {
    {"/voice_state.js", "voice_state.js"},
    {"/view", "view.html"},
    {"/remote", "remote.html"},
    {"/view.js", "view.js"},
    {"/view.css", "view.css"},
    {"/remote.js", "remote.js"},
    {"/remote.css", "remote.css"},
    {"/socket.js", "socket.js"},
    {"/screen_drawing.js", "screen_drawing.js"},
    {"/glide.js", "glide.js"},
    {"/marker.js", "marker.js"},
    {"/favicon.ico", "scriptroller-48.png"},
    {"/icon.svg", "scriptroller.svg"},
    {"/icon-48.png", "scriptroller-48.png"},
    {"/icon-256.png", "scriptroller-256.png"},
    {"/remote.webmanifest", "remote.webmanifest"},
};

// Goes by the name of the embedded file, not the path asked for, so /favicon.ico is sent as
// image/png. The type has to be right because the nosniff header stops browsers from working it
// out themselves.
std::string_view contentTypeOf(std::string_view file) {
    auto endsWith = [&](std::string_view suffix) {
        return file.size() >= suffix.size() && file.substr(file.size() - suffix.size()) == suffix;
    };
    if (endsWith(".html")) return "text/html; charset=utf-8";
    if (endsWith(".css")) return "text/css; charset=utf-8";
    if (endsWith(".js")) return "text/javascript; charset=utf-8";
    if (endsWith(".png")) return "image/png";
    if (endsWith(".svg")) return "image/svg+xml";
    if (endsWith(".webmanifest")) return "application/manifest+json";
    return "application/octet-stream";
}

// Finds an embedded file by its exact name; an empty optional tells a missing file from one with
// no bytes.
std::optional<std::string_view> embeddedFile(std::string_view name) {
    for (const EmbeddedFile& file : embeddedPages()) {
        if (file.name == name) return file.bytes;
    }
    return std::nullopt;
}

// Headers every answer carries: nothing from elsewhere may run in a page,
// a type is never guessed, and answers of the API are never kept.
void addCommonHeaders(Response& response, bool cacheable) {
    response.set(http::field::server, "scriptroller");
    response.set("Content-Security-Policy", "default-src 'self'");
    response.set("X-Content-Type-Options", "nosniff");
    // With no-cache a browser may keep a page but must check with the server before using it
    // again; no-store forbids keeping the answer at all.
    response.set(http::field::cache_control, cacheable ? "no-cache" : "no-store");
}

// Builds a JSON answer in the request's HTTP version, keeping the connection open only if the
// request asked for that.
Response jsonResponse(http::status status, std::string body, const Request& request) {
    Response response{status, request.version()};
    addCommonHeaders(response, false);
    response.set(http::field::content_type, "application/json");
    response.keep_alive(request.keep_alive());
    response.body() = std::move(body);
    // Sets Content-Length from the body, so it has to come after the body is filled in.
    response.prepare_payload();
    return response;
}

Response pageResponse(std::string_view file, const Request& request) {
    Response response{http::status::ok, request.version()};
    addCommonHeaders(response, true);
    response.set(http::field::content_type, contentTypeOf(file));
    response.keep_alive(request.keep_alive());
    if (const auto bytes = embeddedFile(file)) response.body() = std::string(*bytes);
    response.prepare_payload();
    // HEAD gets the length of what GET would send, and no body.
    if (request.method() == http::verb::head) response.body().clear();
    return response;
}

// The same list of methods goes into the message and into the Allow header, which HTTP requires
// with a 405.
Response methodNotAllowed(const Request& request, std::string_view allowed) {
    Response response = errorResponse(http::status::method_not_allowed, "this path takes " + std::string(allowed),
                                      request.version(), request.keep_alive());
    response.set(http::field::allow, allowed);
    return response;
}

// True only when the header is there, bearerToken finds a token in it and tokensEqual accepts it.
// The caller gives the same 401 for each failure, so the answer does not tell which one it was.
bool authorised(const Request& request, const ApiAccess& access) {
    const auto header = request.find(http::field::authorization);
    if (header == request.end()) return false;
    const auto token = bearerToken(std::string_view(header->value().data(), header->value().size()));
    return token && tokensEqual(*token, access.token);
}

Response unauthorised(const Request& request) {
    Response response = errorResponse(http::status::unauthorized, "a valid Authorization: Bearer token is needed",
                                      request.version(), request.keep_alive());
    // HTTP requires a 401 to name the scheme the client should use.
    response.set(http::field::www_authenticate, "Bearer");
    return response;
}

// Queues the keys of the body. Parsing comes first, so a malformed request neither clears nor
// queues anything.
Response postKeys(const Request& request, const ApiAccess& access) {
    const auto parsed = parseKeyRequest(request.body());
    if (const auto* error = std::get_if<KeyRequestError>(&parsed)) {
        return errorResponse(http::status::bad_request, error->message, request.version(), request.keep_alive());
    }
    const KeyRequest& keys = std::get<KeyRequest>(parsed);
    // The server answers one request at a time: nothing comes between the two.
    if (keys.now && access.clearKeys) access.clearKeys();
    // A false result means the keys were not taken, and the client is told to try again with a 503
    // instead of a 204.
    if (!access.queueKeys(keys.words)) {
        return errorResponse(http::status::service_unavailable, "too many keys are waiting; try again",
                             request.version(), request.keep_alive());
    }
    // A 204 carries no body and no Content-Length.
    Response response{http::status::no_content, request.version()};
    addCommonHeaders(response, false);
    response.keep_alive(request.keep_alive());
    return response;
}

// Works out a new delay from the body and the program's last reported state, hands it over, and
// answers with the plan.
Response postSpeed(const Request& request, const ApiAccess& access) {
    const auto state = access.state();
    std::optional<boost::json::object> report;
    // A state that is absent, does not parse or is not an object leaves report empty, and
    // planSpeed then gets a null pointer and decides by itself what can still be done.
    if (state) {
        boost::system::error_code error;
        boost::json::value value = boost::json::parse(*state, error);
        if (!error && value.is_object()) report = std::move(value.get_object());
    }
    const auto planned = planSpeed(request.body(), report ? &*report : nullptr);
    // The refusal brings its own status, so planSpeed chooses the kind of error as well as the
    // words.
    if (const auto* refusal = std::get_if<SpeedRefusal>(&planned)) {
        return errorResponse(refusal->status, refusal->message, request.version(), request.keep_alive());
    }
    // Tested after the plan, so a faulty body gets its own message even where no speed can be set.
    if (!access.setDelay) {
        return errorResponse(http::status::service_unavailable, "the speed cannot be set here", request.version(),
                             request.keep_alive());
    }
    const SpeedPlan& plan = std::get<SpeedPlan>(planned);
    access.setDelay(plan.delay);
    // Accepted: the program takes it at its next poll.
    boost::json::object body;
    // These are the planned values, not ones read back from the program, which may not have taken
    // them yet.
    body["delay"] = plan.delay;
    body["wpm"] = plan.wpm;
    return jsonResponse(http::status::accepted, app::jsonText(body) + "\n", request);
}

// Drops the keys that wait to go into the program: a burst sent by
// mistake no longer holds back the keys that come after it.
Response deleteKeys(const Request& request, const ApiAccess& access) {
    boost::json::object body;
    // Without a clearKeys function the answer is still a 200, with a count of 0.
    body["cleared"] = access.clearKeys ? access.clearKeys() : 0;
    return jsonResponse(http::status::ok, app::jsonText(body) + "\n", request);
}

// The countdown before the roll, as --countdown sets it.
Response postCountdown(const Request& request, const ApiAccess& access) {
    const auto parsed = parseCountdownRequest(request.body());
    // A refused body returns here, so the std::get below always finds a number. 0 is a valid
    // number and is passed on like the others.
    if (const auto* error = std::get_if<KeyRequestError>(&parsed)) {
        return errorResponse(http::status::bad_request, error->message, request.version(), request.keep_alive());
    }
    if (access.setCountdown) access.setCountdown(std::get<int>(parsed));
    Response response{http::status::no_content, request.version()};
    addCommonHeaders(response, false);
    response.keep_alive(request.keep_alive());
    return response;
}

}  // namespace

// Cuts the query off: "/view?x=1" gives "/view". Without a '?' find gives npos, and substr then
// keeps the whole target.
std::string_view targetPath(std::string_view target) { return target.substr(0, target.find('?')); }

// Takes the version and keep-alive as plain values instead of a Request, so it can also be used
// where there is no request to hand.
Response errorResponse(http::status status, std::string_view message, unsigned version, bool keepAlive) {
    Response response{status, version};
    addCommonHeaders(response, false);
    response.set(http::field::content_type, "application/json");
    response.keep_alive(keepAlive);
    boost::json::object body;
    body["error"] = message;
    response.body() = app::jsonText(body) + "\n";
    response.prepare_payload();
    return response;
}

Response handleHttpRequest(const Request& request, const ApiAccess& access) {
    const std::string_view target(request.target().data(), request.target().size());
    const std::string_view path = targetPath(target);
    const http::verb method = request.method();

    // A known page path is settled inside this loop, with a page or a 405; only other paths reach
    // the API tests below.
    for (const Page& page : pages) {
        if (path != page.path) continue;
        if (method != http::verb::get && method != http::verb::head) return methodNotAllowed(request, "GET, HEAD");
        return pageResponse(page.file, request);
    }
    if (path == "/api/state") {
        // The method is tested before the token, so a wrong method gets a 405 with or without one.
        // The other API paths keep the same order.
        if (method != http::verb::get) return methodNotAllowed(request, "GET");
        if (!authorised(request, access)) return unauthorised(request);
        const auto state = access.state();
        // With no state to report the answer is an empty object, so a client can always parse the
        // body.
        return jsonResponse(http::status::ok, state ? *state + "\n" : std::string("{}\n"), request);
    }
    if (path == "/api/keys") {
        if (method != http::verb::post && method != http::verb::delete_)
            return methodNotAllowed(request, "POST, DELETE");
        if (!authorised(request, access)) return unauthorised(request);
        return method == http::verb::post ? postKeys(request, access) : deleteKeys(request, access);
    }
    if (path == "/api/speed") {
        if (method != http::verb::post) return methodNotAllowed(request, "POST");
        if (!authorised(request, access)) return unauthorised(request);
        return postSpeed(request, access);
    }
    if (path == "/api/countdown") {
        if (method != http::verb::post) return methodNotAllowed(request, "POST");
        if (!authorised(request, access)) return unauthorised(request);
        return postCountdown(request, access);
    }
    // A request for the socket that gets this far is treated as plain HTTP, and the 426 says an
    // upgrade is needed.
    if (path == "/ws") {
        return errorResponse(http::status::upgrade_required, "this path takes a WebSocket", request.version(),
                             request.keep_alive());
    }
    return errorResponse(http::status::not_found,
                         "not found: the reading screen is /view and the remote /remote, each with the token after #",
                         request.version(), request.keep_alive());
}

bool originMatchesHost(std::string_view origin, std::string_view host) {
    if (host.empty()) return false;
    // Folds only ASCII letters, 'A' (65) to 'a' (97), so the result does not depend on the locale.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    auto equalFolded = [&](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (lower(a[i]) != lower(b[i])) return false;
        }
        return true;
    };
    for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        // The length test comes first: it ensures the origin is at least as long as the scheme, so
        // both substr calls stay in range. An origin of "null" is too short and fails here.
        if (origin.size() == scheme.size() + host.size() && equalFolded(origin.substr(0, scheme.size()), scheme) &&
            equalFolded(origin.substr(scheme.size()), host)) {
            return true;
        }
    }
    return false;
}

}  // namespace host::remote
