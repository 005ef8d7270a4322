// Where the canvas goes: portrait, the largest box that fits the window at an aspect between a
// tall phone's (9:19.5) and 3:4, centred, drawn at the device's own pixels.

export const TALLEST = 9 / 19.5; // width / height
export const WIDEST = 3 / 4;
// Past this a GL surface may not be had at all; no screen needs more to look sharp.
const LONGEST_SIDE = 4096; // pixels

const windowSize = () => [window.innerWidth, window.innerHeight];

// The largest box of this aspect (width / height) inside `size`.
export function fitBox(aspect, [width, height]) {
  return width / height > aspect ? [height * aspect, height] : [width, width / aspect];
}

// The shape of the game's screen, chosen once: its scenes lay themselves out for the screen they
// start on, as they do on a phone whose screen never changes shape.
export function launchAspect() {
  const [width, height] = windowSize();
  return Math.min(WIDEST, Math.max(TALLEST, width / height));
}

// The surface in device pixels. A phone or tablet may turn: the surface is made for the larger
// of the two boxes, so the picture stays sharp either way up.
export function surfacePixels(aspect) {
  const ratio = window.devicePixelRatio || 1;
  let [width, height] = fitBox(aspect, windowSize());
  if (window.matchMedia && window.matchMedia("(pointer: coarse)").matches) {
    const [turnedWidth, turnedHeight] = fitBox(aspect, windowSize().reverse());
    if (turnedHeight > height) [width, height] = [turnedWidth, turnedHeight];
  }
  const scale = Math.min(ratio, LONGEST_SIDE / Math.max(width, height));
  return [Math.max(1, Math.round(width * scale)), Math.max(1, Math.round(height * scale))];
}

// Places the canvas, in CSS pixels, as the largest box of `aspect` in the window, centred. Touch
// points are read against the canvas's box when they happen, so they land where they are shown.
export function fitCanvas(canvas, aspect) {
  const [windowWidth, windowHeight] = windowSize();
  const [width, height] = fitBox(aspect, [windowWidth, windowHeight]);
  Object.assign(canvas.style, {
    width: `${width}px`,
    height: `${height}px`,
    left: `${(windowWidth - width) / 2}px`,
    top: `${(windowHeight - height) / 2}px`,
  });
}
