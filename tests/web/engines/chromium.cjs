// Debian's chromium through playwright-core, headless on software WebGL: the engine the browser
// tests were first written for, so its pages are playwright's own and can do everything.
"use strict";

const { chromium } = require("playwright-core");

const CHROMIUM = process.env.MAKEOVER_CHROMIUM || "/usr/bin/chromium";

// The flags that keep a headless chromium off the network (the machine has none) and on a
// software GL that offers WebGL 1.
function chromiumArgs() {
  const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return args;
}

// A browser on a fresh profile of its own (playwright makes it in a temporary folder and removes
// it when the browser closes); newContext(device) gives a context with its own storage.
const launch = () =>
  chromium.launch({ executablePath: CHROMIUM, headless: true, args: chromiumArgs() });

module.exports = { name: "chromium", launch, lacks: {}, chromiumArgs };
