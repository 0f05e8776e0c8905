#!/usr/bin/python3
"""The browser page in headless Chromium, against the command-line tool.

Serves the built site on a free port of 127.0.0.1, drives Debian's
Chromium through chromedriver (Selenium), and compares what the canvas
shows byte for byte with `isoshade-cli render` of the same fields.

    /usr/bin/python3 tests/web/page_test.py --site build-web/site \
        --cli build/src/cli/isoshade-cli [--timings]
"""
import argparse
import base64
import functools
import http.server
import io
import subprocess
import sys
import threading
import time
import unittest

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

# A minute for anything the page waits for: the machine may be loaded.
DEADLINE = 60.0
ARGS = None

# The page's fields and the command line's options for them.
OPTIONS = {
    "EditRov": "--formula", "EditX1": "--x1", "EditX2": "--x2", "EditY1": "--y1",
    "EditDefX1": "--def-x1", "EditDefX2": "--def-x2", "EditDefY1": "--def-y1",
    "EditDefY2": "--def-y2", "EditDefZ1": "--def-z1", "EditDefZ2": "--def-z2",
    "EditNodalPoints": "--points", "EditAlfa": "--alfa", "EditBeta": "--beta",
    "EditAlfaLight": "--alfa-light", "EditBetaLight": "--beta-light", "EditD": "--dist",
}


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def wait_for(condition, what):
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f"waited {DEADLINE:.0f} s for {what}")


def render(fields, extra=()):
    """isoshade-cli render of these field texts: (RGBA bytes, report)."""
    command = [ARGS.cli, "render", "-o", "-"]
    for name, option in OPTIONS.items():
        if name in fields:
            command.append(f"{option}={fields[name]}")
    command += list(extra)
    done = subprocess.run(command, capture_output=True, check=False)
    if done.returncode != 0:
        return None, done.stderr.decode()
    return Image.open(io.BytesIO(done.stdout)).convert("RGBA").tobytes(), done.stderr.decode()


class Page:
    """The page in one browser tab."""

    def __init__(self, driver, url):
        self.driver = driver
        self.driver.get(url)
        wait_for(lambda: self.runs() >= 1, "the default surface drawn on opening")

    def runs(self):
        value = self.driver.execute_script("return document.body.dataset.runs || '0'")
        return int(value)

    def state(self):
        return self.driver.execute_script("return document.body.dataset.state")

    def field(self, name):
        return self.driver.find_element(By.ID, name).get_attribute("value")

    def set_field(self, name, text):
        element = self.driver.find_element(By.ID, name)
        element.clear()
        element.send_keys(text)

    def fields(self):
        return {name: self.field(name) for name in OPTIONS}

    def start(self):
        before = self.runs()
        self.driver.find_element(By.ID, "Start_Button").click()
        wait_for(lambda: self.runs() > before and self.state() in ("drawn", "message"),
                 "the picture after Start")

    def canvas_rgba(self):
        data = self.driver.execute_script("""
            const c = document.getElementById('picture');
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let s = '';
            for (let i = 0; i < d.length; i += 0x8000)
              s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
            return [c.width, c.height, btoa(s)];""")
        return data[0], data[1], base64.b64decode(data[2])

    def milliseconds(self):
        return float(self.driver.execute_script("return document.body.dataset.milliseconds"))


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        handler = functools.partial(QuietHandler, directory=ARGS.site)
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.url = f"http://127.0.0.1:{cls.server.server_address[1]}/"
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in ("--headless", "--no-sandbox", "--disable-dev-shm-usage", "--disable-gpu",
                     "--window-size=1200,900"):
            options.add_argument(flag)
        cls.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        cls.driver.set_script_timeout(DEADLINE)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()

    def setUp(self):
        self.page = Page(self.driver, self.url)

    def assertCanvasIsRender(self, extra=()):
        expected, report = render(self.page.fields(), extra)
        self.assertIsNotNone(expected, report)
        width, height, pixels = self.page.canvas_rgba()
        self.assertEqual((width, height), (500, 500))
        differing = sum(1 for i in range(0, len(pixels), 4) if pixels[i:i + 4] != expected[i:i + 4])
        self.assertEqual(differing, 0, f"{differing} pixels differ from render")
        self.assertEqual(pixels, expected)
        return report

    def test_start_draws_what_render_draws(self):
        cases = [
            {},  # the panel's defaults
            {"EditRov": "x^2+y^2/2+z^2-1", "EditNodalPoints": "31", "EditAlfa": "-40",
             "EditBetaLight": "10"},
            {"EditRov": "abs(x)+abs(y)+abs(z)-1.2", "EditX1": "-2", "EditX2": "2.5",
             "EditY1": "-1.75", "EditD": "7"},
        ]
        for case in cases:
            with self.subTest(case=case):
                for name, text in case.items():
                    self.page.set_field(name, text)
                self.page.start()
                self.assertEqual(self.page.state(), "drawn")
                report = self.assertCanvasIsRender()
                triangles = report.split()[1]
                self.assertTrue(self.driver.find_element(By.ID, "status").text.startswith(
                    f"{triangles} triangles in "))

    def test_colour_reaches_the_picture(self):
        self.driver.execute_script(
            "const c = document.getElementById('Color'); c.value = '#c83214';")
        self.page.start()
        self.assertCanvasIsRender(["--color=200,50,20"])

    def test_bad_formula_shows_the_message(self):
        for formula in ["x^2+", "x^2+y^2+q-1", "sqrt(x"]:
            with self.subTest(formula=formula):
                self.page.set_field("EditRov", formula)
                self.page.start()
                self.assertEqual(self.page.state(), "message")
                _, report = render(self.page.fields())
                box = self.driver.find_element(By.ID, "message")
                self.assertTrue(box.is_displayed())
                shown = self.driver.find_element(By.ID, "message-text").text
                self.assertEqual(shown, report.strip().split(" (")[0])
                self.assertTrue(self.driver.find_element(By.ID, "message-meaning").text)
                self.assertIn("formula", self.driver.find_element(By.ID, "message-where").text)

    def test_bad_field_names_it(self):
        self.page.set_field("EditDefY2", "1..5")
        self.page.start()
        self.assertEqual(self.page.state(), "message")
        self.assertEqual(self.driver.find_element(By.ID, "message-text").text, "Chybne cislo")
        self.assertTrue(self.driver.find_element(By.ID, "message-where").text.startswith(
            "The field: "))

    def test_left_drag_turns_as_render_at_the_new_angles(self):
        alfa, beta = float(self.page.field("EditAlfa")), float(self.page.field("EditBeta"))
        canvas = self.driver.find_element(By.ID, "picture")
        before = self.page.runs()
        ActionChains(self.driver).move_to_element(canvas).click_and_hold().move_by_offset(
            30, 0).move_by_offset(30, 20).release().perform()
        wait_for(lambda: self.page.runs() > before and self.page.state() == "drawn",
                 "a drag frame")
        # The last position drawn: the fields stop changing once the
        # worker has caught up with the pointer.
        wait_for(lambda: self.driver.execute_script(
            "return !document.body.dataset.state.startsWith('running')"), "the drag's end")
        self.assertEqual(float(self.page.field("EditAlfa")), alfa - 0.5 * 60)
        self.assertEqual(float(self.page.field("EditBeta")), beta + 0.5 * 20)
        self.assertCanvasIsRender()


def timings(site, cli):
    """The default run and a 101-point run in the page and natively."""
    global ARGS
    PageTest.setUpClass()
    try:
        page = Page(PageTest.driver, PageTest.url)
        for points in ("25", "101"):
            page.set_field("EditNodalPoints", points)
            web = []
            for _ in range(5):
                page.start()
                web.append(page.milliseconds())
            _, report = render(page.fields(), ["--timings"])
            native = [float(line.split()[2]) for line in report.splitlines()
                      if line.startswith("time total")]
            native_runs = []
            for _ in range(5):
                _, report = render(page.fields(), ["--timings"])
                native_runs += [float(line.split()[2]) for line in report.splitlines()
                                if line.startswith("time total")]
            print(f"{points} points: page {min(web):.1f} ms (median {sorted(web)[2]:.1f}), "
                  f"native {min(native_runs):.1f} ms (median {sorted(native_runs)[2]:.1f})")
        # Drag frames at 101 points: the kept triangles drawn at new angles,
        # each step waited for before the next.
        canvas = PageTest.driver.find_element(By.ID, "picture")
        chain = ActionChains(PageTest.driver)
        chain.move_to_element(canvas).click_and_hold().move_by_offset(12, 0).perform()
        frames = []
        for _ in range(8):
            before = page.runs()
            ActionChains(PageTest.driver).move_by_offset(4, 2).perform()
            wait_for(lambda: page.runs() > before and page.state() == "drawn", "a drag frame")
            frames.append(page.milliseconds())
        ActionChains(PageTest.driver).release().perform()
        print(f"101-point drag frame in the page: {min(frames):.1f} ms "
              f"(median {sorted(frames)[len(frames) // 2]:.1f})")
    finally:
        PageTest.tearDownClass()


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--timings", action="store_true")
    ARGS, rest = parser.parse_known_args()
    if ARGS.timings:
        timings(ARGS.site, ARGS.cli)
        return 0
    program = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
