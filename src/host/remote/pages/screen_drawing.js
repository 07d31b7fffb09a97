// Draws what the program shows, from the socket's messages, onto a canvas
// at the adapter's own resolution: the text modes as 80 x 25 cells of 9 x 16
// pixels with the window's code page 437 glyphs and 16 colours (blink and
// cursor included), the graphics modes pixel for pixel, white on black (or
// on nothing, for a picture laid over video).
//
// Messages (little-endian; the server's frame_encoding.h says the same):
//   0  look: 4096 font bytes (256 glyphs x 16 rows, bit 7 the left pixel),
//      then 16 colours as R G B A
//   1  text: flags (1 key, 2 characters on, 4 cursor shown, 8 monochrome),
//      cursor row, column, first line, last line, u16 runs, then runs of
//      u16 first cell, u16 count, count x (character, attribute)
//   2  graphics: flags (1 key, 2 hints follow), u16 width, height, bytes per
//      row, u16 rows scrolled up (the rows that come in are clear), u16 runs,
//      then runs of u16 first row, u16 count, count rows of bytes; then, with
//      flag 2, the hints: flags (1 glide, 2 the display stands, 4 marker),
//      step rows, u32 step count, u32 expected period and u32 time since the
//      step, both in microseconds

const CELL_WIDTH = 9;
const CELL_HEIGHT = 16;
const COLUMNS = 80;
const ROWS = 25;
const WHITE = 0xffffffff;
const BLACK = 0xff000000;

// A colour as ImageData stores it in a little-endian Uint32: A B G R.
function packColour(r, g, b, a) {
  return ((a << 24) | (b << 16) | (g << 8) | r) >>> 0;
}

class Reader {
  constructor(buffer) {
    this.view = new DataView(buffer);
    this.at = 0;
  }
  u8() {
    return this.view.getUint8(this.at++);
  }
  u16() {
    const value = this.view.getUint16(this.at, true);
    this.at += 2;
    return value;
  }
  u32() {
    const value = this.view.getUint32(this.at, true);
    this.at += 4;
    return value;
  }
  bytes(count) {
    const slice = new Uint8Array(this.view.buffer, this.at, count);
    this.at += count;
    return slice;
  }
}

// The text page: cells as the program wrote them, drawn cell by cell.
class TextPicture {
  constructor(look) {
    this.look = look;
    this.width = COLUMNS * CELL_WIDTH;
    this.height = ROWS * CELL_HEIGHT;
    this.cells = new Uint8Array(COLUMNS * ROWS * 2);
    this.charactersOn = true;
    this.monochrome = false;
    this.cursor = null; // {row, column, first, last} while shown
  }

  // How an attribute shows: the colour adapters' foreground and background,
  // or the monochrome adapter's normal, bright, underlined, reverse and blank.
  colours(attribute) {
    const palette = this.look.palette;
    if (!this.monochrome) {
      return { foreground: palette[attribute & 15], background: palette[(attribute >> 4) & 7], underline: false };
    }
    const pattern = attribute & 0x77;
    if (pattern === 0x00) return { foreground: palette[0], background: palette[0], underline: false };
    if (pattern === 0x70) return { foreground: palette[0], background: palette[7], underline: false };
    return {
      foreground: attribute & 8 ? palette[15] : palette[7],
      background: palette[0],
      underline: (attribute & 7) === 1,
    };
  }

  drawCell(pixels, index) {
    const row = Math.floor(index / COLUMNS);
    const column = index % COLUMNS;
    const character = this.cells[index * 2];
    const attribute = this.cells[index * 2 + 1];
    const { foreground, background, underline } = this.colours(attribute);
    const hidden = (attribute & 0x80) !== 0 && !this.charactersOn;
    // The line-drawing codes repeat their eighth column into the ninth.
    const ninth = character >= 192 && character <= 223;
    const cursorHere = this.cursor && this.cursor.row === row && this.cursor.column === column;
    const cursorColour = this.monochrome
      ? this.look.palette[attribute & 8 ? 15 : 7]
      : this.look.palette[attribute & 15];
    let out = row * CELL_HEIGHT * this.width + column * CELL_WIDTH;
    for (let line = 0; line < CELL_HEIGHT; line++, out += this.width) {
      if (cursorHere && line >= this.cursor.first && line <= this.cursor.last) {
        pixels.fill(cursorColour, out, out + CELL_WIDTH);
        continue;
      }
      let bits = hidden ? 0 : this.look.font[character * CELL_HEIGHT + line];
      const underlined = !hidden && underline && line === CELL_HEIGHT - 1;
      if (underlined) bits = 0xff;
      for (let x = 0; x < 8; x++) pixels[out + x] = bits & (0x80 >> x) ? foreground : background;
      pixels[out + 8] = (ninth || underlined) && bits & 1 ? foreground : background;
    }
  }

  // Applies a text message; gives the first and last pixel rows it changed.
  apply(reader, pixels, key) {
    const flags = reader.u8();
    const cursorRow = reader.u8();
    const cursorColumn = reader.u8();
    const first = reader.u8();
    const last = reader.u8();
    const dirty = new Set();
    const charactersOn = (flags & 2) !== 0;
    this.monochrome = (flags & 8) !== 0;
    if (key) {
      for (let i = 0; i < COLUMNS * ROWS; i++) dirty.add(i);
    } else if (charactersOn !== this.charactersOn) {
      for (let i = 0; i < COLUMNS * ROWS; i++) if (this.cells[i * 2 + 1] & 0x80) dirty.add(i);
    }
    this.charactersOn = charactersOn;
    const cursor = flags & 4 ? { row: cursorRow, column: cursorColumn, first, last } : null;
    if (this.cursor) dirty.add(this.cursor.row * COLUMNS + this.cursor.column);
    if (cursor) dirty.add(cursor.row * COLUMNS + cursor.column);
    this.cursor = cursor;
    for (let runs = reader.u16(); runs > 0; runs--) {
      const start = reader.u16();
      const count = reader.u16();
      this.cells.set(reader.bytes(count * 2), start * 2);
      for (let i = start; i < start + count; i++) dirty.add(i);
    }
    let top = ROWS;
    let bottom = -1;
    for (const index of dirty) {
      this.drawCell(pixels, index);
      const row = Math.floor(index / COLUMNS);
      top = Math.min(top, row);
      bottom = Math.max(bottom, row);
    }
    return bottom < 0 ? null : { top: top * CELL_HEIGHT, bottom: (bottom + 1) * CELL_HEIGHT };
  }
}

// The framebuffer: one pixel per pixel, set bits white, the rest clear.
class GraphicsPicture {
  constructor(width, height, bytesPerRow, clear) {
    this.width = width;
    this.height = height;
    this.bytesPerRow = bytesPerRow;
    this.clear = clear;
  }

  drawRow(pixels, y, bytes) {
    let out = y * this.width;
    for (let x = 0; x < this.width; x++) {
      pixels[out + x] = bytes[x >> 3] & (0x80 >> (x & 7)) ? WHITE : this.clear;
    }
  }

  // Applies a graphics message; gives the first and last pixel rows it
  // changed. The rows a scroll moves out at the top are kept in
  // this.scrolledOut (null when it did not scroll), for a glide to show.
  apply(reader, pixels) {
    const scroll = reader.u16();
    let top = this.height;
    let bottom = -1;
    this.scrolledOut = null;
    if (scroll > 0) {
      this.scrolledOut = { rows: scroll, pixels: pixels.slice(0, scroll * this.width) };
      // The picture moves up; what comes in at the bottom is clear.
      pixels.copyWithin(0, scroll * this.width, this.height * this.width);
      pixels.fill(this.clear, (this.height - scroll) * this.width, this.height * this.width);
      top = 0;
      bottom = this.height;
    }
    for (let runs = reader.u16(); runs > 0; runs--) {
      const start = reader.u16();
      const count = reader.u16();
      for (let y = start; y < start + count; y++) this.drawRow(pixels, y, reader.bytes(this.bytesPerRow));
      top = Math.min(top, start);
      bottom = Math.max(bottom, start + count);
    }
    return bottom < 0 ? null : { top, bottom };
  }
}

function readHints(reader) {
  const flags = reader.u8();
  const stepRows = reader.u8();
  const step = reader.u32();
  const periodMs = reader.u32() / 1000;
  const sinceStepMs = reader.u32() / 1000;
  return {
    glide: (flags & 1) !== 0,
    stands: (flags & 2) !== 0,
    marker: (flags & 4) !== 0,
    stepRows,
    step,
    periodMs,
    sinceStepMs,
  };
}

// The picture on a canvas, kept in step with the program by its messages.
export class ScreenDrawing {
  // clear: the colour black is shown in (packed as ImageData stores it):
  // black itself, or nothing at all for a picture over something else.
  constructor(canvas, { clear = BLACK } = {}) {
    this.canvas = canvas;
    this.clear = clear >>> 0;
    this.context = canvas.getContext("2d");
    this.look = null;
    this.picture = null;
    this.image = null;
    this.pixels = null;
    this.kind = "none"; // "text" or "graphics" once a frame has come
    this.frames = 0;
    // Of the last graphics frame: its hints (null without), whether it was a
    // key frame, and the rows its step moved out ({rows, pixels, step}, or null).
    this.hints = null;
    this.keyFrame = false;
    this.dropped = null;
  }

  setLook(reader, length) {
    const font = reader.bytes(256 * CELL_HEIGHT).slice();
    const palette = [];
    for (let i = 0; i < 16; i++) {
      const colour = packColour(reader.u8(), reader.u8(), reader.u8(), reader.u8());
      palette.push(colour === BLACK ? this.clear : colour);
    }
    if (reader.at !== length) throw new Error("look message of the wrong length");
    this.look = { font, palette };
  }

  resize(width, height) {
    if (this.canvas.width !== width || this.canvas.height !== height || !this.image) {
      this.canvas.width = width;
      this.canvas.height = height;
      this.image = this.context.createImageData(width, height);
      this.pixels = new Uint32Array(this.image.data.buffer);
    }
    this.pixels.fill(this.clear);
  }

  // Applies one binary message; true when the picture changed.
  apply(buffer) {
    const reader = new Reader(buffer);
    const type = reader.u8();
    if (type === 0) {
      this.setLook(reader, buffer.byteLength);
      return false;
    }
    let dirty = null;
    if (type === 1 && this.look) {
      this.hints = null;
      this.dropped = null;
      const key = (reader.view.getUint8(1) & 1) !== 0;
      if (key || !(this.picture instanceof TextPicture)) {
        this.picture = new TextPicture(this.look);
        this.resize(this.picture.width, this.picture.height);
      }
      dirty = this.picture.apply(reader, this.pixels, key);
      this.kind = "text";
    } else if (type === 2) {
      const flags = reader.u8();
      const width = reader.u16();
      const height = reader.u16();
      const bytesPerRow = reader.u16();
      this.keyFrame = (flags & 1) !== 0 || !(this.picture instanceof GraphicsPicture);
      if (this.keyFrame) {
        this.picture = new GraphicsPicture(width, height, bytesPerRow, this.clear);
        this.resize(width, height);
      }
      dirty = this.picture.apply(reader, this.pixels);
      this.hints = flags & 2 ? readHints(reader) : null;
      const out = this.picture.scrolledOut;
      if (out) this.dropped = { ...out, step: this.hints ? this.hints.step : -1 };
      else if (this.keyFrame) this.dropped = null;
      this.kind = "graphics";
    } else {
      return false;
    }
    this.frames++;
    if (dirty) this.context.putImageData(this.image, 0, 0, 0, dirty.top, this.image.width, dirty.bottom - dirty.top);
    return true;
  }
}
