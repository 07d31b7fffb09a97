// The reading screen: the program's screen filling the window at 4:3, with
// mirror and flip for a prompter's glass (the rolling display only, as in the
// window), full screen, and the screen kept awake while it shows.
import { ScreenDrawing } from "/screen_drawing.js";
import { keepSocketOpen } from "/socket.js";

const canvas = document.getElementById("screen");
const controls = document.getElementById("controls");
const status = document.getElementById("status");
const drawing = new ScreenDrawing(canvas);

const options = new URLSearchParams(location.search);
const turn = { mirror: options.get("mirror") === "1", flip: options.get("flip") === "1" };

// What the page has received, for checks and measurements from outside;
// onFrame, when set, is called as soon as a frame is drawn.
window.scriptrollerView = { frames: 0, bytes: 0, kind: "none", connections: 0, onFrame: null };

function fitToWindow() {
  const width = Math.min(innerWidth, (innerHeight * 4) / 3);
  const height = (width * 3) / 4;
  canvas.style.width = `${width}px`;
  canvas.style.height = `${height}px`;
  canvas.style.left = `${(innerWidth - width) / 2}px`;
  canvas.style.top = `${(innerHeight - height) / 2}px`;
  showTurn();
}

function showTurn() {
  const graphics = drawing.kind === "graphics";
  const x = graphics && turn.mirror ? -1 : 1;
  const y = graphics && turn.flip ? -1 : 1;
  canvas.style.transform = x === 1 && y === 1 ? "" : `scale(${x}, ${y})`;
  document.getElementById("mirror").setAttribute("aria-pressed", String(turn.mirror));
  document.getElementById("flip").setAttribute("aria-pressed", String(turn.flip));
}

function toggle(name) {
  turn[name] = !turn[name];
  const search = new URLSearchParams(location.search);
  if (turn[name]) search.set(name, "1");
  else search.delete(name);
  const query = search.toString();
  history.replaceState(null, "", `${location.pathname}${query ? "?" + query : ""}${location.hash}`);
  showTurn();
}

document.getElementById("mirror").addEventListener("click", () => toggle("mirror"));
document.getElementById("flip").addEventListener("click", () => toggle("flip"));
document.getElementById("fullscreen").addEventListener("click", () => {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.documentElement.requestFullscreen().catch(() => {});
});

// The buttons fade after a few seconds without the pointer moving.
let idleTimer = 0;
function showControls() {
  controls.classList.remove("idle");
  clearTimeout(idleTimer);
  idleTimer = setTimeout(() => controls.classList.add("idle"), 3000);
}
for (const name of ["pointermove", "pointerdown", "keydown"]) addEventListener(name, showControls);
showControls();

// A screen wake lock where the browser grants one (a secure context: the
// loopback address, or HTTPS); it lapses when the page is hidden.
let wakeLock = null;
async function keepAwake() {
  if (!("wakeLock" in navigator) || document.visibilityState !== "visible" || wakeLock) return;
  try {
    wakeLock = await navigator.wakeLock.request("screen");
    wakeLock.addEventListener("release", () => (wakeLock = null));
  } catch {
    wakeLock = null;
  }
}
document.addEventListener("visibilitychange", keepAwake);

addEventListener("resize", fitToWindow);
fitToWindow();

keepSocketOpen(
  { frames: true, state: false },
  {
    onStatus(text) {
      status.textContent = text;
      status.hidden = text === "";
    },
    onOpen() {
      window.scriptrollerView.connections++;
      keepAwake();
    },
    onMessage(event) {
      if (!(event.data instanceof ArrayBuffer)) return;
      const before = drawing.kind;
      if (!drawing.apply(event.data)) return;
      const view = window.scriptrollerView;
      view.frames = drawing.frames;
      view.bytes += event.data.byteLength;
      view.kind = drawing.kind;
      if (drawing.kind !== before) showTurn();
      if (view.onFrame) view.onFrame();
    },
  },
);
