// The reading marker: a small solid triangle beside the picture's left
// edge, at its vertical centre, pointing in; mirrored it stands at the
// right edge pointing left, and flipped it turns upside down with the
// picture. The same pixels as the window's, at the view's own resolution.

// Half its height a fortieth of the picture's, at least two pixels; half
// as wide again as that.
function markerShape(width, height) {
  const halfHeight = Math.min(Math.max(2, height / 40), height / 2);
  return { halfHeight, width: Math.min(1.5 * halfHeight, width) };
}

// The marker never covers a letter. Hercules's framebuffer is 720 wide and
// its 32 letters start at x 18, so the widest glyph ends at 658 and the
// columns after it stay black: the marker stands there, pointing left.
// Elsewhere it has a strip of its own beside the picture: its width and a
// column to spare.
const HERCULES_WIDTH = 720;
const HERCULES_FREE_RIGHT = 61;

export function markerStripWidth(pictureHeight) {
  return Math.ceil(markerShape(Infinity, pictureHeight).width) + 1;
}

// Whether a picture of this size shows the marker in its own free columns.
export function markerInFreeColumns(framebufferWidth, pictureWidth, pictureHeight) {
  return (
    framebufferWidth === HERCULES_WIDTH &&
    (HERCULES_FREE_RIGHT * pictureWidth) / HERCULES_WIDTH >= markerStripWidth(pictureHeight)
  );
}

// Rows of the marker in a picture of width x height pixels: {y, x0, x1}
// for the pixels x0 <= x < x1 whose centres lie in the triangle.
export function markerSpans(width, height, mirror, flip) {
  const spans = [];
  if (width <= 0 || height <= 0) return spans;
  const { halfHeight, width: markerWidth } = markerShape(width, height);
  const centreY = height / 2;
  const first = Math.max(0, Math.floor(centreY - halfHeight));
  const last = Math.min(height, Math.ceil(centreY + halfHeight));
  for (let y = first; y < last; y++) {
    const distance = Math.abs(y + 0.5 - centreY);
    if (distance >= halfHeight) continue;
    const rowWidth = markerWidth * (1 - distance / halfHeight);
    const x1 = Math.min(width, Math.ceil(rowWidth - 0.5));
    if (x1 <= 0) continue;
    spans.push(mirror ? { y, x0: width - x1, x1: width } : { y, x0: 0, x1 });
  }
  if (flip) {
    for (const span of spans) span.y = height - 1 - span.y;
    spans.reverse();
  }
  return spans;
}

// Amber: it stands out from the white strokes it may touch.
export const MARKER_COLOUR = "#ffbf00";

// Draws the marker onto a canvas of the picture's size, cleared first.
export function drawMarker(canvas, mirror, flip) {
  const context = canvas.getContext("2d");
  context.clearRect(0, 0, canvas.width, canvas.height);
  context.fillStyle = MARKER_COLOUR;
  for (const span of markerSpans(canvas.width, canvas.height, mirror, flip)) {
    context.fillRect(span.x0, span.y, span.x1 - span.x0, 1);
  }
}
