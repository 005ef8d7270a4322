#!/usr/bin/env python3
"""Serves the built site: serve.py SITE_DIR HOST PORT (scripts/web.sh serve runs it)."""
import functools
import http.server
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    # The types a browser insists on (modules as JavaScript, the program as WebAssembly), whatever
    # this machine's own table says.
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".html": "text/html; charset=utf-8",
        ".js": "text/javascript; charset=utf-8",
        ".css": "text/css; charset=utf-8",
        ".json": "application/json",
        ".wasm": "application/wasm",
    }

    def end_headers(self):
        # A rebuilt site is seen at the next load; site.json's version keeps the big files apart.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    site, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    handler = functools.partial(SiteHandler, directory=site)
    with http.server.ThreadingHTTPServer((host, port), handler) as server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
