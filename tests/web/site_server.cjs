// The built site served by the project's own server, web/serve.py, as `scripts/web.sh serve`
// runs it: its compressed copies, caching and security headers, on a free local port.
"use strict";

const { spawn } = require("node:child_process");
const net = require("node:net");
const path = require("node:path");

const SERVE = path.join(__dirname, "..", "..", "web", "serve.py");

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// web/serve.py on `root`, resolved once it says it listens: stop() ends it, served() gives the
// request lines it has logged so far.
function serve(root, port) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [SERVE, root, "127.0.0.1", String(port)],
      { stdio: ["ignore", "pipe", "pipe"] });
    let said = "";
    let logged = "";
    server.stdout.on("data", (chunk) => {
      said += chunk;
      if (said.includes("web: serving")) {
        resolve({
          url: `http://127.0.0.1:${port}/`,
          served: () => logged.split("\n").filter((line) => line),
          stop: () => new Promise((done) => {
            if (server.exitCode !== null || server.signalCode !== null) return done();
            server.once("exit", done);
            server.kill();
          }),
        });
      }
    });
    server.stderr.on("data", (chunk) => {
      said += chunk;
      logged += chunk;
    });
    server.once("exit", (code) => reject(new Error(`serve.py ended (${code}): ${said}`)));
  });
}

module.exports = { freePort, serve };
