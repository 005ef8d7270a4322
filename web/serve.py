#!/usr/bin/env python3
"""Serves the built site: serve.py SITE_DIR HOST PORT (scripts/web.sh serve runs it).

Each file goes out as its smallest copy the browser accepts (NAME.br, NAME.gz beside it), with
the caching, type and security headers of delivery.py. PORT is decimal digits, 1 to 65535."""
import errno
import functools
import http.server
import json
import os
import re
import subprocess
import sys
import urllib.parse
from http import HTTPStatus

import delivery


def site_version(root):
    """The version site.json gives the build being served; None when it cannot be read."""
    try:
        with open(os.path.join(root, "site.json"), "rb") as f:
            version = json.load(f).get("version")
    except (OSError, ValueError, AttributeError):
        return None
    return version if isinstance(version, str) else None


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    # The server's name without the version of the language under it.
    server_version = "makeover"
    # Keeps a connection open for the page's next file: every answer says its length.
    protocol_version = "HTTP/1.1"
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **delivery.TYPES}

    def version_string(self):
        return self.server_version

    def send_response(self, code, message=None):
        self.answered = True
        super().send_response(code, message)

    def end_headers(self):
        for name, value in delivery.EVERY_ANSWER:
            self.send_header(name, value)
        if not getattr(self, "cache_control_sent", False):
            self.send_header("Cache-Control", delivery.ASK_AGAIN)
        super().end_headers()

    def send_cache_control(self, value):
        self.cache_control_sent = True
        self.send_header("Cache-Control", value)

    # Every request gets an answer: one that cannot be served is a 400 or a 500 with a log line,
    # never a dropped connection.
    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def answer(self, send_body):
        self.answered = False
        try:
            f = self.send_head()
            if f:
                try:
                    if send_body:
                        self.copyfile(f, self.wfile)
                finally:
                    f.close()
        except (BrokenPipeError, ConnectionResetError):
            pass
        except Exception as error:  # noqa: BLE001 - the one place every request's fault ends
            self.log_error("could not serve %r: %s", self.path, error)
            self.close_connection = True
            if not self.answered:
                self.send_error(HTTPStatus.INTERNAL_SERVER_ERROR)

    def send_head(self):
        parts = urllib.parse.urlsplit(self.path)
        name = urllib.parse.unquote(parts.path)
        if "\x00" in name:
            self.send_error(HTTPStatus.BAD_REQUEST, "A path cannot hold a NUL")
            return None
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, "index.html")
            if not parts.path.endswith("/") or not os.path.isfile(index):
                # The redirect to the folder's address, or its listing.
                return super().send_head()
            path = index
        if path.endswith("/") or not os.path.isfile(path):
            self.send_error(HTTPStatus.NOT_FOUND, "File not found")
            return None
        return self.send_file(path, parts.query)

    def send_file(self, path, query):
        coding, chosen = delivery.pick_copy(path, self.headers.get("Accept-Encoding"))
        try:
            f = open(chosen, "rb")
        except OSError:
            self.send_error(HTTPStatus.NOT_FOUND, "File not found")
            return None
        try:
            stat = os.fstat(f.fileno())
            versions = urllib.parse.parse_qs(query).get("v")
            root = self.directory
            tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}{"-" + coding if coding else ""}"'
            cache = delivery.cache_control(os.path.basename(path), versions[0] if versions else None,
                                           site_version(root))
            unchanged = self.headers.get("If-None-Match")
            status = HTTPStatus.OK
            if unchanged and tag in [t.strip() for t in unchanged.split(",")]:
                status = HTTPStatus.NOT_MODIFIED
            self.send_response(status)
            self.send_header("Content-Type", delivery.content_type(path))
            if coding:
                self.send_header("Content-Encoding", coding)
            if coding or delivery.has_copies(path):
                self.send_header("Vary", "Accept-Encoding")
            self.send_header("ETag", tag)
            self.send_cache_control(cache)
            if status == HTTPStatus.NOT_MODIFIED:
                self.end_headers()
                f.close()
                return None
            self.send_header("Content-Length", str(stat.st_size))
            self.end_headers()
            return f
        except BaseException:
            f.close()
            raise


def parse_port(text):
    """The port as decimal digits (leading zeros allowed: 08080 is 8080), or None."""
    if not re.fullmatch(r"[0-9]+", text, re.ASCII):
        return None
    port = int(text, 10)
    return port if 1 <= port <= 65535 else None


def lan_addresses():
    try:
        out = subprocess.run(["hostname", "-I"], capture_output=True, text=True, timeout=5).stdout
    except (OSError, subprocess.SubprocessError):
        return []
    return [a for a in out.split() if ":" not in a]


def announce(site, host, port):
    if host == "0.0.0.0":
        print(f"web: serving {site} on every interface of this machine, port {port}:")
        print(f"     anyone on the same network can open it. On this machine: http://127.0.0.1:{port}/")
        for address in lan_addresses():
            print(f"     from a phone or tablet: http://{address}:{port}/")
    else:
        print(f"web: serving {site} at http://{host}:{port}/ (this machine only; --lan for a phone)")
    print("     Ctrl-C stops it.", flush=True)


def cannot_listen(host, port, error):
    if error.errno == errno.EADDRINUSE:
        return f"web: port {port} is in use on {host} (another server?); choose another port"
    if error.errno == errno.EACCES:
        return f"web: this user may not listen on port {port}; choose one from 1024 up"
    return f"web: cannot listen on {host} port {port}: {error.strerror or error}"


class SiteServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that goes away mid-answer is no fault of the site's.
        error = sys.exc_info()[1]
        if not isinstance(error, (BrokenPipeError, ConnectionResetError, TimeoutError)):
            print(f"web: a request from {client_address[0]} failed: {error}", file=sys.stderr)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    site, host, port_text = sys.argv[1], sys.argv[2], sys.argv[3]
    port = parse_port(port_text)
    if port is None:
        print(f"web: the port is a number from 1 to 65535, not '{port_text}'", file=sys.stderr)
        sys.exit(2)
    handler = functools.partial(SiteHandler, directory=site)
    try:
        server = SiteServer((host, port), handler)
    except OSError as error:
        print(cannot_listen(host, port, error), file=sys.stderr)
        sys.exit(1)
    announce(site, host, port)
    with server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
