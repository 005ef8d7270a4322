// Where the canvas goes: portrait, the largest box that fits the window at an aspect between a
// tall phone's (9:19.5) and 3:4, centred, drawn at the device's own pixels. A phone is played
// upright: its game takes the screen's upright shape however the page started, and while it is
// held sideways a picture asks for it to be turned back.

export const TALLEST = 9 / 19.5; // width / height
export const WIDEST = 3 / 4;
// Past this a GL surface may not be had at all; no screen needs more to look sharp.
const LONGEST_SIDE = 4096; // pixels
// A touch screen whose shorter side is under this (CSS pixels) is a phone's; a tablet's is wider.
const PHONE_SIDE = 600;

const windowSize = () => [window.innerWidth, window.innerHeight];
const touchScreen = () => !!(window.matchMedia && window.matchMedia("(pointer: coarse)").matches);

export function isPhone() {
  return touchScreen() && Math.min(screen.width, screen.height) < PHONE_SIDE;
}

// A phone held on its side, which the game is not played on.
export function isSideways() {
  return isPhone() && window.innerWidth > window.innerHeight;
}

// The largest box of this aspect (width / height) inside `size`.
export function fitBox(aspect, [width, height]) {
  return width / height > aspect ? [height * aspect, height] : [width, width / aspect];
}

// What the game is laid out for: the window, or for a phone held sideways its screen upright.
function uprightSize() {
  if (!isSideways()) return windowSize();
  return [Math.min(screen.width, screen.height), Math.max(screen.width, screen.height)];
}

// The shape of the game's screen, chosen once: its scenes lay themselves out for the screen they
// start on, as they do on a phone whose screen never changes shape.
export function launchAspect() {
  const [width, height] = uprightSize();
  return Math.min(WIDEST, Math.max(TALLEST, width / height));
}

// The surface in device pixels. A phone is drawn for its upright box. A tablet may turn: its
// surface is made for the larger of the two boxes, so the picture stays sharp either way up.
export function surfacePixels(aspect) {
  const ratio = window.devicePixelRatio || 1;
  let [width, height] = fitBox(aspect, uprightSize());
  if (touchScreen() && !isPhone()) {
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

// ---- a phone held sideways: a picture of a phone turning upright, with no words, over the page

const SVG = "http://www.w3.org/2000/svg";

function svgElement(name, attributes, children = []) {
  const element = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
  for (const child of children) element.appendChild(child);
  return element;
}

function turnPicture() {
  const cover = document.createElement("div");
  cover.id = "turn-upright";
  cover.hidden = true;
  // For a grown-up's screen reader; the child sees the phone turn.
  cover.setAttribute("role", "img");
  cover.setAttribute("aria-label", "turn the phone upright to play");
  const phone = svgElement("g", { class: "phone" }, [
    svgElement("rect", { x: 70, y: 30, width: 60, height: 110, rx: 12, class: "body" }),
    svgElement("rect", { x: 77, y: 44, width: 46, height: 80, rx: 3, class: "screen" }),
    svgElement("circle", { cx: 100, cy: 132, r: 4, class: "button" }),
  ]);
  const arrow = svgElement("g", { class: "arrow" }, [
    svgElement("path", { d: "M 40 120 A 70 70 0 0 1 62 38" }),
    svgElement("path", { d: "M 50 42 L 64 36 L 66 52" }),
  ]);
  cover.appendChild(svgElement("svg", { viewBox: "0 0 200 170", "aria-hidden": "true" },
    [arrow, phone]));
  document.body.appendChild(cover);
  return cover;
}

// Shows the picture while a phone is held sideways and tells `onTurn(sideways)` at once and at
// every change after; returns a function that stops following.
export function followTurns(onTurn) {
  const cover = document.getElementById("turn-upright") || turnPicture();
  let sideways = null;
  const check = () => {
    const now = isSideways();
    if (now === sideways) return;
    sideways = now;
    cover.hidden = !now;
    onTurn(now);
  };
  window.addEventListener("resize", check);
  window.addEventListener("orientationchange", check);
  check();
  return () => {
    window.removeEventListener("resize", check);
    window.removeEventListener("orientationchange", check);
    cover.hidden = true;
  };
}
