#!/usr/bin/env python3
"""The site's server, web/serve.py, as scripts/web.sh serve runs it: the copy it sends for each
Accept-Encoding, the caching and security headers, an answer to every request, and its ports."""
import gzip
import http.client
import json
import os
import select
import socket
import subprocess
import sys
import tempfile
import time
import unittest

SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SERVE = os.path.join(SOURCE, "web", "serve.py")
WEB_SH = os.path.join(SOURCE, "scripts", "web.sh")
sys.path.insert(0, os.path.join(SOURCE, "web"))
import delivery  # noqa: E402

VERSION = "0123456789abcdef"
PROGRAM = b"(module) " * 4000


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start(command, cwd=None):
    """Starts a server and waits for it to say it listens; retries a port taken meanwhile."""
    for _ in range(5):
        port = free_port()
        process = subprocess.Popen(command(port), cwd=cwd, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True)
        ready, _, _ = select.select([process.stdout], [], [], 10)
        line = process.stdout.readline() if ready else ""
        if line.startswith("web: serving"):
            return process, port, line
        process.kill()
        _, err = process.communicate()
        if "in use" not in err:
            raise AssertionError(f"the server did not start: {line!r} {err!r}")
    raise AssertionError("no free port")


def stop(process):
    process.kill()
    process.communicate()


class SiteFixture(unittest.TestCase):
    """A small site: the program with its .br and .gz copies, the page, the list, a picture."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        root = cls.root = cls.folder.name
        files = {
            "index.html": b"<!doctype html><title>t</title>" * 20,
            "site.json": json.dumps({"version": VERSION}).encode(),
            "game.wasm": PROGRAM,
            "game.wasm.gz": gzip.compress(PROGRAM),
            "face.png": b"\x89PNG not really",
            "app.0123abcd.js": b"// hashed",
            "secret.txt": b"outside",
            "kept/one.txt": b"1",
        }
        os.mkdir(os.path.join(root, "site"))
        os.mkdir(os.path.join(root, "site", "kept"))
        for name, data in files.items():
            where = root if name == "secret.txt" else os.path.join(root, "site")
            with open(os.path.join(where, name), "wb") as f:
                f.write(data)
        # A brotli copy the test can tell from the others by its bytes; its time is the file's.
        cls.br = b"pretend brotli"
        program = os.path.join(root, "site", "game.wasm")
        with open(program + ".br", "wb") as f:
            f.write(cls.br)
        stat = os.stat(program)
        for suffix in (".br", ".gz"):
            os.utime(program + suffix, ns=(stat.st_atime_ns, stat.st_mtime_ns))
        cls.site = os.path.join(root, "site")
        cls.server, cls.port, _ = start(lambda port: [sys.executable, SERVE, cls.site, "127.0.0.1",
                                                      str(port)])

    @classmethod
    def tearDownClass(cls):
        stop(cls.server)
        cls.folder.cleanup()

    def request(self, path, method="GET", headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            connection.putrequest(method, path, skip_accept_encoding=True)
            for name, value in (headers or {}).items():
                connection.putheader(name, value)
            connection.endheaders()
            response = connection.getresponse()
            return response, response.read()
        finally:
            connection.close()


class EncodingTest(SiteFixture):
    def test_the_best_copy_the_request_accepts(self):
        cases = [  # Accept-Encoding, the coding sent (None: the file itself)
            ("br, gzip", "br"),
            ("gzip, deflate, br, zstd", "br"),
            ("gzip", "gzip"),
            ("gzip;q=1, br;q=0.5", "gzip"),
            ("br;q=0, gzip", "gzip"),
            ("*", "br"),
            ("identity", None),
            ("br;q=0, gzip;q=0", None),
            (None, None),
        ]
        for accept, coding in cases:
            with self.subTest(accept=accept):
                headers = {"Accept-Encoding": accept} if accept is not None else {}
                response, body = self.request("/game.wasm", headers=headers)
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Encoding"), coding)
                self.assertEqual(response.getheader("Content-Type"), "application/wasm")
                self.assertEqual(response.getheader("Vary"), "Accept-Encoding")
                self.assertEqual(int(response.getheader("Content-Length")), len(body))
                expected = {"br": self.br, "gzip": gzip.compress(PROGRAM), None: PROGRAM}[coding]
                if coding == "gzip":
                    body, expected = gzip.decompress(body), PROGRAM
                self.assertEqual(body, expected)

    def test_a_head_request_gets_the_same_headers_and_no_body(self):
        got, body = self.request("/game.wasm", "HEAD", {"Accept-Encoding": "gzip"})
        self.assertEqual(body, b"")
        self.assertEqual(got.getheader("Content-Encoding"), "gzip")
        self.assertEqual(int(got.getheader("Content-Length")),
                         os.path.getsize(os.path.join(self.site, "game.wasm.gz")))

    def test_a_file_without_copies_goes_as_it_is(self):
        response, body = self.request("/face.png", headers={"Accept-Encoding": "br, gzip"})
        self.assertEqual(response.getheader("Content-Encoding"), None)
        self.assertEqual(response.getheader("Vary"), None)
        self.assertEqual(response.getheader("Content-Type"), "image/png")
        self.assertEqual(body, b"\x89PNG not really")

    def test_a_copy_older_than_its_file_is_not_sent(self):
        path = os.path.join(self.site, "face.png")
        with open(path + ".br", "wb") as f:
            f.write(b"made from other bytes")
        os.utime(path + ".br", (time.time() - 60, time.time() - 60))
        try:
            response, body = self.request("/face.png", headers={"Accept-Encoding": "br"})
        finally:
            os.remove(path + ".br")
        self.assertEqual(response.getheader("Content-Encoding"), None)
        self.assertEqual(body, b"\x89PNG not really")

    def test_an_unchanged_file_is_revalidated_without_its_bytes(self):
        first, _ = self.request("/game.wasm", headers={"Accept-Encoding": "br"})
        again, body = self.request("/game.wasm", headers={
            "Accept-Encoding": "br", "If-None-Match": first.getheader("ETag")})
        self.assertEqual(again.status, 304)
        self.assertEqual(body, b"")
        # The gzip copy is another representation: the brotli copy's tag does not stand for it.
        other, _ = self.request("/game.wasm", headers={
            "Accept-Encoding": "gzip", "If-None-Match": first.getheader("ETag")})
        self.assertEqual(other.status, 200)


class HeaderTest(SiteFixture):
    def test_versioned_files_are_kept_a_year_and_the_rest_asked_again(self):
        cases = [
            (f"/game.wasm?v={VERSION}", delivery.KEEP_FOR_GOOD),
            ("/app.0123abcd.js", delivery.KEEP_FOR_GOOD),
            ("/game.wasm?v=another-build", "no-cache"),
            ("/game.wasm", "no-cache"),
            ("/", "no-cache"),
            (f"/index.html?v={VERSION}0", "no-cache"),
            ("/site.json", "no-cache"),
        ]
        for path, cache in cases:
            with self.subTest(path=path):
                response, _ = self.request(path)
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Cache-Control"), cache)

    def test_every_answer_carries_the_security_headers(self):
        for path in ["/", "/game.wasm", "/missing.js", "/index.html%00.png", "/kept/"]:
            with self.subTest(path=path):
                response, _ = self.request(path)
                self.assertEqual(response.getheader("X-Content-Type-Options"), "nosniff")
                policy = response.getheader("Content-Security-Policy")
                self.assertIn("frame-ancestors 'self'", policy)
                self.assertIn("'wasm-unsafe-eval'", policy)
                self.assertEqual(response.getheader("Server"), "makeover")

    def test_every_request_is_answered(self):
        cases = [  # path, status
            ("/index.html%00.png", 400),
            ("/%00", 400),
            ("/missing.js", 404),
            ("/../secret.txt", 404),
            ("/%2e%2e/secret.txt", 404),
            ("/kept", 301),
            ("/kept/", 200),  # a folder without a page is listed, as before
            ("/index.html", 200),
        ]
        for path, status in cases:
            with self.subTest(path=path):
                response, body = self.request(path)
                self.assertEqual(response.status, status)
                self.assertNotIn(b"outside", body)
        self.assertIsNone(self.server.poll(), "the server stopped")


class PortTest(unittest.TestCase):
    def run_serve(self, *args, site=None, timeout=10):
        return subprocess.run([sys.executable, SERVE, site or tempfile.gettempdir(), "127.0.0.1",
                               *args], capture_output=True, text=True, timeout=timeout)

    def test_ports_are_decimal_digits_from_1_to_65535(self):
        refused = ["0", "65536", "0065536", "99999999999999999999", "-1", "+80", "8080.0", "0x50",
                   "8o", "", " 80", "\u0661\u0662"]
        for port in refused:
            with self.subTest(port=port):
                for run in (lambda p: self.run_serve(p),
                            lambda p: subprocess.run(["bash", WEB_SH, "serve", p],
                                                     capture_output=True, text=True, timeout=10)):
                    done = run(port)
                    self.assertEqual(done.returncode, 2, done.stderr)
                    self.assertEqual(done.stdout, "")
                    self.assertEqual(len(done.stderr.strip().splitlines()), 1, done.stderr)
                    self.assertNotIn("Traceback", done.stderr)

    def test_a_leading_zero_is_still_decimal(self):
        if not os.path.isfile(os.path.join(SOURCE, "build", "web", "site", "index.html")):
            self.fail("no site in build/web/site: the web_prepare test builds it")
        server, port, line = start(lambda port: ["bash", WEB_SH, "serve", f"0{port}"])
        stop(server)
        self.assertIn(f"http://127.0.0.1:{port}/", line)

    def test_a_port_in_use_is_one_plain_line(self):
        with socket.socket() as taken:
            taken.bind(("127.0.0.1", 0))
            taken.listen()
            port = str(taken.getsockname()[1])
            done = self.run_serve(port)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stdout, "", "the address is announced only once it is served")
        self.assertEqual(len(done.stderr.strip().splitlines()), 1, done.stderr)
        self.assertIn(f"port {port} is in use", done.stderr)


if __name__ == "__main__":
    unittest.main()
