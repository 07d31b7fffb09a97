// The remote: buttons that send the display's keys through the API, the
// speed in words a minute with a control that sets it, and the lines around
// the reading point, from the state the socket reports. A button is only
// offered where its key does what it says (Space in the editor would type a
// space), and none while the program cannot be reached.
import { keepSocketOpen, pairingToken } from "/socket.js";
import { showVoice } from "/voice_state.js";

const body = document.body;
const status = document.getElementById("status");
const stop = document.getElementById("stop");
const buttons = [...document.querySelectorAll("button[data-on]")];
const previewLines = document.getElementById("preview-lines");
const speedReadout = document.getElementById("speed-readout");
const token = pairingToken();

// A press and hold this long stops the display; so does a second tap within armMs.
const HOLD_MS = 700;
const ARM_MS = 2000;
const PREVIEW_BEFORE = 3;
const PREVIEW_AFTER = 5;

// What the remote last heard, for checks and measurements from outside:
// the state as the page holds it, the requests answered, whether the socket
// is open, the Stops sent, and the bytes of the state's messages as they
// came (after inflating) with the preview's share of them.
window.scriptrollerRemote = { state: null, sent: 0, connected: false, stops: 0, bytes: 0, previewBytes: 0 };

let state = null; // the newest state: the first report of a socket, with each change assigned over it
let whole = true; // the next message is a socket's first: the whole report
let connected = false;
let speedPending = null; // {delay, until}: a speed set and not yet reached

function showStatus(text) {
  status.textContent = text;
  status.hidden = text === "";
}

function clock(seconds) {
  if (seconds === null || seconds === undefined) return "\u2013";
  const whole = Math.max(0, Math.round(seconds));
  const minutes = Math.floor(whole / 60);
  const rest = String(whole % 60).padStart(2, "0");
  return `${minutes}:${rest}`;
}

const screenNames = {
  editor: "Editor",
  help: "Help page",
  find: "Find box",
  config: "Settings dialog",
  save: "Save dialog",
  load: "Load dialog",
  dialog: "A question on the screen",
};

// Where the program is, in the words of the buttons' data-on.
function phaseOf(current) {
  if (!current) return "none";
  if (current.screen !== "display") return current.screen;
  if (current.atEnd) return "end";
  return current.paused ? "paused" : "rolling";
}

// The words a minute the speed buttons step from, and where they may go.
function speedRange(current) {
  const speeds = Array.isArray(current.wpmByDelay) ? current.wpmByDelay : [];
  return { fastest: speeds.length ? speeds[0] : 0, slowest: speeds.length ? speeds[speeds.length - 1] : 0 };
}

function speedStepAllowed(button, current) {
  const step = Number(button.dataset.wpm);
  const { fastest, slowest } = speedRange(current);
  if (fastest <= 0 || speedPending) return false;
  return step > 0 ? current.wpm < fastest : current.wpm > slowest;
}

function showPreview(current) {
  const preview = current.preview;
  const slots = PREVIEW_BEFORE + 1 + PREVIEW_AFTER;
  while (previewLines.children.length < slots) previewLines.append(document.createElement("li"));
  for (let slot = 0; slot < slots; slot++) {
    const item = previewLines.children[slot];
    const number = preview ? preview.mark - PREVIEW_BEFORE + slot : 0;
    const index = preview ? number - preview.first : -1;
    const text = preview && index >= 0 && index < preview.lines.length ? preview.lines[index] : null;
    const mark = !!preview && number === preview.mark;
    item.className = mark ? "mark" : "";
    item.dataset.number = text === null ? "" : String(number);
    // In the editor the cursor stands on the marked line.
    if (mark && current.screen === "editor" && current.pos >= 1 && current.pos <= 32) {
      const padded = (text || "").padEnd(current.pos, " ");
      const cursor = document.createElement("span");
      cursor.className = "cursor";
      cursor.textContent = padded[current.pos - 1];
      item.replaceChildren(padded.slice(0, current.pos - 1), cursor, padded.slice(current.pos));
    } else {
      item.textContent = text || "";
    }
  }
}

function show() {
  window.scriptrollerRemote.state = state;
  window.scriptrollerRemote.connected = connected;
  body.classList.toggle("offline", !connected);
  if (!state) {
    for (const button of buttons) button.disabled = true;
    return;
  }
  showVoice(state, { into: document.getElementById("info") });
  const phase = phaseOf(state);
  body.classList.toggle("display", state.screen === "display");
  const displayWords = { rolling: "Rolling", paused: "Paused", end: "At the end of the script" };
  const counting = state.countdownShows !== null && state.countdownShows !== undefined;
  document.getElementById("screen-name").textContent = !connected
    ? "Reconnecting\u2026"
    : counting
      ? `Starting in ${state.countdownShows}`
      : displayWords[phase] || screenNames[state.screen] || state.screen;
  document.getElementById("line").textContent =
    state.textLines > 0 ? `${state.line} of ${state.textLines}` : `${state.line}`;
  document.getElementById("rolling").textContent = clock(state.rollSeconds);
  document.getElementById("left").textContent = clock(state.remainingSeconds);
  if (speedPending && (state.delay === speedPending.delay || performance.now() > speedPending.until)) speedPending = null;
  document.getElementById("wpm").textContent = state.wpm > 0 ? String(state.wpm) : "\u2013";
  document.getElementById("delay").textContent = `delay ${state.delay}`;
  speedReadout.classList.toggle("pending", !!speedPending);
  const pause = document.getElementById("pause");
  pause.textContent = phase === "paused" ? "Resume" : "Pause";
  pause.classList.toggle("resume", phase === "paused");
  for (const button of buttons) {
    let offered = connected && button.dataset.on.split(" ").includes(phase);
    if (offered && button.dataset.wpm) offered = speedStepAllowed(button, state);
    button.disabled = !offered;
  }
  if (stop.disabled) disarmStop();
  showPreview(state);
}

async function post(path, payload) {
  try {
    const answer = await fetch(path, {
      method: "POST",
      headers: { Authorization: `Bearer ${token}`, "Content-Type": "application/json" },
      body: JSON.stringify(payload),
    });
    if (answer.status === 204 || answer.status === 202) {
      window.scriptrollerRemote.sent++;
      showStatus("");
      return answer.status === 202 ? answer.json().catch(() => ({})) : {};
    }
    const reply = await answer.json().catch(() => ({}));
    showStatus(reply.error || `The program answered ${answer.status}.`);
  } catch {
    showStatus("The program cannot be reached.");
  }
  return null;
}

// A press means now: keys still waiting from before (a burst from another
// client) are dropped rather than left to hold it back.
function sendKeys(button) {
  return post("/api/keys", { keys: button.dataset.keys.split(" "), now: true });
}

async function stepSpeed(button) {
  if (!state || button.disabled) return;
  const { fastest, slowest } = speedRange(state);
  const wanted = Math.min(fastest, Math.max(slowest, state.wpm + Number(button.dataset.wpm)));
  speedPending = { delay: null, until: performance.now() + 3000 };
  show();
  const plan = await post("/api/speed", { wpm: wanted });
  if (plan && typeof plan.delay === "number" && plan.delay !== state.delay) {
    speedPending = { delay: plan.delay, until: performance.now() + 3000 };
  } else {
    speedPending = null;
  }
  show();
}

for (const button of buttons) {
  button.disabled = true;
  if (button === stop) continue;
  if (button.dataset.wpm) button.addEventListener("click", () => stepSpeed(button));
  else button.addEventListener("click", () => sendKeys(button));
}

// --- Stop, guarded: a stray touch must not end a show ---

let armTimer = 0;
let holdTimer = 0;
let heldThrough = false; // the press that was held long enough has stopped the display already

function disarmStop() {
  clearTimeout(armTimer);
  clearTimeout(holdTimer);
  stop.classList.remove("armed", "holding");
  stop.textContent = "Stop";
}

function stopNow() {
  disarmStop();
  window.scriptrollerRemote.stops++;
  sendKeys(stop);
}

stop.style.setProperty("--hold-ms", `${HOLD_MS}ms`);
stop.addEventListener("pointerdown", (event) => {
  if (stop.disabled || event.button > 0) return;
  heldThrough = false;
  stop.classList.add("holding");
  clearTimeout(holdTimer);
  holdTimer = setTimeout(() => {
    heldThrough = true;
    stopNow();
  }, HOLD_MS);
});
for (const name of ["pointerup", "pointercancel", "pointerleave"]) {
  stop.addEventListener(name, () => {
    clearTimeout(holdTimer);
    stop.classList.remove("holding");
  });
}
stop.addEventListener("click", () => {
  if (stop.disabled) return;
  if (heldThrough) {
    heldThrough = false;
    return;
  }
  if (stop.classList.contains("armed")) return stopNow();
  stop.classList.add("armed");
  stop.textContent = "Tap again";
  clearTimeout(armTimer);
  armTimer = setTimeout(disarmStop, ARM_MS);
});
// A long press on a phone would open the page's menu instead.
stop.addEventListener("contextmenu", (event) => event.preventDefault());

keepSocketOpen(
  { frames: false, state: true },
  {
    onStatus(text, kind) {
      // Connected again once the first report comes; until then every button waits.
      if (kind === "") return;
      connected = false;
      // Once the remote has shown the program, a lost socket reads "Reconnecting" in its place.
      showStatus(kind === "connecting" && state ? "" : text);
      show();
    },
    onOpen() {
      whole = true;
    },
    onMessage(event) {
      if (typeof event.data !== "string") return;
      const report = JSON.parse(event.data);
      window.scriptrollerRemote.bytes += event.data.length;
      if (report.preview) window.scriptrollerRemote.previewBytes += ',"preview":'.length + JSON.stringify(report.preview).length;
      state = whole ? report : Object.assign(state, report);
      whole = false;
      if (!connected) showStatus("");
      connected = true;
      show();
    },
  },
);
