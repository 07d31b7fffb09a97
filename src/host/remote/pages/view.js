// The reading screen: the program's screen filling the window at 4:3, with
// mirror and flip for a prompter's glass (the rolling display only, as in the
// window), full screen, and the screen kept awake while it shows. While the
// display rolls the picture glides between the program's steps, and the
// reading marker stands over it when the program was started with one.
//
// ?fit=width: the rolling display fills the window's width, cut on the side
// of the lines already read when that makes it taller than the window.
// ?chroma=1 (or a key colour, ?chroma=00b140): no background, only the
// text, white with a dark outline, for a browser source over video.
import { Glide } from "/glide.js";
import { drawMarker, markerInFreeColumns, markerStripWidth } from "/marker.js";
import { ScreenDrawing } from "/screen_drawing.js";
import { keepSocketOpen } from "/socket.js";
import { showVoice } from "/voice_state.js";

const canvas = document.getElementById("screen");
const stage = document.getElementById("stage");
const picture = document.getElementById("picture");
const glideBox = document.getElementById("glide");
const droppedCanvas = document.getElementById("dropped");
const markerCanvas = document.getElementById("marker");
const controls = document.getElementById("controls");
const status = document.getElementById("status");
const options = new URLSearchParams(location.search);
const turn = { mirror: options.get("mirror") === "1", flip: options.get("flip") === "1" };
const fitWidth = options.get("fit") === "width";
const chroma = chromaKey(options.get("chroma"));

const drawing = new ScreenDrawing(canvas, chroma ? { clear: 0 } : {});
const glide = new Glide();
let box = { width: 0, height: 0 }; // the picture's, in CSS pixels
// Where the marker stands, in the stage's CSS pixels (atRight: pointing
// left), when the layout has room for it; null without.
let markerBox = null;

// "1" for no background at all, six hex digits for a key colour; null for none.
function chromaKey(value) {
  if (value === "1") return { colour: "transparent" };
  if (value && /^[0-9a-fA-F]{6}$/.test(value)) return { colour: `#${value}` };
  return null;
}
if (chroma) {
  document.documentElement.classList.add("chroma");
  document.documentElement.style.setProperty("--key", chroma.colour);
}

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
  marker: null, // where the marker stands in the stage, CSS pixels (atRight: pointing left)
};

// --- Where the picture and its buttons stand ---

const MARGIN = 8; // around the buttons
const LINE_SHARE = 42 / 480; // a line of the rolling display, of the picture's height

// The picture's box in an area of the window: the whole picture at 4:3,
// centred; or, filling the width, as tall as that makes it, cut on the side
// of the lines already read (the top; the bottom when flipped), so far that
// the reading point at its middle stays a line and a half inside the area.
function pictureIn(area, byWidth) {
  const width = byWidth ? area.width : Math.min(area.width, (area.height * 4) / 3);
  const height = (width * 3) / 4;
  let top = (area.height - height) / 2;
  if (height > area.height) {
    const keep = Math.min(1.5 * height * LINE_SHARE, area.height / 2);
    top = turned().flip
      ? Math.min(0, area.height - keep - height / 2)
      : Math.max(area.height - height, keep - height / 2);
  }
  return { left: (area.width - width) / 2, top, width, height };
}

function markerWanted() {
  return drawing.kind === "graphics" && !!drawing.hints && drawing.hints.marker;
}

// The picture's box in an area, as pictureIn places it, with room for the
// marker where it covers no letter: in the columns Hercules leaves free at
// the right of its letters, or in a strip beside the picture, which gives
// way for it when the black around it is too narrow. Sets markerBox.
function placePicture(area, byWidth) {
  let placed = pictureIn(area, byWidth);
  markerBox = null;
  if (!markerWanted()) return placed;
  const { mirror } = turned();
  if (markerInFreeColumns(canvas.width, placed.width, placed.height)) {
    markerBox = { ...placed, atRight: !mirror };
    return placed;
  }
  const strip = markerStripWidth(placed.height);
  const free = mirror ? area.width - placed.left - placed.width : placed.left;
  if (free < strip) {
    placed = pictureIn({ width: Math.max(area.width - strip, 1), height: area.height }, byWidth);
    // Whole pixels, so that the picture and the marker meet at a pixel's edge.
    const width = Math.max(4, Math.floor(placed.width / 4) * 4);
    placed = {
      left: Math.round(placed.left + (placed.width - width) / 2) + (mirror ? 0 : strip),
      top: Math.round(placed.top + (placed.height - (width * 3) / 4) / 2),
      width,
      height: (width * 3) / 4,
    };
  }
  markerBox = {
    left: mirror ? placed.left + placed.width : placed.left - strip,
    top: placed.top,
    width: strip,
    height: placed.height,
    atRight: mirror,
  };
  return placed;
}

// The size of the buttons in a row or in a column.
function controlsSize(column) {
  controls.classList.toggle("column", column);
  return { width: controls.offsetWidth, height: controls.offsetHeight };
}

// Where the buttons can stand on the black around a picture, if anywhere.
function controlsSpot(shown, row, column) {
  const right = innerWidth - shown.left - shown.width;
  const bottom = innerHeight - shown.top - shown.height;
  const fitsRow = row.width + 2 * MARGIN <= innerWidth;
  const fitsColumn = column.height + 2 * MARGIN <= innerHeight;
  if (fitsRow && shown.top >= row.height + 2 * MARGIN) {
    return { column: false, left: innerWidth - MARGIN - row.width, top: MARGIN };
  }
  if (fitsRow && bottom >= row.height + 2 * MARGIN) {
    return { column: false, left: innerWidth - MARGIN - row.width, top: innerHeight - MARGIN - row.height };
  }
  if (fitsColumn && right >= column.width + 2 * MARGIN) {
    return { column: true, left: innerWidth - MARGIN - column.width, top: MARGIN };
  }
  if (fitsColumn && shown.left >= column.width + 2 * MARGIN) {
    return { column: true, left: MARGIN, top: MARGIN };
  }
  return null;
}

// The part of the picture the window shows, in window coordinates.
function shownPart(area, placed) {
  const top = Math.max(area.top + placed.top, area.top);
  const bottom = Math.min(area.top + placed.top + placed.height, area.top + area.height);
  return { left: area.left + placed.left, top, width: placed.width, height: bottom - top };
}

function fitToWindow() {
  const byWidth = fitWidth && drawing.kind === "graphics";
  controls.classList.remove("no-room");
  // Buttons put out of the way altogether need no room.
  const present = getComputedStyle(controls).display !== "none";
  const row = controlsSize(false);
  const column = controlsSize(true);
  let area = { left: 0, top: 0, width: innerWidth, height: innerHeight };
  let placed = placePicture(area, byWidth);
  let spot = present ? controlsSpot(shownPart(area, placed), row, column) : null;
  // No black wide enough: the picture makes room for a strip of buttons above
  // it, except in full screen, where the whole screen is the picture's.
  let controlsRoom = true;
  if (!spot && present) {
    if (document.fullscreenElement) {
      controlsRoom = false;
    } else {
      const strip = row.height + 2 * MARGIN;
      area = { left: 0, top: strip, width: innerWidth, height: Math.max(innerHeight - strip, 1) };
      placed = placePicture(area, byWidth);
      spot = { column: false, left: innerWidth - MARGIN - row.width, top: MARGIN };
    }
  }
  stage.style.left = `${area.left}px`;
  stage.style.top = `${area.top}px`;
  stage.style.width = `${area.width}px`;
  stage.style.height = `${area.height}px`;
  box = { width: placed.width, height: placed.height };
  picture.style.width = `${placed.width}px`;
  picture.style.height = `${placed.height}px`;
  picture.style.left = `${placed.left}px`;
  picture.style.top = `${placed.top}px`;
  controls.classList.toggle("column", !!spot && spot.column);
  controls.classList.toggle("no-room", !controlsRoom);
  if (spot) {
    controls.style.left = `${spot.left}px`;
    controls.style.top = `${spot.top}px`;
  }
  if (chroma) {
    // An outline about a stroke's width, whatever the scale.
    const px = Math.max(1, Math.round(placed.width / 640));
    const shadows = [`${px}px 0`, `-${px}px 0`, `0 ${px}px`, `0 -${px}px`];
    glideBox.style.setProperty("--outline", shadows.map((offset) => `drop-shadow(${offset} 0 #000)`).join(" "));
  }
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

// The marker, drawn again only when its place, turn or presence changes.
let markerShows = "";
function showMarker() {
  const on = markerWanted() && !!markerBox;
  const { flip } = turned();
  const width = on ? Math.round(markerBox.width * devicePixelRatio) : 0;
  const height = on ? Math.round(markerBox.height * devicePixelRatio) : 0;
  const shows = on
    ? `${markerBox.left},${markerBox.top} ${width}x${height} ${markerBox.atRight} ${flip}`
    : "";
  if (shows === markerShows) return;
  markerShows = shows;
  window.scriptrollerView.marker = on ? { ...markerBox } : null;
  markerCanvas.hidden = !on;
  if (!on) return;
  markerCanvas.style.left = `${markerBox.left}px`;
  markerCanvas.style.top = `${markerBox.top}px`;
  markerCanvas.style.width = `${markerBox.width}px`;
  markerCanvas.style.height = `${markerBox.height}px`;
  markerCanvas.width = width;
  markerCanvas.height = height;
  drawMarker(markerCanvas, markerBox.atRight, flip);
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
  // Flipped, the cut moves to the other side.
  fitToWindow();
}

document.getElementById("mirror").addEventListener("click", () => toggle("mirror"));
document.getElementById("flip").addEventListener("click", () => toggle("flip"));
document.getElementById("fullscreen").addEventListener("click", () => {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.documentElement.requestFullscreen().catch(() => {});
});

// The buttons go 2 s after the pointer or a finger last moved.
const CONTROLS_SHOW_MS = 2000;
let idleTimer = 0;
function showControls() {
  controls.classList.remove("idle");
  clearTimeout(idleTimer);
  idleTimer = setTimeout(() => controls.classList.add("idle"), CONTROLS_SHOW_MS);
}
for (const name of ["pointermove", "pointerdown", "touchstart", "keydown"]) {
  addEventListener(name, showControls, { passive: true });
}
showControls();
document.addEventListener("fullscreenchange", fitToWindow);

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
      // A socket's first report is whole and later ones carry only what
      // changed, so the voice's line changes only when its field comes.
      if (typeof event.data === "string") {
        const report = JSON.parse(event.data);
        if ("voice" in report) showVoice(report);
      }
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
      // A new mode may fit otherwise (?fit=width is for the rolling display).
      // The marker's room too, once the frames say there is one.
      if (drawing.kind !== before || markerWanted() !== !!markerBox) fitToWindow();
      else showMarker();
      keepGliding(now);
      if (view.onFrame) view.onFrame();
    },
  },
);
