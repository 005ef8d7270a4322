// What a browser with a window needs on a machine without a screen or a sound card: an Xvfb
// display and a PulseAudio server with one null sink, each the run's own, stopped with it.
"use strict";

const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Xvfb picks a free display number itself and writes it to the pipe it is given.
function startDisplay() {
  return new Promise((resolve, reject) => {
    const server = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1920x1200x24", "-nolisten",
      "tcp"], { stdio: ["ignore", "ignore", "pipe", "pipe"] });
    let said = "", stderr = "";
    const timer = setTimeout(() => fail(new Error("Xvfb gave no display in 10 s")), 10000);
    const fail = (error) => {
      clearTimeout(timer);
      server.kill();
      reject(new Error(`${error.message}\n${stderr}`));
    };
    server.on("error", fail);
    server.on("exit", (code) => fail(new Error(`Xvfb ended (${code})`)));
    server.stderr.on("data", (data) => { stderr += data; });
    server.stdio[3].on("data", (data) => {
      said += data;
      if (!said.includes("\n")) return;
      clearTimeout(timer);
      server.removeAllListeners("exit");
      resolve({ display: `:${said.trim()}`, stop: () => server.kill() });
    });
  });
}

// A sound server whose only output is a null sink, reached through a socket in its own folder.
async function startSound() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "makeover-sound-"));
  const socket = path.join(folder, "native");
  const server = spawn("pulseaudio", ["-n", "--daemonize=no", "--exit-idle-time=-1",
    "--use-pid-file=false", "--disable-shm", "--load=module-null-sink sink_name=makeover",
    `--load=module-native-protocol-unix socket=${socket} auth-anonymous=1`], {
    stdio: ["ignore", "ignore", "pipe"],
    env: { ...process.env, HOME: folder, XDG_RUNTIME_DIR: folder, XDG_CONFIG_HOME: folder },
  });
  let stderr = "";
  server.stderr.on("data", (data) => { stderr += data; });
  let ended = null;
  server.on("exit", (code) => { ended = code; });
  server.on("error", (error) => { ended = error.message; });
  for (let waited = 0; !fs.existsSync(socket); waited += 50) {
    if (ended !== null || waited > 10000) {
      server.kill();
      fs.rmSync(folder, { recursive: true, force: true });
      throw new Error(`pulseaudio gave no socket (${ended})\n${stderr}`);
    }
    await sleep(50);
  }
  return {
    server: `unix:${socket}`,
    stop: () => {
      server.kill();
      fs.rmSync(folder, { recursive: true, force: true });
    },
  };
}

module.exports = { startDisplay, startSound };
