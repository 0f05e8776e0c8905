"""The page served on 127.0.0.1 and opened in Debian's headless Chromium,
for the page's tests and its benchmark (bench/web_bench.py)."""
import functools
import http.server
import os
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

# A minute for anything the page waits for: the machine may be loaded.
DEADLINE = 60.0


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def serve(site):
    """Serves the folder on a free port: (server, its address)."""
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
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
