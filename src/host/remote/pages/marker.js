// The reading marker: a small solid triangle at the left edge of the
// picture, at its vertical centre, pointing in; mirrored it stands at the
// right edge pointing left, and flipped it turns upside down with the
// picture. The same pixels as the window's, at the view's own resolution.

// Rows of the marker in a picture of width x height pixels: {y, x0, x1}
// for the pixels x0 <= x < x1 whose centres lie in the triangle.
export function markerSpans(width, height, mirror, flip) {
  const spans = [];
  if (width <= 0 || height <= 0) return spans;
  // Half its height a fortieth of the picture's, at least two pixels; half
  // as wide again as that.
  const halfHeight = Math.min(Math.max(2, height / 40), height / 2);
  const centreY = height / 2;
  const markerWidth = Math.min(1.5 * halfHeight, width);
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
