// A key through the HTTP API to the changed frame in a real reading screen:
// chromium (headless) shows /view of the real program (--headless --serve),
// and the page itself posts F1 and Esc in turn and times each until the
// frame that shows the help page or the editor is drawn, and until the
// browser's next animation frame after it (when a person could see it).
#include <cstdio>
#include <iostream>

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
    return 0;
}
