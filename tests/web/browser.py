"""The page served on 127.0.0.1 and opened in Debian's headless Chromium,
for the page's tests and its benchmark (bench/web_bench.py)."""
import functools
import http.server
import os
import sys
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from site_server import SiteHandler  # noqa: E402

# A minute for anything the page waits for: the machine may be loaded.
DEADLINE = 60.0


class Link:
    """A slow network shared by every request: each answer starts a round
    trip after its request, and the answers' bytes pass one link of
    `bits_per_second` in turn, as over one line to a server far away."""

    def __init__(self, bits_per_second, round_trip):
        self.seconds_per_byte = 8.0 / bits_per_second
        self.round_trip = round_trip
        self.lock = threading.Lock()
        self.free_at = 0.0  # when the link has carried what it was given

    def carry(self, write, data, chunk=4096):
        for at in range(0, len(data), chunk):
            piece = data[at:at + chunk]
            with self.lock:
                self.free_at = max(self.free_at, time.monotonic()) + len(piece) * self.seconds_per_byte
                done = self.free_at
            time.sleep(max(0.0, done - time.monotonic()))
            write(piece)


class QuietHandler(SiteHandler):
    """The site's handler, silent, noting each answer on the server:
    `server.answered` holds (path, status, bytes of body) in order. While
    `server.held` is (suffix, event), the answers for paths that end in
    the suffix wait for the event."""

    def log_message(self, *args):
        pass

    def answer(self, with_body):
        self.status, self.body_bytes = 0, 0
        link = self.server.link
        if link:
            time.sleep(link.round_trip)
        held = self.server.held
        if held and self.path.endswith(held[0]):
            held[1].wait(DEADLINE)
        super().answer(with_body)
        self.server.answered.append((self.path, self.status, self.body_bytes))

    def send_response(self, code, message=None):
        self.status = code
        super().send_response(code, message)

    def send_body(self, body):
        self.body_bytes = len(body)
        link = self.server.link
        try:
            if link:
                link.carry(self.wfile.write, body)
            else:
                self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the browser left (a test ended) before the answer did


def serve(site, link=None):
    """Serves the folder on a free port: (server, its address); over
    `link` (a Link) when given."""
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.link = link
    server.answered = []
    server.held = None
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def chromium():
    """Headless Chromium through chromedriver, 1200 x 900."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--no-sandbox", "--disable-dev-shm-usage", "--disable-gpu",
                 "--window-size=1200,900"):
        options.add_argument(flag)
    # The browser's language, e.g. cs-CZ for a locale that writes 1,5.
    language = os.environ.get("ISOSHADE_BROWSER_LANG")
    if language:
        options.add_argument(f"--lang={language}")
        options.add_argument(f"--accept-lang={language}")
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(DEADLINE)
    return driver


def wait_for(condition, what, poll=0.05):
    """The condition's first true value, asked every `poll` seconds."""
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(poll)
    raise AssertionError(f"waited {DEADLINE:.0f} s for {what}")
