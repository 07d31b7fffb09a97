// The remote: buttons that send the display's keys through the API, and
// the program's state as the socket reports it. A button is only offered
// where its key does what it says (Space in the editor would type a space).
import { keepSocketOpen, pairingToken } from "/socket.js";
import { showVoice } from "/voice_state.js";

const status = document.getElementById("status");
const buttons = [...document.querySelectorAll("#buttons button")];
const token = pairingToken();

// What the remote last heard, for checks from outside.
window.scriptrollerRemote = { state: null, sent: 0 };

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
function phaseOf(state) {
  if (state.screen !== "display") return state.screen;
  if (state.atEnd) return "end";
  return state.paused ? "paused" : "rolling";
}

function show(state) {
  window.scriptrollerRemote.state = state;
  showVoice(state);
  const phase = phaseOf(state);
  const displayWords = { rolling: "Rolling", paused: "Paused", end: "At the end of the script" };
  document.getElementById("screen-name").textContent = displayWords[phase] || screenNames[state.screen] || state.screen;
  document.getElementById("line").textContent =
    state.textLines > 0 ? `${state.line} of ${state.textLines}` : `${state.line} (no text yet)`;
  document.getElementById("speed").textContent = `delay ${state.delay}, about ${state.wpm} words a minute`;
  document.getElementById("rolling").textContent = clock(state.rollSeconds);
  document.getElementById("left").textContent = clock(state.remainingSeconds);
  document.getElementById("pause").textContent = phase === "paused" ? "Resume" : "Pause";
  for (const button of buttons) button.disabled = !button.dataset.on.split(" ").includes(phase);
}

async function send(keys) {
  try {
    const answer = await fetch("/api/keys", {
      method: "POST",
      headers: { Authorization: `Bearer ${token}`, "Content-Type": "application/json" },
      body: JSON.stringify({ keys }),
    });
    if (answer.status === 204) {
      window.scriptrollerRemote.sent++;
      return;
    }
    const body = await answer.json().catch(() => ({}));
    showStatus(body.error || `The program answered ${answer.status}.`);
  } catch {
    showStatus("The program cannot be reached.");
  }
}

for (const button of buttons) {
  button.disabled = true;
  button.addEventListener("click", () => send(button.dataset.keys.split(" ")));
}

keepSocketOpen(
  { frames: false, state: true },
  {
    onStatus: showStatus,
    onMessage(event) {
      if (typeof event.data !== "string") return;
      show(JSON.parse(event.data));
    },
  },
);
