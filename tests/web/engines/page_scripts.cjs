// Scripts the test server puts before a page's own, for an engine whose driver cannot add them
// itself (WebKit's plain WebDriver): a browser session named by its cookie gets its scripts as
// one classic script first in <head>, fetched from the same origin.
"use strict";

const crypto = require("node:crypto");

const COOKIE = "makeover-test";
const PREFIX = "/__makeover-test/";
const sessions = new Map(); // id -> [source, ...]

// A new session's id and the list its scripts go into (each source a whole statement).
function register() {
  const id = crypto.randomUUID();
  const scripts = [];
  sessions.set(id, scripts);
  return { id, cookie: COOKIE, scripts, forget: () => sessions.delete(id) };
}

function sessionOf(request) {
  const cookie = (request.headers.cookie || "").split(/;\s*/).find((c) => c.startsWith(`${COOKIE}=`));
  return cookie ? cookie.slice(COOKIE.length + 1) : null;
}

// Answers the request for a session's scripts; false for every other request.
function testScripts(request, response) {
  const { pathname } = new URL(request.url, "http://x");
  if (!pathname.startsWith(PREFIX)) return false;
  const scripts = sessions.get(pathname.slice(PREFIX.length).replace(/\.js$/, ""));
  if (!scripts) {
    response.writeHead(pathname === `${PREFIX}blank` ? 200 : 404, { "content-type": "text/html" })
      .end("");
    return true;
  }
  response.writeHead(200, { "content-type": "text/javascript; charset=utf-8",
    "cache-control": "no-store" });
  response.end(scripts.join("\n"));
  return true;
}

// The page with its session's script first in <head>, or as it was.
testScripts.inject = (request, html) => {
  const id = sessionOf(request);
  if (!id || !sessions.has(id)) return html;
  return html.replace(/<head[^>]*>/i, (head) => `${head}<script src="${PREFIX}${id}.js"></script>`);
};

module.exports = { register, testScripts, BLANK: `${PREFIX}blank` };
