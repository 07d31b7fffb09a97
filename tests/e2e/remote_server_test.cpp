// The server of the real program, over real sockets: where it says it
// serves, the token rules, the limits of requests and sockets, and a
// program that keeps every key under a crowd of bad requests.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <boost/json.hpp>

#include <atomic>
#include <thread>

#include "host/common/text_look.h"
#include "support/http_client.h"
#include "support/process_usage.h"
#include "support/served_program.h"
#include "support/websocket_client.h"

namespace {

using namespace std::chrono_literals;
using test::httpRequest;
using test::ServedProgram;
using test::TestSocket;

// The test sockets give this as their Origin header. The server refuses an upgrade with 403 when
// that header is foreign or empty, as a later test shows, so it has to be built from the port this
// run really got.
std::string origin(const ServedProgram& program) { return "http://127.0.0.1:" + std::to_string(program.port()); }

// Returned by value, so a caller may add headers of its own without touching another request, as
// the Expect case does. Leaving it out of an API request gives 401.
std::map<std::string, std::string> bearer(const ServedProgram& program) {
    return {{"Authorization", "Bearer " + program.token()}};
}

TEST(RemoteServer, SaysWhereEachPageIsWithTheTokenAfterTheHash) {
    const ServedProgram program;
    ASSERT_TRUE(program.ok()) << program.why();
    const std::string port = std::to_string(program.port());
    // The token stands after the '#' because a browser keeps the fragment to itself and doesn't
    // send it in the request. The text is compared whole, so one more line of diagnostics at a
    // plain start fails the test.
    const std::string expected = "scriptroller: reading screen at http://127.0.0.1:" + port + "/view#" +
                                 program.token() + "\nscriptroller: remote at http://127.0.0.1:" + port + "/remote#" +
                                 program.token() + "\n";
    EXPECT_EQ(program.diagnostics(), expected);
    // This length is that of a token the program makes itself. One read from a token file may
    // differ: the warning test below uses one of 21 characters.
    EXPECT_EQ(program.token().size(), 22u);
}

TEST(RemoteServer, EndsInOrderOnSigtermWithSocketsOpen) {
    ServedProgram program;
    ASSERT_TRUE(program.ok()) << program.why();
    TestSocket view(program.port(), origin(program));
    ASSERT_TRUE(view.hello(program.token(), true, true));
    // One message read shows that the hello was accepted, so the signal arrives while a page is
    // really being served.
    ASSERT_TRUE(view.read(5s));
    ASSERT_TRUE(program.postKeys(R"({"text":"kept"})"));
    // The cursor starts at pos 1, and four letters bring it to 5. Without this wait the signal
    // could come before the keys are typed, and there would be no text to recover.
    ASSERT_TRUE(program.waitForState([](const auto& s) { return test::stateNumber(s, "pos") == 5; }));
    // 143 is 128 + 15, the usual exit status for an end by SIGTERM. The view socket is still open
    // here, as it lives to the end of the test.
    EXPECT_EQ(program.stop(), 143) << program.diagnostics();
    // The typed text was never saved, so an orderly end has to leave it in a recovery file.
    EXPECT_TRUE(program.dir().exists("RECOV001.SRL")) << program.diagnostics();
}

TEST(RemoteServer, KeepsTheTokenOfATokenFileFromOneStartToTheNext) {
    std::string first;
    const test::TempDir dir;
    const std::string file = (dir.path() / "token").string();
    {
        // The file doesn't exist yet, so this first start has to make both the token and the file.
        // The inner scope destroys this program before the second one starts.
        const ServedProgram program({"--serve-token-file", file});
        ASSERT_TRUE(program.ok()) << program.why();
        first = program.token();
    }
    const ServedProgram again({"--serve-token-file", file});
    ASSERT_TRUE(again.ok()) << again.why();
    EXPECT_EQ(again.token(), first);
    // The line end belongs to the file and not to the token: the program adds it on writing and
    // leaves it out on reading.
    EXPECT_EQ(dir.read("token"), first + "\n");
}

TEST(RemoteServer, WarnsOfATokenFileThatOthersCanRead) {
    const test::TempDir dir;
    dir.write("token", "kept-token_0123456789\n");
    const std::string file = (dir.path() / "token").string();
    // The mode is set outright, since the umask of whoever runs the tests would otherwise decide
    // whether others can read the file.
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    const ServedProgram program({"--serve-token-file", file});
    ASSERT_TRUE(program.ok()) << program.why();
    EXPECT_EQ(program.token(), "kept-token_0123456789");
    // rfind with position 0 looks only at the start of the text, so this asks whether the warning
    // comes first and leaves open what follows it.
    EXPECT_EQ(program.diagnostics().rfind(
                  "scriptroller: warning: --serve-token-file '" + file + "' can be read by others (mode 0644)", 0),
              0u)
        << program.diagnostics();
}

TEST(RemoteServer, AnswersTheApiOnlyWithTheToken) {
    const ServedProgram program;
    ASSERT_TRUE(program.ok()) << program.why();
    EXPECT_EQ(httpRequest(program.port(), "GET", "/api/state").status, 401);
    // The right token with one character in front: a check that merely looked for the token
    // somewhere in the header, or at its end, would let this through.
    EXPECT_EQ(
        httpRequest(program.port(), "GET", "/api/state", {{"Authorization", "Bearer x" + program.token()}}).status,
        401);
    EXPECT_EQ(httpRequest(program.port(), "POST", "/api/keys", {}, R"({"text":"lost"})").status, 401);
    const auto state = httpRequest(program.port(), "GET", "/api/state", bearer(program));
    EXPECT_EQ(state.status, 200);
    // no-store keeps caches from holding a state that is soon out of date, and nosniff keeps a
    // browser from guessing another content type than the one given.
    EXPECT_EQ(state.header("cache-control"), "no-store");
    EXPECT_EQ(state.header("content-security-policy"), "default-src 'self'");
    EXPECT_EQ(state.header("x-content-type-options"), "nosniff");
    // pos counts from 1, so pos 1 with no text lines is the untouched editor. Had "lost" been
    // typed, the cursor would stand at 5 on a line of text.
    const auto typed = program.waitForState([](const auto& s) { return test::stateNumber(s, "pos") == 1; });
    ASSERT_TRUE(typed);
    EXPECT_EQ(test::stateNumber(*typed, "textLines"), 0) << "a key without the token was typed";
}

TEST(RemoteServer, NamesTheFaultOfABadBody) {
    const ServedProgram program;
    ASSERT_TRUE(program.ok()) << program.why();
    const auto malformed = httpRequest(program.port(), "POST", "/api/keys", bearer(program), R"({"keys": [)");
    EXPECT_EQ(malformed.status, 400);
    EXPECT_NE(malformed.body.find("not JSON"), std::string::npos) << malformed.body;
    // A good name ahead of the bad one doesn't save the request: it is refused, and the answer
    // names the key at fault.
    const auto unknown =
        httpRequest(program.port(), "POST", "/api/keys", bearer(program), R"({"keys": ["F2", "Hyper"]})");
    EXPECT_EQ(unknown.status, 400);
    EXPECT_NE(unknown.body.find("unknown key name 'Hyper'"), std::string::npos) << unknown.body;
    // Many JSON parsers quietly keep one of two equal names, which would lose one list of keys
    // without a word. Here the request is refused instead.
    const auto twice =
        httpRequest(program.port(), "POST", "/api/keys", bearer(program), R"({"keys":["F2"],"keys":["Esc"]})");
    EXPECT_EQ(twice.status, 400);
    EXPECT_NE(twice.body.find("names the field 'keys' twice"), std::string::npos) << twice.body;
    // The body comes to 17420 bytes: 17408 letters and 12 characters of JSON around them. It is
    // well formed, so only its size can be the reason for the refusal.
    const std::string large = R"({"text": ")" + std::string(17 * 1024, 'a') + R"("})";
    EXPECT_EQ(httpRequest(program.port(), "POST", "/api/keys", bearer(program), large).status, 413);
    // As curl sends a large body: it waits to be asked for it.
    auto expect = bearer(program);
    expect["Expect"] = "100-continue";
    EXPECT_EQ(httpRequest(program.port(), "POST", "/api/keys", expect, large).status, 413);
    // The same Expect header with a small body is accepted, which shows that the 413 before it was
    // for the size and not for the header.
    EXPECT_EQ(httpRequest(program.port(), "POST", "/api/keys", expect, R"({"text":"ok"})").status, 204);
}

// The remote sets the countdown the next roll counts down, as --countdown does.
TEST(RemoteServer, SetsTheCountdownBeforeTheRoll) {
    const ServedProgram program;
    ASSERT_TRUE(program.ok()) << program.why();
    const auto set = httpRequest(program.port(), "POST", "/api/countdown", bearer(program), R"({"seconds":3})");
    EXPECT_EQ(set.status, 204);
    // The 204 only acknowledges the request; the state shows that the program has taken the new
    // value, which must be so before the roll starts.
    ASSERT_TRUE(program.waitForState([](const auto& state) { return state.at("countdown") == 3; }));
    ASSERT_TRUE(program.postKeys(R"({"text":"counted"})"));
    ASSERT_TRUE(program.postKeys(R"({"keys":["F3"]})"));
    ASSERT_TRUE(program.waitForState([](const auto& state) { return state.at("countdownShows") == 3; }));
    // Esc during the countdown leads back to the editor, so the countdown is switched off from the
    // same screen it was set from.
    ASSERT_TRUE(program.postKeys(R"({"keys":["Esc"]})"));
    ASSERT_TRUE(program.waitForState([](const auto& state) { return state.at("screen") == "editor"; }));
    const auto off = httpRequest(program.port(), "POST", "/api/countdown", bearer(program), R"({"seconds":0})");
    EXPECT_EQ(off.status, 204);
    EXPECT_TRUE(program.waitForState([](const auto& state) { return state.at("countdown") == 0; }));
    // 0 and 3 were accepted above, so it is the value 99 that is refused here.
    EXPECT_EQ(httpRequest(program.port(), "POST", "/api/countdown", bearer(program), R"({"seconds":99})").status, 400);
}

TEST(RemoteServer, ServesNoOtherPathAndNoFileOfTheHost) {
    const ServedProgram program;
    ASSERT_TRUE(program.ok()) << program.why();
    // The file lies in the program's own directory, where a server that handed out files by name
    // would find it.
    program.dir().write("secret.txt", "do not serve");
    // The paths try dot segments, encoded dots, slashes and backslashes, a double slash and a page
    // under a file name. The last one, "/api/../view", would become the valid "/view" if the
    // server tidied paths, so its 404 shows that a path is matched as it was sent.
    for (const std::string target :
         {"/", "/secret.txt", "/../secret.txt", "/view/../secret.txt", "/%2e%2e/%2e%2e/etc/passwd",
          "/view%2f..%2f..%2fetc%2fpasswd", "/..%5c..%5cetc", "/view.html", "//etc/passwd", "/api/../view"}) {
        // Raw, so that no client tidies the path first.
        const auto answer =
            test::rawExchange(program.port(),
                              "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", 5s);
        ASSERT_TRUE(answer) << target;
        EXPECT_EQ(answer->rfind("HTTP/1.1 404 Not Found\r\n", 0), 0u) << target << "\n" << *answer;
        EXPECT_EQ(answer->find("do not serve"), std::string::npos) << target;
        // "root:" is how an entry of /etc/passwd begins, so its absence shows that no such content
        // came along with the 404.
        EXPECT_EQ(answer->find("root:"), std::string::npos) << target;
    }
    // A page that does exist still comes, so the 404s above are not the answer to everything.
    EXPECT_EQ(httpRequest(program.port(), "GET", "/view").status, 200);
    const auto notHttp = test::rawExchange(program.port(), "HELLO THERE\r\n\r\n", 5s);
    ASSERT_TRUE(notHttp);
    EXPECT_EQ(notHttp->rfind("HTTP/1.1 400", 0), 0u) << *notHttp;
}

TEST(RemoteServer, ClosesAConnectionWhoseHeaderNeverEndsAndServesOthersMeanwhile) {
    const ServedProgram program;
    ASSERT_TRUE(program.ok()) << program.why();
    std::optional<std::string> slow;
    // The request stops inside a header, with no blank line to end it. The thread writes its
    // result to slow, which may be read only after the join below.
    std::thread sender(
        [&] { slow = test::rawExchange(program.port(), "GET /view HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ", 15s); });
    // Gives the unfinished request time to reach the server, so the request that follows really
    // runs beside it.
    std::this_thread::sleep_for(500ms);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(httpRequest(program.port(), "GET", "/view").status, 200);
    // A server that took one connection at a time would be held up by the unfinished one and miss
    // this limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    sender.join();
    EXPECT_TRUE(slow) << "the connection was still open after 15 s";
}

// 200 bad requests at once, among them the 20 keys of a word typed one
// request a key: the program answers them all and types every key.
TEST(RemoteServer, KeepsEveryKeyUnderTwoHundredConcurrentBadRequests) {
    const ServedProgram program;
    ASSERT_TRUE(program.ok()) << program.why();
    const std::string word = "concurrentbadrequest";
    std::atomic<int> refused{0};
    std::atomic<int> typed{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < 200; ++i) {
        // i is captured by value because the loop changes it while the threads run. Everything
        // else is captured by reference and stays valid, since all threads are joined before the
        // test ends.
        clients.emplace_back([&, i] {
            int status = 0;
            // Each kind of bad request is sent 40 times: no token, broken JSON, a path outside the
            // pages, an oversized body and a wrong token.
            switch (i % 5) {
            case 0: status = httpRequest(program.port(), "POST", "/api/keys", {}, R"({"text":"x"})").status; break;
            case 1:
                status = httpRequest(program.port(), "POST", "/api/keys", bearer(program), R"({"keys":[)").status;
                break;
            case 2: status = httpRequest(program.port(), "GET", "/../../etc/passwd").status; break;
            case 3:
                status =
                    httpRequest(program.port(), "POST", "/api/keys", bearer(program), std::string(20000, '{')).status;
                break;
            default:
                status = httpRequest(program.port(), "GET", "/api/state", {{"Authorization", "Bearer wrong"}}).status;
                break;
            }
            // Any refusal counts here, whatever its number; other tests check the exact codes.
            if (status >= 400) ++refused;
        });
        // True for i = 0, 10, ... 190, which gives at = 0 to 19, one thread for each of the 20
        // letters of the word.
        if (i % 10 == 0) {
            const std::size_t at = static_cast<std::size_t>(i / 10);
            clients.emplace_back([&, at] {
                // In order: each waits for the one before to be queued.
                while (typed.load() != static_cast<int>(at)) std::this_thread::yield();
                // typed goes up only once the post was accepted, and that releases the thread of
                // the next letter. Letter 5 therefore can't overtake letter 4, though their
                // threads run at once.
                if (program.postKeys(std::string(R"({"text":")") + word[at] + "\"}")) ++typed;
            });
        }
    }
    for (auto& client : clients) client.join();
    EXPECT_EQ(refused.load(), 200);
    EXPECT_EQ(typed.load(), 20);
    // Twenty letters from pos 1 end at 21. One "x" of the requests without a token, had it been
    // typed, would move the cursor past that.
    const auto done = program.waitForState([&](const auto& s) { return test::stateNumber(s, "pos") == 21; }, 10s);
    ASSERT_TRUE(done) << "not every key was typed";
    EXPECT_EQ(test::stateNumber(*done, "textLines"), 1);
}

TEST(RemoteServer, SendsNothingToASocketBeforeItsTokenAndClosesAWrongOne) {
    const ServedProgram program;
    ASSERT_TRUE(program.ok()) << program.why();
    TestSocket wrong(program.port(), origin(program));
    ASSERT_TRUE(wrong.ok());
    EXPECT_FALSE(wrong.read(500ms)) << "a frame came before the hello";
    TestSocket wrongToken(program.port(), origin(program));
    // That hello succeeds says only that it was sent. The refusal shows in the read after it,
    // which ends with close code 1008, a policy violation.
    ASSERT_TRUE(wrongToken.hello("not-the-token-at-all", true, true));
    EXPECT_FALSE(wrongToken.read(5s));
    EXPECT_EQ(wrongToken.closeCode(), 1008);

    TestSocket right(program.port(), origin(program));
    ASSERT_TRUE(right.hello(program.token(), true, true));
    const auto look = right.read(5s);
    ASSERT_TRUE(look);
    EXPECT_TRUE(look->binary);
    // The look has a fixed size of 4161 bytes and comes once ahead of the frames, so a reader must
    // take it off before it expects a frame.
    EXPECT_EQ(look->data.size(), 1u + 4096u + 64u);
    const auto frame = right.read(5s);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->data[0], 1) << "the first frame is the text screen";
    // Only the lowest bit of the second byte tells a key frame, so it is masked out and the other
    // bits are left open. A new page has no earlier picture to build on, so its first frame must
    // be one.
    EXPECT_EQ(frame->data[1] & 1, 1) << "and a key frame";
}

// With no page connected nothing is shown anywhere, so the idle editor's
// host sleeps through the blink: neither it nor the server wakes at all.
TEST(RemoteServer, WithNoPageTheIdleEditorWakesForNothing) {
    const ServedProgram program;
    ASSERT_TRUE(program.ok()) << program.why();
    // Lets the work of starting up die down, so that only the idle program is measured.
    std::this_thread::sleep_for(500ms);
    const test::UsageRate rate = test::measureUsage(std::to_string(program.pid()), 3.0);
    ASSERT_TRUE(rate.ok);
    // At most a stray one (the old host woke at each of some 26 phases in 3 s).
    EXPECT_LE(rate.wakeUpsPerSecond * rate.seconds, 1.0);
}

// The editor stands idle with its cursor blinking: a view is sent every
// phase of the blink as a frame of its own (the host, asleep before the
// page came, is woken by it), as many in 5 s as the program's
// own blink timing has at the text mode's frame rate.
TEST(RemoteServer, AViewOfAnIdleEditorGetsEveryBlinkPhase) {
    const ServedProgram program;
    ASSERT_TRUE(program.ok()) << program.why();
    TestSocket view(program.port(), origin(program));
    // Asks for frames but not for the state, the reverse of the false, true in other tests, so
    // that the messages counted below are frames.
    ASSERT_TRUE(view.hello(program.token(), true, false));
    ASSERT_TRUE(view.read(5s));  // the look
    ASSERT_TRUE(view.read(5s));  // the first frame
    constexpr double textFramesPerSecond = 70.09;
    constexpr std::int64_t spanNs = 5'000'000'000;
    // The phase changes within any 5 s of the program's clock.
    int phases = 0;
    // Steps from one change of the blink to the next, each call giving the time of the change
    // after at, and counts those up to 5 s. The expected number thus comes from the program's own
    // timing and not from a constant kept here.
    for (std::int64_t at = host::blinkPhaseAt(0, textFramesPerSecond).nextChangeNs; at <= spanNs;
         at = host::blinkPhaseAt(at, textFramesPerSecond).nextChangeNs) {
        ++phases;
    }
    int frames = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::nanoseconds(spanNs);
    for (;;) {
        // The time left is worked out anew for each read, so a message doesn't lengthen the 5 s; a
        // read is given no more than what remains.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left <= 0ms) break;
        const auto message = view.read(left);
        if (!message) break;
        if (message->binary) ++frames;
    }
    // The 5 s begin anywhere within a phase, and a frame may be on its way at either end, hence
    // two to spare. The upper limit matters too: it fails if frames are sent when nothing on the
    // screen changed.
    EXPECT_GE(frames, phases - 2) << "of " << phases << " blink phases";
    EXPECT_LE(frames, phases + 2) << "of " << phases << " blink phases";
}

// POST /api/speed sets the delay nearest to a speed in words a minute, in
// the editor for the next roll as in a pause; outside the script's range it
// names the range, and with the settings dialog open it waits for it.
TEST(RemoteServer, SetsTheSpeedInWordsAMinute) {
    const ServedProgram program;
    ASSERT_TRUE(program.ok()) << program.why();
    ASSERT_TRUE(program.postKeys(R"({"text":"four words a line\nfour words a line\n"})"));
    // All typed: the cursor on the line after the last.
    const auto typed = program.waitForState([](const auto& s) { return test::stateNumber(s, "line") == 3; });
    ASSERT_TRUE(typed);
    const boost::json::array& speeds = typed->at("wpmByDelay").as_array();
    // The table holds one speed for every fifth delay, so index 20 is delay 100 and index 100 is
    // delay 500.
    const double atHundred = boost::json::value_to<double>(speeds[20]);
    const auto post = [&](const std::string& body) {
        return httpRequest(program.port(), "POST", "/api/speed", bearer(program), body);
    };
    const auto set = post("{\"wpm\":" + std::to_string(atHundred) + "}");
    // Unlike the countdown, which answers 204 without a body, this answers 202 with the delay it
    // chose, as the caller knows only the speed it asked for.
    EXPECT_EQ(set.status, 202) << set.body;
    EXPECT_NE(set.body.find("\"delay\":100"), std::string::npos) << set.body;
    EXPECT_TRUE(program.waitForState([](const auto& s) { return test::stateNumber(s, "delay") == 100; }));

    const auto tooFast = post(R"({"wpm":100000})");
    EXPECT_EQ(tooFast.status, 400);
    // Delay 0 is the fastest, so the first entry is the upper end of the range, cut to a whole
    // number as in the message.
    const std::string range = " to " + std::to_string(static_cast<int>(boost::json::value_to<double>(speeds[0])));
    EXPECT_NE(tooFast.body.find(range), std::string::npos) << tooFast.body;
    EXPECT_EQ(httpRequest(program.port(), "POST", "/api/speed", {}, R"({"wpm":100})").status, 401);

    // Paused, the roll goes on at the new speed.
    ASSERT_TRUE(program.postKeys(R"({"keys":["F3","Space"]})"));
    ASSERT_TRUE(program.waitForState([](const auto& s) { return s.at("paused") == true; }));
    EXPECT_EQ(post("{\"wpm\":" + boost::json::serialize(speeds[100]) + "}").status, 202);
    EXPECT_TRUE(program.waitForState([](const auto& s) { return test::stateNumber(s, "delay") == 500; }));

    ASSERT_TRUE(program.postKeys(R"({"keys":["Esc"]})"));
    ASSERT_TRUE(program.waitForState([](const auto& s) { return s.at("screen") == "editor"; }));
    ASSERT_TRUE(program.postKeys(R"({"keys":["Alt+C"]})"));
    ASSERT_TRUE(program.waitForState([](const auto& s) { return s.at("screen") == "config"; }));
    // The same speed was accepted at the start of the test, so the 409 comes from the open dialog
    // and not from the number.
    EXPECT_EQ(post("{\"wpm\":" + std::to_string(atHundred) + "}").status, 409);
}

TEST(RemoteServer, RefusesASocketFromAnotherOriginOrBeyondTheLimit) {
    const ServedProgram program({"--serve-max-clients", "2"});
    ASSERT_TRUE(program.ok()) << program.why();
    EXPECT_EQ(TestSocket(program.port(), "http://evil.example").upgradeStatus(), 403);
    EXPECT_EQ(TestSocket(program.port(), "").upgradeStatus(), 403);
    // The origin is right here, so the 404 is for the path alone: a socket can't be opened just
    // anywhere.
    EXPECT_EQ(TestSocket(program.port(), origin(program), "/api/state").upgradeStatus(), 404);
    // A socket that has not said hello holds no page's slot.
    TestSocket early(program.port(), origin(program));
    ASSERT_TRUE(early.ok());
    TestSocket first(program.port(), origin(program));
    TestSocket second(program.port(), origin(program));
    ASSERT_TRUE(first.hello(program.token(), false, true));
    ASSERT_TRUE(second.hello(program.token(), false, true));
    // A message on each socket shows that the server has taken both hellos. Without these reads
    // the third could arrive while a slot was still free.
    ASSERT_TRUE(first.read(5s));
    ASSERT_TRUE(second.read(5s));
    TestSocket third(program.port(), origin(program));
    EXPECT_FALSE(third.ok());
    // With the slots full, a new socket is refused at the upgrade itself. early was upgraded
    // before that, so it can be refused only at its hello, with close code 1013, try again later.
    EXPECT_EQ(third.upgradeStatus(), 503);
    // Its hello comes when every slot is taken: it is told to come back later.
    ASSERT_TRUE(early.hello(program.token(), false, true));
    EXPECT_FALSE(early.read(5s));
    EXPECT_EQ(early.closeCode(), 1013);
}

TEST(RemoteServer, ClosesASocketThatSendsMoreThanSixtyFourKibibytes) {
    const ServedProgram program;
    ASSERT_TRUE(program.ok()) << program.why();
    TestSocket socket(program.port(), origin(program));
    ASSERT_TRUE(socket.hello(program.token(), false, true));
    ASSERT_TRUE(socket.read(5s));  // the state
    // 65 KiB is 66560 bytes, 1024 over the limit of 65536.
    socket.send(std::string(65 * 1024, 'x'));
    std::optional<test::SocketMessage> message;
    // States sent before the server saw the large message may still arrive, so they are read off
    // until a read gives nothing.
    for (int i = 0; i < 50 && (message = socket.read(5s)); ++i) {}
    EXPECT_FALSE(message);
    EXPECT_EQ(socket.closeCode(), 1009);
    // Only the offending socket is closed; the server goes on answering.
    EXPECT_EQ(httpRequest(program.port(), "GET", "/view").status, 200);
}

TEST(RemoteServer, DropsASocketThatSaysNothingOrReadsNothingForTenSeconds) {
    const ServedProgram program;
    ASSERT_TRUE(program.ok()) << program.why();
    TestSocket silent(program.port(), origin(program));
    TestSocket stalled(program.port(), origin(program));
    ASSERT_TRUE(stalled.hello(program.token(), true, true));
    // Something to send: the display rolls.
    ASSERT_TRUE(program.postKeys(R"({"text":"a line to roll"})"));
    ASSERT_TRUE(program.postKeys(R"({"keys":["F3"]})"));
    // The ten seconds of the limit and some to spare. Neither socket is read meanwhile: silent has
    // sent no hello, and stalled lets its messages pile up.
    std::this_thread::sleep_for(13s);
    EXPECT_FALSE(silent.read(1s));
    std::optional<test::SocketMessage> message;
    // What was sent before the close can still lie in the buffers, so a first successful read
    // doesn't mean the socket is open. Only an empty read after these have been drained shows the
    // end.
    for (int i = 0; i < 10000 && (message = stalled.read(1s)); ++i) {}
    EXPECT_FALSE(message) << "the socket that read nothing is still open";
    // The program rolled on all the while.
    const auto state = program.state();
    ASSERT_TRUE(state);
    EXPECT_GT(test::stateNumber(*state, "bands"), 0);
}

// 2000 keys posted while the display rolls go in one a band, some 40 s
// of them at the fastest speed: a key sent with "now", or one sent after
// DELETE /api/keys, goes ahead of them, and none of them reaches the editor
// it leads back to.
TEST(RemoteServer, AKeySentNowOrAfterADeleteGoesAheadOfABurstThatWaits) {
    std::string script;
    for (int i = 1; i <= 3000; ++i) script += "line " + std::to_string(i) + " of a long talk\n";
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "after a delete" : "sent now");
        const ServedProgram program({"TALK.TXT"}, {{"TALK.TXT", script}});
        ASSERT_TRUE(program.ok()) << program.why();
        ASSERT_TRUE(program.waitForState([](const auto& s) { return test::stateNumber(s, "textLines") == 3000; }));
        ASSERT_TRUE(program.postKeys(R"({"keys":["Home","F2"]})"));
        ASSERT_TRUE(program.waitForState([](const auto& s) { return s.at("screen") == "display"; }));
        ASSERT_TRUE(program.postKeys("{\"text\":\"" + std::string(2000, 'a') + "\"}"));
        if (deleted) {
            const auto cleared = httpRequest(program.port(), "DELETE", "/api/keys", bearer(program));
            ASSERT_EQ(cleared.status, 200) << cleared.body;
            // Keys go in one a band, so only a few of the 2000 can have gone before the delete;
            // more than 1000 must still be waiting for it to clear.
            EXPECT_GT(boost::json::value_to<int>(boost::json::parse(cleared.body).at("cleared")), 1000);
            ASSERT_TRUE(program.postKeys(R"({"keys":["Esc"]})"));
        } else {
            // Sent in one request, without a delete first: "now" alone has to bring Esc past the
            // waiting keys.
            ASSERT_TRUE(program.postKeys(R"({"keys":["Esc"],"now":true})"));
        }
        const auto editor = program.waitForState([](const auto& s) { return s.at("screen") == "editor"; });
        ASSERT_TRUE(editor) << "Esc waited behind the burst";
        // Behind the burst, at one key a band, Esc would have come only after some 2000 bands.
        EXPECT_LT(test::stateNumber(*editor, "bands"), 1000) << "the display read the burst";
        // Home left the cursor at pos 1, and a single "a" typed in the editor would have moved it
        // on.
        EXPECT_EQ(test::stateNumber(*editor, "pos"), 1) << "keys of the burst were typed into the script";
        // Nothing is left to clear in either case, so "now" drops the waiting keys just as the
        // delete does and doesn't merely pass them.
        const auto empty = httpRequest(program.port(), "DELETE", "/api/keys", bearer(program));
        EXPECT_EQ(boost::json::parse(empty.body), boost::json::parse(R"({"cleared":0})"));
    }
}

}  // namespace
