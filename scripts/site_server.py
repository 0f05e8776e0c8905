"""The page's static server: the site's files gzip-compressed for a browser
that accepts it, with validators the browser revalidates on every load.
`scripts/run --web` runs it; the page's tests (tests/web/browser.py) serve
the site through the same handler.

    python3 scripts/site_server.py PORT SITE
"""
import email.utils
import functools
import gzip
import http.server
import os
import sys
import threading
import urllib.parse

# Types the browser needs by name; a WebAssembly module must be served as
# application/wasm to be compiled while it arrives.
TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".json": "application/json",
         ".webmanifest": "application/manifest+json", ".toml": "application/toml"}
# Pictures are compressed already.
UNCOMPRESSED = {".png", ".jpg", ".ico"}


class SiteFiles:
    """The site's files as served, compressed once per version of a file."""

    def __init__(self):
        self.lock = threading.Lock()
        self.kept = {}  # path -> (mtime_ns, size, body, gzip body)

    def body(self, path):
        """(the file's bytes, its gzip form or None, its stat) for a file."""
        status = os.stat(path)
        with self.lock:
            kept = self.kept.get(path)
        if kept and kept[:2] == (status.st_mtime_ns, status.st_size):
            return kept[2], kept[3], status
        with open(path, "rb") as file:
            data = file.read()
        packed = None
        if os.path.splitext(path)[1] not in UNCOMPRESSED:
            # mtime=0: the same bytes for the same file, so its validator holds.
            packed = gzip.compress(data, compresslevel=9, mtime=0)
            if len(packed) >= len(data):
                packed = None
        with self.lock:
            self.kept[path] = (status.st_mtime_ns, status.st_size, data, packed)
        return data, packed, status


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    """GET and HEAD of the site's files. Every answer may be kept by the
    browser but is revalidated before use (no-cache): a rebuilt site is
    seen on the next load, an unchanged one costs a 304 without a body."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    files = SiteFiles()

    def do_GET(self):
        self.answer(with_body=True)

    def do_HEAD(self):
        self.answer(with_body=False)

    def answer(self, with_body):
        path = self.translate_path(urllib.parse.urlsplit(self.path).path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return
        data, packed, status = self.files.body(path)
        accepted = self.headers.get("Accept-Encoding", "")
        use_gzip = packed is not None and "gzip" in [
            part.split(";")[0].strip() for part in accepted.split(",")]
        body = packed if use_gzip else data
        # One validator per version of the file and per encoding.
        tag = f'"{status.st_mtime_ns:x}-{status.st_size:x}{"-gz" if use_gzip else ""}"'
        if self.unchanged(tag, status):
            self.send_response(304)
            self.send_validators(tag, status, packed is not None)
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if use_gzip:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_validators(tag, status, packed is not None)
        self.end_headers()
        if with_body:
            self.send_body(body)

    def unchanged(self, tag, status):
        """Whether the browser's copy is this version: its tag, or (when it
        kept no tag, as Chromium for a WebAssembly module it compiled) the
        same time of last change, to the second as the header holds it."""
        tags = self.headers.get("If-None-Match")
        if tags is not None:
            return tag in [t.strip() for t in tags.split(",")]
        since = self.headers.get("If-Modified-Since")
        return since is not None and since == self.last_modified(status)

    @staticmethod
    def last_modified(status):
        return email.utils.formatdate(status.st_mtime, usegmt=True)

    def send_validators(self, tag, status, varies):
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", self.last_modified(status))
        self.send_header("Cache-Control", "no-cache")
        if varies:
            self.send_header("Vary", "Accept-Encoding")

    def send_body(self, body):
        self.wfile.write(body)


def main():
    port, root = int(sys.argv[1]), sys.argv[2]
    handler = functools.partial(SiteHandler, directory=root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
