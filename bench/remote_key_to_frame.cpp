// A key through the HTTP API to the changed frame in a real reading screen:
// chromium (headless) shows /view of the real program (--headless --serve),
// and the page itself posts F1 and Esc in turn and times each until the
// frame that shows the help page or the editor is drawn, and until the
// browser's next animation frame after it (when a person could see it).
// Then the same through the remote's own buttons: a real touch on Start here
// (F2) and on Stop (its second tap sends Esc) in /remote, timed from the
// button's click in the remote to the changed frame drawn in the view, the
// remote in a second browser on the same computer's clock.
#include <cstdio>
#include <iostream>
#include <thread>

#include "remote_bench_support.h"
#include "support/chromium.h"

namespace {

namespace json = boost::json;

// The page finds a pixel the editor and the help page show in other
// colours, away from the cursor, then times the keys.
const char* measureScript = R"JS(
(async (token, rounds) => {
  const view = window.scriptrollerView;
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const post = (key) => fetch('/api/keys', { method: 'POST',
    headers: { Authorization: 'Bearer ' + token, 'Content-Type': 'application/json' },
    body: JSON.stringify({ keys: [key] }) });
  const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const whole = () => new Uint32Array(context.getImageData(0, 0, canvas.width, canvas.height).data.buffer.slice(0));
  const editor = whole();
  await post('F1');
  await pause(500);
  const help = whole();
  let point = -1;
  for (let i = 0; i < editor.length && point < 0; i++) {
    const x = i % canvas.width, y = Math.floor(i / canvas.width);
    if (editor[i] !== help[i] && y < 160) point = i;
  }
  await post('Esc');
  await pause(500);
  const px = point % canvas.width, py = Math.floor(point / canvas.width);
  const shows = (image) => new Uint32Array(context.getImageData(px, py, 1, 1).data.buffer)[0] === image[point];
  const drawn = [], painted = [];
  for (let round = 0; round < rounds; round++) {
    const toHelp = round % 2 === 0;
    const target = toHelp ? help : editor;
    const done = new Promise((resolve) => {
      view.onFrame = () => {
        if (!shows(target)) return;
        view.onFrame = null;
        const at = performance.now();
        requestAnimationFrame(() => resolve([at, performance.now()]));
      };
    });
    const start = performance.now();
    post(toHelp ? 'F1' : 'Esc');
    const [drawnAt, paintedAt] = await done;
    drawn.push(drawnAt - start);
    painted.push(paintedAt - start);
    await pause(30);
  }
  return { point, drawn, painted };
})
)JS";

// In the view: the moments its picture changed between text and graphics.
const char* watchKinds = R"JS(
(() => {
  const view = window.scriptrollerView;
  window.kindChanges = [];
  let kind = view.kind;
  view.onFrame = () => {
    if (view.kind === kind) return;
    kind = view.kind;
    const drawnAt = performance.timeOrigin + performance.now();
    requestAnimationFrame(() => window.kindChanges.push([kind, drawnAt, performance.timeOrigin + performance.now()]));
  };
  return true;
})()
)JS";

// In the remote: the moments its buttons were clicked, as the page sends their keys.
const char* watchClicks = R"JS(
(() => {
  window.clicks = [];
  for (const id of ['start', 'stop']) {
    document.getElementById(id).addEventListener('click', () => window.clicks.push([id, performance.timeOrigin + performance.now()]), true);
  }
  return true;
})()
)JS";

struct Touched {
    std::vector<double> drawn;
    std::vector<double> painted;
};

// Rounds of Start here and Stop touched in the remote, timed into the view.
std::optional<Touched> throughTheRemote(test::BrowserPage& view, test::BrowserPage& remote, int rounds) {
    using namespace std::chrono_literals;
    if (!view.evaluate(watchKinds) || !remote.evaluate(watchClicks)) return std::nullopt;
    auto touch = [&](const char* id) {
        if (!remote.waitFor(std::string("!document.getElementById('") + id + "').disabled")) return false;
        const auto centre = remote.centreOf(std::string("#") + id);
        return centre && remote.touch(centre->first, centre->second);
    };
    auto failed = [](const char* what) {
        std::cerr << "bench_remote_key_to_frame: " << what << '\n';
        return std::nullopt;
    };
    for (int round = 0; round < rounds; ++round) {
        if (!touch("start")) return failed("Start here was not offered");
        if (!view.waitFor("window.scriptrollerView.kind === 'graphics'")) return failed("the display did not start");
        std::this_thread::sleep_for(100ms);
        if (!touch("stop")) return failed("Stop was not offered");
        std::this_thread::sleep_for(200ms);
        if (!touch("stop")) return failed("Stop went away after one tap");
        if (!view.waitFor("window.scriptrollerView.kind === 'text'")) return failed("the display did not stop");
        if (!view.waitFor("window.kindChanges.length === " + std::to_string(2 * (round + 1)))) {
            return failed("the view did not see the changes");
        }
        std::this_thread::sleep_for(100ms);
    }
    const auto changes = view.evaluate("window.kindChanges");
    const auto clicks = remote.evaluate("window.clicks");
    if (!changes || !clicks) return std::nullopt;
    Touched touched;
    for (const auto& change : changes->as_array()) {
        const double drawnAt = json::value_to<double>(change.as_array()[1]);
        // The click that sent the key: the last one before the change.
        double clickedAt = 0;
        for (const auto& click : clicks->as_array()) {
            const double at = json::value_to<double>(click.as_array()[1]);
            if (at < drawnAt) clickedAt = at;
        }
        touched.drawn.push_back(drawnAt - clickedAt);
        touched.painted.push_back(json::value_to<double>(change.as_array()[2]) - clickedAt);
    }
    return touched;
}

}  // namespace

int main() {
    test::Chromium browser;
    if (!browser.ok()) {
        std::cerr << "bench_remote_key_to_frame: " << browser.why() << '\n';
        return 1;
    }
    const test::ServedProgram program;
    if (!program.ok()) {
        std::cerr << "bench_remote_key_to_frame: " << program.why() << '\n';
        return 1;
    }
    test::BrowserPage page(browser, program.url("/view"), 1280, 960);
    if (!page.ok() || !page.waitFor("window.scriptrollerView.kind === 'text'")) {
        std::cerr << "bench_remote_key_to_frame: the view did not show the editor\n";
        return 1;
    }
    constexpr int rounds = 200;
    const auto result = page.evaluate(std::string(measureScript) + "(" + json::serialize(json::value(program.token())) +
                                      ", " + std::to_string(rounds) + ")");
    if (!result || !result->is_object() || result->at("point").as_int64() < 0) {
        std::cerr << "bench_remote_key_to_frame: the measurement failed\n";
        return 1;
    }
    auto times = [&](const char* name) {
        std::vector<double> values;
        for (const auto& value : result->at(name).as_array()) values.push_back(json::value_to<double>(value));
        return values;
    };
    const auto drawn = times("drawn");
    const auto painted = times("painted");
    std::printf("key through POST /api/keys to the changed frame in a real view (chromium, headless), %d keys\n",
                rounds);
    std::printf("  drawn on the canvas:        median %.1f ms, 99th percentile %.1f ms, max %.1f ms\n",
                remote_bench::percentile(drawn, 50), remote_bench::percentile(drawn, 99),
                remote_bench::percentile(drawn, 100));
    std::printf("  next animation frame after: median %.1f ms, 99th percentile %.1f ms, max %.1f ms\n",
                remote_bench::percentile(painted, 50), remote_bench::percentile(painted, 99),
                remote_bench::percentile(painted, 100));

    // The phone: a browser of its own, so that both tabs are in front (a tab
    // behind another takes no touches and gets no animation frames). Both
    // read the one clock of this computer.
    test::Chromium phone;
    if (!phone.ok()) {
        std::cerr << "bench_remote_key_to_frame: " << phone.why() << '\n';
        return 1;
    }
    test::BrowserPage remote(phone, program.url("/remote"), 390, 844);
    if (!remote.ok() || !remote.emulateDevice(390, 844) || !remote.waitFor("window.scriptrollerRemote.connected")) {
        std::cerr << "bench_remote_key_to_frame: the remote did not connect\n";
        return 1;
    }
    // Something to roll.
    if (!program.postKeys(R"({"text":"Friends, Romans, countrymen"})") ||
        !program.waitForState([](const auto& s) { return test::stateNumber(s, "textLines") == 1; })) {
        std::cerr << "bench_remote_key_to_frame: the script was not typed\n";
        return 1;
    }
    constexpr int touchRounds = 50;
    const auto touched = throughTheRemote(page, remote, touchRounds);
    if (!touched) {
        std::cerr << "bench_remote_key_to_frame: the touches through the remote failed\n";
        return 1;
    }
    std::printf("a touch on the remote's Start here and Stop to the changed frame in a real view, %d keys\n",
                2 * touchRounds);
    std::printf("  drawn on the canvas:        median %.1f ms, 99th percentile %.1f ms, max %.1f ms\n",
                remote_bench::percentile(touched->drawn, 50), remote_bench::percentile(touched->drawn, 99),
                remote_bench::percentile(touched->drawn, 100));
    std::printf("  next animation frame after: median %.1f ms, 99th percentile %.1f ms, max %.1f ms\n",
                remote_bench::percentile(touched->painted, 50), remote_bench::percentile(touched->painted, 99),
                remote_bench::percentile(touched->painted, 100));
    return 0;
}
