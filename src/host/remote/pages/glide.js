// The glide of the rolling display, frame by frame: between two scroll
// steps the picture is shown lower by the part of the step still to come,
// in whole screen pixels, so that it moves a little at every animation
// frame instead of a whole step at every band. The program tells each frame
// where it is in its step (the hints of screen_drawing.js); this places
// the step on the page's own clock and interpolates, as the window does.
export class Glide {
  constructor() {
    this.reset();
  }

  // Nothing to glide: a text mode, a viewer told not to, a new mode.
  reset() {
    this.hints = null;
    this.step = null;
    this.stepAtMs = 0;
    this.shownPx = Infinity; // the shift shown earlier in this step: never back
  }

  // A graphics frame's hints, arrived at nowMs; keyFrame when it began the picture anew.
  note(hints, nowMs, keyFrame) {
    if (!hints || !hints.glide) return this.reset();
    const stepAtMs = nowMs - hints.sinceStepMs;
    if (keyFrame || hints.step !== this.step) {
      this.step = hints.step;
      this.stepAtMs = stepAtMs;
      this.shownPx = Infinity;
    } else {
      // The frame that came soonest after the step places it best.
      this.stepAtMs = Math.min(this.stepAtMs, stepAtMs);
    }
    this.hints = hints;
  }

  // Whether the picture may still move before the next frame comes.
  moving(nowMs) {
    const hints = this.hints;
    return !!hints && !hints.stands && hints.stepRows > 0 && nowMs - this.stepAtMs < hints.periodMs;
  }

  // The shift to show at nowMs, in screen pixels in the framebuffer's own
  // orientation: 0 to the step's whole pixels, 0 whenever the display stands.
  shiftAt(nowMs, pixelsPerRow) {
    if (!this.moving(nowMs) || !(pixelsPerRow > 0)) return 0;
    const hints = this.hints;
    const stepPx = hints.stepRows * pixelsPerRow;
    const due = 1 - Math.max(nowMs - this.stepAtMs, 0) / hints.periodMs;
    const shift = Math.floor(stepPx * due + 0.5);
    this.shownPx = Math.max(0, Math.min(shift, Math.floor(stepPx), this.shownPx));
    return this.shownPx;
  }
}
