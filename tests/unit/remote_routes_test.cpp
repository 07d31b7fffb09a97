// What the server answers to HTTP requests: the pages, the API behind its
// token, and 404 for every other path whatever it is made to look like.
#include <gtest/gtest.h>

#include <boost/beast/http.hpp>
#include <boost/json.hpp>

#include "host/common/host_options.h"
#include "host/remote/http_routes.h"
#include "host/remote/socket_hello.h"

namespace {

using namespace host::remote;
namespace http = boost::beast::http;

// Checks what handleHttpRequest answers to requests built in memory: status, headers, body, and
// what became of the waiting keys. A Row describes a request, requestFor builds it, and an Api
// stands in for the machine, its access() giving callbacks that work on the Api's own queue, so
// that a test can send several requests and look at the queue between them. The same token goes
// into the access and into the bearer header of the rows that are let in. The last tests call
// originMatchesHost, parseSocketHello and parseServeAddress directly, each with its own inputs.
constexpr const char* token = "abcdefghijklmnopqrstuv";

// The machine's side of the API, kept in memory. The callbacks from access() hold a pointer to
// this object, so it must outlive each ApiAccess made from it.
struct Api {
    std::vector<std::uint16_t> queued;
    bool full = false;
    ApiAccess access() {
        // The values go by position, in the order of ApiAccess's members, so a member put in
        // between shifts them. No function is given for setCountdown, and the Countdown row still
        // expects 204; the test of the range sets its own.
        return {token,
                [] { return std::make_shared<const std::string>(R"({"screen":"editor"})"); },
                [this](const std::vector<std::uint16_t>& words) {
                    // Refuses before it touches the queue, so a full queue stays as it was.
                    if (full) return false;
                    // Only appends, whatever the request said about "now". The words of several
                    // requests to one Api therefore add up.
                    queued.insert(queued.end(), words.begin(), words.end());
                    return true;
                },
                nullptr,
                nullptr,
                [this] {
                    // Counted before the clear, since the count is what the DELETE answer reports.
                    // Keys sent with "now" rely on this callback too, as the one above drops
                    // nothing.
                    const std::size_t count = queued.size();
                    queued.clear();
                    return count;
                }};
    }
};

struct Row {
    const char* name;
    http::verb method;
    std::string target;
    std::string authorization;  // empty for none
    std::string body;
    http::status status;
    // Counts key words, not requests: the text "abc" makes 3. Rows that leave it out check that
    // nothing was queued.
    std::size_t keysQueued = 0;
};

// Turns a row into a request as the server would have it after reading. Only the method, target,
// authorization and body are used, so callers may leave the name and status blank.
Request requestFor(const Row& row) {
    // 11 is how Beast writes HTTP version 1.1.
    Request request{row.method, row.target, 11};
    request.set(http::field::host, "127.0.0.1:8080");
    // An empty string means no Authorization header at all, rather than one with an empty value.
    if (!row.authorization.empty()) request.set(http::field::authorization, row.authorization);
    request.body() = row.body;
    // Sets the Content-Length from the body, so it has to come after the body is filled in.
    request.prepare_payload();
    return request;
}

class RemoteRoutes : public testing::TestWithParam<Row> {};

// Sends one row's request to a fresh Api, so no row sees keys queued by another. The two safety
// headers are asked of every answer, errors included.
TEST_P(RemoteRoutes, AnswerWithTheStatusAndTheSafetyHeaders) {
    const Row& row = GetParam();
    Api api;
    const Response response = handleHttpRequest(requestFor(row), api.access());
    EXPECT_EQ(response.result(), row.status);
    EXPECT_EQ(response["Content-Security-Policy"], "default-src 'self'");
    EXPECT_EQ(response["X-Content-Type-Options"], "nosniff");
    EXPECT_EQ(api.queued.size(), row.keysQueued);
    // Searching backwards from position 0 can only match at the start, so this is a test for a
    // prefix: true for "/api/state?x=1", false for "/view".
    const bool apiPath = row.target.rfind("/api/", 0) == 0;
    // API answers and errors must not be kept by a cache. For a page served with 200 the row
    // leaves the header open.
    if (apiPath || response.result_int() >= 400) {
        EXPECT_EQ(response[http::field::cache_control], "no-store");
    }
    if (response.result_int() >= 400) {
        boost::system::error_code error;
        const auto body = boost::json::parse(response.body(), error);
        // Stops here on a body that is not JSON, as as_object() below would throw on the null
        // value that a failed parse leaves.
        ASSERT_FALSE(error) << response.body();
        EXPECT_TRUE(body.as_object().contains("error")) << response.body();
    }
}

// The one header value that the API rows expect to be let in. Other rows change a single part of
// it: the last character of the token, or the scheme to Basic.
const std::string bearer = std::string("Bearer ") + token;

// Paths are matched as sent, with only the query cut off: "/%76iew" would decode to "/view" and is
// still 404, as is "/VIEW". The speed rows show the order of the checks: no token gives 401 though
// the body is good, a broken body gives 400, and a good body gives 409 because the Api's report
// holds no table of speeds. A known path with the wrong method is 405, not 404.
INSTANTIATE_TEST_SUITE_P(
    Rows, RemoteRoutes,
    testing::Values(
        Row{"View", http::verb::get, "/view", "", "", http::status::ok},
        Row{"ViewWithQuery", http::verb::get, "/view?mirror=1&flip=1", "", "", http::status::ok},
        Row{"Remote", http::verb::get, "/remote", "", "", http::status::ok},
        Row{"Script", http::verb::get, "/screen_drawing.js", "", "", http::status::ok},
        Row{"HeadOfAPage", http::verb::head, "/view", "", "", http::status::ok},
        Row{"PostToAPage", http::verb::post, "/view", "", "", http::status::method_not_allowed},
        Row{"Root", http::verb::get, "/", "", "", http::status::not_found},
        Row{"UnknownPath", http::verb::get, "/robots.txt", "", "", http::status::not_found},
        Row{"Favicon", http::verb::get, "/favicon.ico", "", "", http::status::ok},
        Row{"Manifest", http::verb::get, "/remote.webmanifest", "", "", http::status::ok},
        Row{"CaseMatters", http::verb::get, "/VIEW", "", "", http::status::not_found},
        Row{"DotDot", http::verb::get, "/../../etc/passwd", "", "", http::status::not_found},
        Row{"DotDotAfterAPage", http::verb::get, "/view/../../etc/passwd", "", "", http::status::not_found},
        Row{"EncodedDotDot", http::verb::get, "/%2e%2e/%2e%2e/etc/passwd", "", "", http::status::not_found},
        Row{"EncodedSlash", http::verb::get, "/view%2f..%2f..%2fetc%2fpasswd", "", "", http::status::not_found},
        Row{"EncodedPage", http::verb::get, "/%76iew", "", "", http::status::not_found},
        Row{"AbsoluteForm", http::verb::get, "http://127.0.0.1:8080/etc/passwd", "", "", http::status::not_found},
        Row{"PageFileName", http::verb::get, "/view.html", "", "", http::status::not_found},
        Row{"StateWithoutToken", http::verb::get, "/api/state", "", "", http::status::unauthorized},
        Row{"StateWithWrongToken", http::verb::get, "/api/state", "Bearer abcdefghijklmnopqrstuw", "",
            http::status::unauthorized},
        Row{"StateWithTokenInOtherScheme", http::verb::get, "/api/state", std::string("Basic ") + token, "",
            http::status::unauthorized},
        Row{"StateWithToken", http::verb::get, "/api/state", bearer, "", http::status::ok},
        Row{"StateWithQuery", http::verb::get, "/api/state?x=1", bearer, "", http::status::ok},
        Row{"PostToState", http::verb::post, "/api/state", bearer, "", http::status::method_not_allowed},
        Row{"KeysWithoutToken", http::verb::post, "/api/keys", "", R"({"keys":["F2"]})", http::status::unauthorized},
        Row{"KeysWithWrongToken", http::verb::post, "/api/keys", "Bearer nope", R"({"keys":["F2"]})",
            http::status::unauthorized},
        Row{"Keys", http::verb::post, "/api/keys", bearer, R"({"keys":["F2","Space"]})", http::status::no_content, 2},
        Row{"Text", http::verb::post, "/api/keys", bearer, R"({"text":"abc"})", http::status::no_content, 3},
        Row{"KeysMalformed", http::verb::post, "/api/keys", bearer, R"({"keys":)", http::status::bad_request},
        Row{"KeysUnknownName", http::verb::post, "/api/keys", bearer, R"({"keys":["F2","Nope"]})",
            http::status::bad_request},
        Row{"GetKeys", http::verb::get, "/api/keys", bearer, "", http::status::method_not_allowed},
        Row{"DeleteKeysWithoutToken", http::verb::delete_, "/api/keys", "", "", http::status::unauthorized},
        Row{"DeleteKeysWithWrongToken", http::verb::delete_, "/api/keys", "Bearer nope", "",
            http::status::unauthorized},
        Row{"DeleteKeys", http::verb::delete_, "/api/keys", bearer, "", http::status::ok},
        Row{"KeysNowMalformed", http::verb::post, "/api/keys", bearer, R"({"keys":["Esc"],"now":"yes"})",
            http::status::bad_request},
        Row{"SpeedWithoutToken", http::verb::post, "/api/speed", "", R"({"wpm":140})", http::status::unauthorized},
        Row{"SpeedMalformed", http::verb::post, "/api/speed", bearer, R"({"wpm":)", http::status::bad_request},
        Row{"SpeedWithoutSpeeds", http::verb::post, "/api/speed", bearer, R"({"wpm":140})", http::status::conflict},
        Row{"GetSpeed", http::verb::get, "/api/speed", bearer, "", http::status::method_not_allowed},
        Row{"CountdownWithoutToken", http::verb::post, "/api/countdown", "", R"({"seconds":5})",
            http::status::unauthorized},
        Row{"Countdown", http::verb::post, "/api/countdown", bearer, R"({"seconds":5})", http::status::no_content},
        Row{"GetCountdown", http::verb::get, "/api/countdown", bearer, "", http::status::method_not_allowed},
        Row{"SocketWithoutUpgrade", http::verb::get, "/ws", "", "", http::status::upgrade_required}),
    [](const auto& info) { return std::string(info.param.name); });

// Looks at the bodies and content types that the table of rows leaves out, one request after
// another.
TEST(RemoteRoutesBodies, StateIsTheNewestReportAndAPageHasItsType) {
    Api api;
    // The empty name and the {} for the status are fillers, as requestFor reads neither.
    Response state = handleHttpRequest(requestFor({"", http::verb::get, "/api/state", bearer, "", {}}), api.access());
    // The Api's report has no line end; the answer adds one.
    EXPECT_EQ(state.body(), "{\"screen\":\"editor\"}\n");
    EXPECT_EQ(state[http::field::content_type], "application/json");
    Response page = handleHttpRequest(requestFor({"", http::verb::get, "/view", "", "", {}}), api.access());
    EXPECT_EQ(page[http::field::content_type], "text/html; charset=utf-8");
    EXPECT_NE(page.body().find("<canvas"), std::string::npos);
    Response head = handleHttpRequest(requestFor({"", http::verb::head, "/view", "", "", {}}), api.access());
    EXPECT_TRUE(head.body().empty());
    // HEAD must announce the length that GET would send while its own body is empty, so the number
    // is compared with the page fetched above.
    EXPECT_EQ(head[http::field::content_length], std::to_string(page.body().size()));
    Response script = handleHttpRequest(requestFor({"", http::verb::get, "/view.js", "", "", {}}), api.access());
    EXPECT_EQ(script[http::field::content_type], "text/javascript; charset=utf-8");
    // The program's icon for the browser's tab and a phone's home screen.
    for (const auto& [path, type, opening] :
         {std::tuple{"/favicon.ico", "image/png", std::string("\x89PNG")},
          std::tuple{"/icon.svg", "image/svg+xml", std::string("<svg")},
          std::tuple{"/icon-256.png", "image/png", std::string("\x89PNG")},
          std::tuple{"/remote.webmanifest", "application/manifest+json", std::string("{")}}) {
        const Response icon = handleHttpRequest(requestFor({"", http::verb::get, path, "", "", {}}), api.access());
        EXPECT_EQ(icon[http::field::content_type], type) << path;
        // Again a test for a prefix. "\x89PNG" is how a PNG file starts, so /favicon.ico is
        // checked to hold a PNG, as its content type says, in spite of its ending.
        EXPECT_EQ(icon.body().rfind(opening, 0), 0u) << path;
    }
}

// The countdown before every roll: 0 for none, up to 30 seconds; anything
// else is refused with the range, and nothing is set.
TEST(RemoteRoutesBodies, TheCountdownTakesTheSecondsInItsRange) {
    const struct {
        const char* body;
        http::status status;
        // Both 0 and 30 are values that can be set, so "nothing set" needs a number outside the
        // range.
        int set;  // -1: nothing set
        // Left false for a field given twice, an array and broken JSON, where the row asks for the
        // refusal only.
        bool saysTheRange = false;
    } rows[] = {
        {R"({"seconds":0})", http::status::no_content, 0},
        {R"({"seconds":30})", http::status::no_content, 30},
        {R"({"seconds":31})", http::status::bad_request, -1, true},
        {R"({"seconds":-1})", http::status::bad_request, -1, true},
        {R"({"seconds":2.5})", http::status::bad_request, -1, true},
        {R"({"seconds":"5"})", http::status::bad_request, -1, true},
        {R"({"seconds":5,"keys":["F2"]})", http::status::bad_request, -1, true},
        {R"({"seconds":5,"seconds":7})", http::status::bad_request, -1},
        {R"({})", http::status::bad_request, -1, true},
        {R"([5])", http::status::bad_request, -1},
        {R"({"seconds":)", http::status::bad_request, -1},
    };
    for (const auto& row : rows) {
        Api api;
        // Starts anew for each row, so that a value set by one row cannot pass for that of the
        // next.
        int set = -1;
        ApiAccess access = api.access();
        // Replaces the callback in this copy of the access only. It writes to the local above,
        // which lives until the row is done.
        access.setCountdown = [&](int seconds) { set = seconds; };
        const Response response =
            handleHttpRequest(requestFor({"", http::verb::post, "/api/countdown", bearer, row.body, {}}), access);
        EXPECT_EQ(response.result(), row.status) << row.body;
        // Guards against a value that is refused and yet set, or rounded: 2.5 must leave -1 here,
        // not 2.
        EXPECT_EQ(set, row.set) << row.body;
        if (row.saysTheRange) {
            EXPECT_NE(response.body().find("0 (none) to 30"), std::string::npos) << response.body();
        }
    }
}

// The token and the body are good, so the 503 can only come from the callback that returns false.
TEST(RemoteRoutesBodies, AFullKeyQueueIsAnsweredAndNothingIsQueued) {
    Api api;
    api.full = true;
    const Response response =
        handleHttpRequest(requestFor({"", http::verb::post, "/api/keys", bearer, R"({"keys":["F2"]})", {}}),
                          api.access());
    EXPECT_EQ(response.result(), http::status::service_unavailable);
    EXPECT_TRUE(api.queued.empty());
}

// DELETE drops the keys that wait and says how many; "now" drops them
// before its own keys go in; a refused request drops nothing.
TEST(RemoteRoutesBodies, KeysThatWaitAreDroppedByDeleteAndByKeysSentNow) {
    // One Api serves the whole test; each count below builds on the requests before it.
    Api api;
    // Makes a new access for each request, but all of them work on the same queue.
    auto send = [&](http::verb method, const std::string& body) {
        return handleHttpRequest(requestFor({"", method, "/api/keys", bearer, body, {}}), api.access());
    };
    EXPECT_EQ(send(http::verb::post, R"({"text":"abcde"})").result(), http::status::no_content);
    EXPECT_EQ(send(http::verb::post, R"({"keys":["Esc"],"now":"soon"})").result(), http::status::bad_request);
    // Still the 5 words of "abcde": the bad value of "now" has to be found before anything is
    // dropped or queued.
    EXPECT_EQ(api.queued.size(), 5u);
    EXPECT_EQ(send(http::verb::post, R"({"keys":["Space"],"now":false})").result(), http::status::no_content);
    // "now": false is the same as leaving it out, so Space joins the others: 5 + 1 = 6.
    EXPECT_EQ(api.queued.size(), 6u);
    EXPECT_EQ(send(http::verb::post, R"({"keys":["Esc"],"now":true})").result(), http::status::no_content);
    // The 6 that waited are gone and only the word for Esc is left, which also shows that the drop
    // comes before the new keys go in.
    EXPECT_EQ(api.queued, (std::vector<std::uint16_t>{0x011B}));

    EXPECT_EQ(send(http::verb::post, R"({"text":"xyz"})").result(), http::status::no_content);
    const Response cleared = send(http::verb::delete_, "");
    EXPECT_EQ(cleared.result(), http::status::ok);
    EXPECT_EQ(cleared[http::field::content_type], "application/json");
    // Esc from before and the three of "xyz" make 4. Parsed values are compared, so spacing and a
    // line end in the body do not matter.
    EXPECT_EQ(boost::json::parse(cleared.body()), boost::json::parse(R"({"cleared":4})"));
    EXPECT_TRUE(api.queued.empty());

    const Response get = send(http::verb::get, "");
    // The answer to a method that is not served must list those that are; the GetKeys row checks
    // its status.
    EXPECT_EQ(get[http::field::allow], "POST, DELETE");
}

// Two requests carry a wrong token, whose refusal must not tell the right one. The third has the
// right token in an unknown path, so a 404 that repeated the path would fail here.
TEST(RemoteRoutesBodies, TheTokenIsNeverInAnAnswer) {
    Api api;
    for (const Row& row : {Row{"", http::verb::get, "/api/state", "Bearer wrongwrongwrongwrong", "", {}},
                           Row{"", http::verb::post, "/api/keys", "Bearer nope", R"({"keys":["F2"]})", {}},
                           Row{"", http::verb::get, std::string("/x") + token, "", "", {}}}) {
        const Response response = handleHttpRequest(requestFor(row), api.access());
        EXPECT_EQ(response.body().find(token), std::string::npos) << response.body();
    }
}

// An Origin header's value, the Host header's value beside it, and whether the two belong
// together.
struct OriginRow {
    const char* origin;
    const char* host;
    bool matches;
};

// After the scheme, which may be in any case, host and port must match to the last character:
// another port fails, and so does a name that goes on after the right one. "null" is what browsers
// send for a page without an origin of its own. An empty host is no match even for an empty origin
// host.
TEST(RemoteOrigin, MustNameTheHostTheBrowserAskedFor) {
    const OriginRow rows[] = {
        {"http://127.0.0.1:8080", "127.0.0.1:8080", true},
        {"HTTP://192.168.1.5:8080", "192.168.1.5:8080", true},
        {"https://prompter.local:443", "prompter.local:443", true},
        {"http://127.0.0.1:8081", "127.0.0.1:8080", false},
        {"http://evil.example", "127.0.0.1:8080", false},
        {"http://127.0.0.1:8080.evil.example", "127.0.0.1:8080", false},
        {"null", "127.0.0.1:8080", false},
        {"", "127.0.0.1:8080", false},
        {"http://", "", false},
    };
    for (const OriginRow& row : rows) {
        EXPECT_EQ(originMatchesHost(row.origin, row.host), row.matches) << row.origin << " for " << row.host;
    }
}

// A page's first message must be a JSON object with the right token. What it does not ask for
// counts as not wanted: without "state" the hello is accepted and state is false.
TEST(RemoteSocketHello, NeedsTheTokenAndSaysWhatThePageWants) {
    const auto both = parseSocketHello(R"({"token":"abcdefghijklmnopqrstuv","frames":true,"state":true})", token);
    ASSERT_TRUE(both);
    EXPECT_TRUE(both->frames);
    EXPECT_TRUE(both->state);
    const auto frames = parseSocketHello(R"({"token":"abcdefghijklmnopqrstuv","frames":true})", token);
    ASSERT_TRUE(frames);
    EXPECT_FALSE(frames->state);
    // A field given twice is refused even where the right token is one of its values, so the
    // outcome does not hang on which of the two a parser would keep. The bare token, without an
    // object around it, is refused too.
    for (const char* bad : {R"({"token":"abcdefghijklmnopqrstuw","frames":true})", R"({"frames":true})",
                            R"({"token":7})", R"(["abcdefghijklmnopqrstuv"])", "abcdefghijklmnopqrstuv", "",
                            R"({"token":"wrong","token":"abcdefghijklmnopqrstuv","frames":true})",
                            R"({"token":"abcdefghijklmnopqrstuv","frames":false,"frames":true})"}) {
        EXPECT_FALSE(parseSocketHello(bad, token)) << bad;
    }
}

// The address and port are placeholders in rows that are not valid.
struct ServeRow {
    const char* text;
    bool valid;
    const char* address;
    int port;
};

// A port alone means the loopback address, so serving other machines takes an address written out.
// Ports run from 0 to 65535. An IPv6 address needs brackets, which are not part of the result:
// "[::1]:9000" gives "::1", while "::1:9000" is refused since its port cannot be told apart. Names
// such as localhost are refused, as only numeric addresses count.
TEST(RemoteServeAddress, TakesAPortAndANumericAddress) {
    const ServeRow rows[] = {
        {"8080", true, "127.0.0.1", 8080},
        {"0", true, "127.0.0.1", 0},
        {"0.0.0.0:8080", true, "0.0.0.0", 8080},
        {"192.168.1.20:80", true, "192.168.1.20", 80},
        {"[::1]:9000", true, "::1", 9000},
        {"65535", true, "127.0.0.1", 65535},
        {"65536", false, "", 0},
        {"-1", false, "", 0},
        {"", false, "", 0},
        {"http", false, "", 0},
        {"localhost:8080", false, "", 0},
        {"::1:9000", false, "", 0},
        {"1.2.3:80", false, "", 0},
        {"0.0.0.0:", false, "", 0},
    };
    for (const ServeRow& row : rows) {
        const auto serve = host::parseServeAddress(row.text);
        EXPECT_EQ(serve.has_value(), row.valid) << row.text;
        // Both are needed: the first so that an empty result is not read, the second so that
        // placeholders are not compared.
        if (serve && row.valid) {
            EXPECT_EQ(serve->address, row.address) << row.text;
            EXPECT_EQ(serve->port, row.port) << row.text;
        }
    }
}

}  // namespace
