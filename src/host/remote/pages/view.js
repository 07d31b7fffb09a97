// The reading screen: the program's screen filling the window at 4:3, with
// mirror and flip for a prompter's glass (the rolling display only, as in the
// window), full screen, and the screen kept awake while it shows. While the
// display rolls the picture glides between the program's steps, and the
// reading marker stands over it when the program was started with one.
import { Glide } from "/glide.js";
import { drawMarker } from "/marker.js";
import { ScreenDrawing } from "/screen_drawing.js";
import { keepSocketOpen } from "/socket.js";
import { showVoice } from "/voice_state.js";

const canvas = document.getElementById("screen");
const picture = document.getElementById("picture");
const glideBox = document.getElementById("glide");
const droppedCanvas = document.getElementById("dropped");
const markerCanvas = document.getElementById("marker");
const controls = document.getElementById("controls");
const status = document.getElementById("status");
const drawing = new ScreenDrawing(canvas);
const glide = new Glide();
let box = { width: 0, height: 0 }; // the picture's, in CSS pixels

const options = new URLSearchParams(location.search);
const turn = { mirror: options.get("mirror") === "1", flip: options.get("flip") === "1" };

// What the page has received, for checks and measurements from outside;
// onFrame, when set, is called as soon as a frame is drawn. glide: the
// shift shown now and the whole step (screen pixels), and the step's count.
window.scriptrollerView = {
  frames: 0,
  bytes: 0,
  kind: "none",
  connections: 0,
  onFrame: null,
  glide: { shiftPx: 0, stepPx: 0, step: null },
};

function fitToWindow() {
  const width = Math.min(innerWidth, (innerHeight * 4) / 3);
  const height = (width * 3) / 4;
  box = { width, height };
  picture.style.width = `${width}px`;
  picture.style.height = `${height}px`;
  picture.style.left = `${(innerWidth - width) / 2}px`;
  picture.style.top = `${(innerHeight - height) / 2}px`;
  showTurn();
}

function turned() {
  const graphics = drawing.kind === "graphics";
  return { mirror: graphics && turn.mirror, flip: graphics && turn.flip };
}

function showTurn() {
  const { mirror, flip } = turned();
  const transform = mirror || flip ? `scale(${mirror ? -1 : 1}, ${flip ? -1 : 1})` : "";
  canvas.style.transform = transform;
  droppedCanvas.style.transform = transform;
  document.getElementById("mirror").setAttribute("aria-pressed", String(turn.mirror));
  document.getElementById("flip").setAttribute("aria-pressed", String(turn.flip));
  showMarker();
  showGlide(performance.now());
}

// The marker, drawn again only when its size, turn or presence changes.
let markerShows = "";
function showMarker() {
  const on = drawing.kind === "graphics" && !!drawing.hints && drawing.hints.marker;
  const { mirror, flip } = turned();
  const width = Math.round(box.width * devicePixelRatio);
  const height = Math.round(box.height * devicePixelRatio);
  const shows = on ? `${width}x${height} ${mirror} ${flip}` : "";
  if (shows === markerShows) return;
  markerShows = shows;
  markerCanvas.hidden = !on;
  if (!on) return;
  markerCanvas.width = width;
  markerCanvas.height = height;
  drawMarker(markerCanvas, mirror, flip);
}

// The rows the step moved out, on their own canvas above the picture (below
// it when flipped), shown while the shift opens a strip for them.
let droppedShows = null;
function showDropped(shiftPx, flip) {
  const dropped = drawing.dropped;
  const hints = glide.hints;
  const show = shiftPx > 0 && !!dropped && dropped.step === glide.step && dropped.rows === hints.stepRows;
  droppedCanvas.hidden = !show;
  if (!show) return;
  if (droppedShows !== dropped) {
    droppedShows = dropped;
    droppedCanvas.width = canvas.width;
    droppedCanvas.height = dropped.rows;
    const pixels = new Uint8ClampedArray(dropped.pixels.buffer, dropped.pixels.byteOffset, dropped.pixels.byteLength);
    droppedCanvas.getContext("2d").putImageData(new ImageData(pixels, canvas.width, dropped.rows), 0, 0);
  }
  const height = (dropped.rows * box.height) / canvas.height;
  droppedCanvas.style.height = `${height}px`;
  droppedCanvas.style.top = flip ? `${box.height}px` : `${-height}px`;
}

// The picture where the glide has it at nowMs.
function showGlide(nowMs) {
  const graphics = drawing.kind === "graphics";
  const pixelsPerRow = graphics ? (box.height * devicePixelRatio) / canvas.height : 0;
  const shift = graphics ? glide.shiftAt(nowMs, pixelsPerRow) : 0;
  // Flipped, the picture moves up the screen as it moves down its framebuffer.
  const { flip } = turned();
  glideBox.style.transform = shift ? `translateY(${(flip ? -shift : shift) / devicePixelRatio}px)` : "";
  showDropped(shift, flip);
  const stepPx = glide.hints ? glide.hints.stepRows * pixelsPerRow : 0;
  window.scriptrollerView.glide = { shiftPx: shift, stepPx, step: glide.step };
}

// One animation frame after another while the picture moves.
let animating = false;
function animate() {
  const now = performance.now();
  showGlide(now);
  animating = glide.moving(now);
  if (animating) requestAnimationFrame(animate);
}
function keepGliding(nowMs) {
  showGlide(nowMs);
  if (!animating && glide.moving(nowMs)) {
    animating = true;
    requestAnimationFrame(animate);
  }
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
  { frames: true, state: true },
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
      if (typeof event.data === "string") showVoice(JSON.parse(event.data));
      if (!(event.data instanceof ArrayBuffer)) return;
      const before = drawing.kind;
      const now = performance.now();
      if (!drawing.apply(event.data)) return;
      const view = window.scriptrollerView;
      view.frames = drawing.frames;
      view.bytes += event.data.byteLength;
      view.kind = drawing.kind;
      if (drawing.kind === "graphics") glide.note(drawing.hints, now, drawing.keyFrame);
      else glide.reset();
      if (drawing.kind !== before) showTurn();
      else showMarker();
      keepGliding(now);
      if (view.onFrame) view.onFrame();
    },
  },
);
