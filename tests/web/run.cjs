// Runs one browser test file in one engine, as ctest calls it: node run.cjs ENGINE FILE.
// Firefox and WebKit draw in a window, so they get an Xvfb display of their own, and every engine
// a sound server with a null sink; both are stopped when the file is done. A file that says it is
// not for this engine ends with 77, which ctest shows as skipped.
"use strict";

const { spawn } = require("node:child_process");
const { startDisplay, startSound } = require("./display.cjs");

async function main() {
  const [engine, file] = process.argv.slice(2);
  const env = { ...process.env, MAKEOVER_ENGINE: engine };
  // Chromium's shots of the page where they always were, the others' beside them in their own.
  if (env.MAKEOVER_WEB_PICTURES && engine !== "chromium") {
    env.MAKEOVER_WEB_PICTURES = `${env.MAKEOVER_WEB_PICTURES}/${engine}`;
  }
  const stops = [];
  try {
    if (engine !== "chromium") {
      const display = await startDisplay();
      stops.push(display.stop);
      env.DISPLAY = display.display;
    }
    const sound = await startSound();
    stops.push(sound.stop);
    env.PULSE_SERVER = sound.server;
  } catch (error) {
    stops.forEach((stop) => stop());
    console.error(`cannot start the browser's display or sound: ${error.message}`);
    return 1;
  }
  const started = Date.now();
  const code = await new Promise((resolve) => {
    const child = spawn(process.execPath, [file], { env, stdio: "inherit" });
    child.on("exit", (status, signal) => resolve(signal ? 1 : status));
    // Stopped from outside (ctest's time-out): the file, its display and its sound go too.
    for (const signal of ["SIGTERM", "SIGINT"]) {
      process.on(signal, () => {
        child.kill("SIGKILL");
        stops.forEach((stop) => stop());
        process.exit(1);
      });
    }
  });
  stops.forEach((stop) => stop());
  console.log(`# ${engine}: ${((Date.now() - started) / 1000).toFixed(1)} s`);
  return code;
}

main().then((code) => process.exit(code));
