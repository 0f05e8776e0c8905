#!/usr/bin/python3
"""The browser page in headless Chromium, against the command-line tool.

Serves the built site on a free port of 127.0.0.1, drives Debian's
Chromium through chromedriver (Selenium), and compares what the canvas
shows byte for byte with `isoshade-cli render` of the same fields.

    /usr/bin/python3 tests/web/page_test.py --site build-web/site \
        --cli build/src/cli/isoshade-cli
"""
import argparse
import base64
import gzip
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest
import urllib.error
import urllib.request

from PIL import Image, ImageSequence
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from browser import Link, chromium, serve, wait_for

ARGS = None

# The page's fields and the command line's options for them.
OPTIONS = {
    "EditRov": "--formula", "EditX1": "--x1", "EditX2": "--x2", "EditY1": "--y1",
    "EditDefX1": "--def-x1", "EditDefX2": "--def-x2", "EditDefY1": "--def-y1",
    "EditDefY2": "--def-y2", "EditDefZ1": "--def-z1", "EditDefZ2": "--def-z2",
    "EditNodalPoints": "--points", "EditAlfa": "--alfa", "EditBeta": "--beta",
    "EditAlfaLight": "--alfa-light", "EditBetaLight": "--beta-light", "EditD": "--dist",
}


def panel_options(fields):
    return [f"{OPTIONS[name]}={text}" for name, text in fields.items() if name in OPTIONS]


def render(fields, extra=()):
    """isoshade-cli render of these field texts: (RGBA bytes, report)."""
    command = [ARGS.cli, "render", "-o", "-"] + panel_options(fields) + list(extra)
    done = subprocess.run(command, capture_output=True, check=False)
    if done.returncode != 0:
        return None, done.stderr.decode()
    return Image.open(io.BytesIO(done.stdout)).convert("RGBA").tobytes(), done.stderr.decode()


def cli(*arguments):
    """isoshade-cli's output for these arguments."""
    done = subprocess.run([ARGS.cli, *arguments], capture_output=True, check=True)
    return done.stdout


def cli_file(arguments, suffix):
    """The file isoshade-cli writes with -o NAME.suffix."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "out" + suffix)
        subprocess.run([ARGS.cli, *arguments, "-o", path], capture_output=True, check=True)
        with open(path, "rb") as file:
            return file.read()


GALLERY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "gallery")


class Page:
    """The page in one browser tab."""

    def __init__(self, driver, url, drawn=True):
        self.driver = driver
        self.driver.get("about:blank")
        self.driver.get(url)
        if drawn:
            wait_for(lambda: self.runs() >= 1, "the default surface drawn on opening")
        # Downloads are caught before the browser saves them: each link
        # clicked to download is kept with its file name.
        self.driver.execute_script("""
            window.caught = [];
            HTMLAnchorElement.prototype.click = function () {
              if (this.download) window.caught.push({ name: this.download, href: this.href });
            };""")

    def settled(self):
        """Waits until no request is in flight and none waits: the page
        sends what waits as soon as a reply comes, in the same turn of its
        event loop, so a state other than 'running' means both."""
        wait_for(lambda: self.driver.execute_script(
            "return document.body.dataset.state !== 'running'"), "the page at rest")

    def downloaded(self, count=1):
        """The files downloaded so far (waits for `count`): [(name, bytes)]."""
        wait_for(lambda: self.driver.execute_script("return window.caught.length") >= count,
                 "a download")
        files = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            Promise.all(window.caught.map(async (file) => {
              const bytes = new Uint8Array(await (await fetch(file.href)).arrayBuffer());
              let s = '';
              for (let i = 0; i < bytes.length; i += 0x8000)
                s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
              return [file.name, btoa(s)];
            })).then(done);""")
        return [(name, base64.b64decode(data)) for name, data in files]

    def click(self, element_id):
        self.driver.find_element(By.ID, element_id).click()

    def fragment(self):
        return self.driver.execute_script("return location.hash")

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
        cls.server, cls.url = serve(ARGS.site)
        cls.driver = chromium()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()

    def setUp(self):
        self.page = Page(self.driver, self.url)

    def assertCanvasIsRender(self, extra=(), size=(500, 500), fields=None):
        expected, report = render(self.page.fields() if fields is None else fields, extra)
        self.assertIsNotNone(expected, report)
        width, height, pixels = self.page.canvas_rgba()
        self.assertEqual((width, height), size)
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

    def test_a_textbook_formula_is_offered_its_mend(self):
        # The slip marked where it is, what to write, and Use this: the
        # mend goes into the field (as the desktop box offers it), and Start
        # draws what render draws of it. A refusal with no slip offers none.
        self.page.set_field("EditRov", "sin(x)cos(y)+sin(y)cos(z)+sin(z)cos(x)")
        self.page.start()
        self.assertEqual(self.page.state(), "message")
        self.assertEqual(self.driver.find_element(By.ID, "message-fix-advice").text,
                         "Likely: write )*cos.")
        mark = self.driver.find_element(By.CSS_SELECTOR, "#message-fix-formula mark")
        self.assertEqual(mark.text, "c")
        self.driver.find_element(By.ID, "UseThis_Button").click()
        mended = "sin(x)*cos(y)+sin(y)*cos(z)+sin(z)*cos(x)"
        self.assertEqual(self.page.field("EditRov"), mended)
        self.assertFalse(self.driver.find_element(By.ID, "message").is_displayed())
        self.page.start()
        self.assertEqual(self.page.state(), "drawn")
        self.assertCanvasIsRender()
        self.page.set_field("EditRov", "sin(x")
        self.page.start()
        self.assertFalse(self.driver.find_element(By.ID, "message-fix").is_displayed())

    def test_a_long_formula_is_quoted_around_its_place(self):
        # 5,000 characters: the box quotes about 100 a side of the mark.
        self.page.set_field("EditRov", "x+" * 2500 + "?" + "y" * 500)
        self.page.start()
        self.assertEqual(self.page.state(), "message")
        quoted = self.driver.find_element(By.ID, "message-formula").text
        self.assertLess(len(quoted), 220)
        self.assertTrue(quoted.startswith("\u2026") and quoted.endswith("\u2026"), quoted)
        mark = self.driver.find_element(By.CSS_SELECTOR, "#message-formula mark")
        self.assertEqual(mark.text, "?")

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

    def test_gallery_scene_draws_what_render_draws_of_it(self):
        for file, title in [("torus.toml", "Torus"), ("dupin_cyclide.toml", "Dupin cyclide")]:
            with self.subTest(scene=file):
                before = self.page.runs()
                select = self.driver.find_element(By.ID, "Gallery")
                wait_for(lambda: len(select.find_elements(By.TAG_NAME, "option")) > 40,
                         "the gallery's list")
                select.find_element(By.CSS_SELECTOR, f"option[value='{file}']").click()
                wait_for(lambda: self.page.runs() > before, "the gallery scene drawn")
                self.page.settled()
                self.assertEqual(self.page.state(), "drawn")
                self.assertCanvasIsRender(["--scene", os.path.join(GALLERY, file)], fields={})
                about = self.driver.find_element(By.ID, "scene-about")
                self.assertTrue(about.is_displayed())
                self.assertEqual(self.driver.find_element(By.ID, "scene-name").text, title)
                # The address holds the scene: the command line's short link of it.
                link = cli("link", "--short", "--scene", os.path.join(GALLERY, file))
                self.assertEqual(self.page.fragment(), link.decode().strip())

    def test_clip_and_look_groups_draw_what_render_draws(self):
        # A gallery scene with a clip opens its group, filled, and draws as
        # `render --scene` does.
        scene = os.path.join(GALLERY, "barth_sextic_in_sphere.toml")
        self.page = Page(self.driver, self.url + "#scene=barth_sextic_in_sphere")
        self.page.settled()
        self.assertTrue(self.driver.find_element(By.ID, "clip-group").get_attribute("open"))
        self.assertEqual(self.page.field("EditClipSphere"), "0,0,0,1.1")
        self.assertCanvasIsRender(["--scene", scene], fields={})
        # Typed into the groups: drawn at once, as the picture options are.
        self.page = Page(self.driver, self.url)
        self.page.settled()
        self.assertIsNone(self.driver.find_element(By.ID, "look-group").get_attribute("open"))
        for group in ("clip-group", "look-group"):
            self.driver.find_element(By.CSS_SELECTOR, f"#{group} summary").click()
        for field, text in (("EditClipPlanes", "0,0,1,0.2"), ("EditSpecular", "40")):
            before = self.page.runs()
            self.page.set_field(field, text)
            self.driver.find_element(By.ID, field).send_keys(Keys.TAB)
            wait_for(lambda: self.page.runs() > before, f"the picture after {field}")
            self.page.settled()
        self.page.click("AxesCheck")
        self.page.settled()
        self.assertCanvasIsRender(["--clip-plane", "0,0,1,0.2", "--specular", "40", "--axes"])
        before = self.page.runs()
        self.page.set_field("EditColorBy", "height")
        self.driver.find_element(By.ID, "EditColorBy").send_keys(Keys.TAB)
        wait_for(lambda: self.page.runs() > before, "the picture coloured by height")
        self.page.settled()
        self.assertCanvasIsRender(["--clip-plane", "0,0,1,0.2", "--specular", "40", "--axes",
                                   "--color-by", "height"])
        self.assertIn("clip.planes=0,0,1,0.2", self.page.fragment())
        # A field that does not read is named.
        self.page.set_field("EditClipSphere", "0,0,0,-1")
        self.page.start()
        self.assertEqual(self.page.state(), "message")
        self.assertIn("Clip sphere", self.driver.find_element(By.ID, "message-where").text)

    def test_address_with_a_scene_opens_it(self):
        scene = os.path.join(GALLERY, "dupin_cyclide.toml")
        link = cli("link", "--scene", scene, "--alfa", "130", "--points", "41").decode().strip()
        self.page = Page(self.driver, self.url + link)
        self.page.settled()
        self.assertEqual(self.page.field("EditAlfa"), "130")
        self.assertCanvasIsRender(["--scene", scene, "--alfa", "130", "--points", "41"],
                                  fields={})
        # The default page's address is bare, and a change shows in it.
        self.page = Page(self.driver, self.url)
        self.assertEqual(self.page.fragment(), "")
        self.page.set_field("EditNodalPoints", "31")
        self.page.set_field("EditRov", "x^2+y^2+z^2-1")
        self.page.start()
        self.assertEqual(self.page.fragment(), "#formula=x%5E2+y%5E2+z%5E2-1&points=31")

    def test_short_and_long_addresses_draw_what_render_draws(self):
        for name, extra in (("torus", ["--alfa", "30", "--k", "0.6"]),
                            ("dupin_cyclide", ["--points", "41"])):
            scene = os.path.join(GALLERY, name + ".toml")
            short = cli("link", "--short", "--scene", name, *extra).decode().strip()
            long = cli("link", "--scene", scene, *extra).decode().strip()
            self.assertTrue(short.startswith(f"#scene={name}&"), short)
            for link in (long, short):
                with self.subTest(link=link[:40]):
                    self.page = Page(self.driver, self.url + link)
                    self.page.settled()
                    self.assertCanvasIsRender(["--scene", scene, *extra], fields={})
                    self.assertEqual(self.page.fragment(), link.replace("%2B", "+"))
        # A formula of one's own: the long form, without the gallery's name
        # and description.
        self.page.set_field("EditRov", "x^2+y^2+z^2-1")
        self.page.start()
        self.assertTrue(self.page.fragment().startswith("#formula=x%5E2"), self.page.fragment())
        self.assertNotIn("description=", self.page.fragment())
        # A gallery name the site does not hold is named, and nothing drawn.
        self.page = Page(self.driver, self.url + "#scene=nothing_here", drawn=False)
        wait_for(lambda: self.page.state() == "message", "the missing scene's message")
        self.assertIn("Cannot load the gallery scene 'nothing_here.toml'",
                      self.driver.find_element(By.ID, "message-text").text)

    def choose_gallery_scene(self, file):
        select = self.driver.find_element(By.ID, "Gallery")
        wait_for(lambda: len(select.find_elements(By.TAG_NAME, "option")) > 40, "the gallery's list")
        select.find_element(By.CSS_SELECTOR, f"option[value='{file}']").click()
        wait_for(lambda: self.page.fragment() == "#scene=" + file[:-5], f"the address of {file}")
        self.page.settled()

    def test_back_returns_through_the_gallery_scenes_drawn(self):
        for file in ("torus.toml", "sphere.toml", "heart.toml"):
            self.choose_gallery_scene(file)
        # A zoom replaces the entry: Back goes to the scene before, not to
        # the heart before the zoom.
        before = self.page.runs()
        self.driver.find_element(By.ID, "picture").send_keys("+")
        wait_for(lambda: self.page.runs() > before, "the zoomed picture")
        self.page.settled()
        self.assertTrue(self.page.fragment().startswith("#scene=heart&x1="), self.page.fragment())
        for name in ("sphere", "torus", None):
            before = self.page.runs()
            self.driver.back()
            fragment = f"#scene={name}" if name else ""
            wait_for(lambda: self.page.fragment() == fragment, f"the address {fragment!r}")
            wait_for(lambda: self.page.runs() > before, f"the picture of {fragment!r}")
            self.page.settled()
            extra = ["--scene", os.path.join(GALLERY, name + ".toml")] if name else []
            self.assertCanvasIsRender(extra, fields={})

    def test_copy_link_puts_the_address_that_opens_the_same_picture(self):
        self.choose_gallery_scene("torus.toml")
        self.driver.find_element(By.ID, "picture").send_keys(Keys.ARROW_LEFT)
        wait_for(lambda: "alfa=" in self.page.fragment(), "the turned view's address")
        self.page.settled()
        self.driver.execute_script("""
            window.copied = null;
            Object.defineProperty(navigator, 'clipboard', { value: {
              writeText: async (text) => { window.copied = text; } } });""")
        self.page.click("CopyLink_Button")
        copied = wait_for(lambda: self.driver.execute_script("return window.copied"), "the copy")
        self.assertEqual(copied, self.driver.current_url)
        _, _, pixels = self.page.canvas_rgba()
        self.page = Page(self.driver, copied)
        self.page.settled()
        self.assertEqual(self.page.canvas_rgba()[2], pixels)

    def test_embedded_in_a_page_of_another_origin_it_turns_by_drag(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as file:
                file.write(f'<!DOCTYPE html><iframe id="f" width="520" height="580" '
                           f'src="{self.url}#scene=torus&embed=1"></iframe>')
            server, parent = serve(folder)
            try:
                self.driver.get(parent)
                self.driver.switch_to.frame(self.driver.find_element(By.ID, "f"))
                wait_for(lambda: self.page.runs() >= 1, "the embedded picture")
                self.page.settled()
                self.assertFalse(self.driver.find_element(By.ID, "panel").is_displayed())
                self.assertEqual(self.driver.find_element(By.ID, "embed-name").text, "Torus")
                full = self.driver.find_element(By.ID, "open-full")
                self.assertEqual(full.get_attribute("target"), "_blank")
                canvas = self.driver.find_element(By.ID, "picture")
                ActionChains(self.driver).move_to_element(canvas).click_and_hold().move_by_offset(
                    30, 0).move_by_offset(30, 10).release().perform()
                wait_for(lambda: "alfa=" in self.page.fragment(), "the drag's address")
                self.page.settled()
                self.assertTrue(self.page.fragment().endswith("&embed=1"))
                self.assertTrue(full.get_attribute("href").endswith(
                    self.page.fragment()[:-len("&embed=1")]))
                self.assertCanvasIsRender(
                    ["--scene", os.path.join(GALLERY, "torus.toml"),
                     "--alfa", self.page.field("EditAlfa"), "--beta", self.page.field("EditBeta")],
                    fields={})
            finally:
                self.driver.switch_to.default_content()
                server.shutdown()
                server.server_close()

    def test_address_of_a_picture_that_is_not_square_draws_what_render_draws(self):
        # The command line's link carries the window that render fits to
        # the picture, so the page opens the same picture.
        for size, extra in (("800x600", []), ("300x500", ["--depth"])):
            with self.subTest(size=size):
                args = ["--size", size, "--formula", "x^2+y^2/2+z^2-1"] + extra
                link = cli("link", *args).decode().strip()
                self.page = Page(self.driver, self.url + link)
                self.page.settled()
                width, height = map(int, size.split("x"))
                self.assertCanvasIsRender(args, size=(width, height), fields={})

    def test_bad_address_gives_the_message_and_draws_nothing(self):
        cases = [
            ("#formula=x%5E2%2B&points=20", "Chybn"),  # the formula's message
            ("#points=1x", "Chybn"),                   # a field's
            ("#bogus=1", "link:1: "),                                # the link's own
            ("#formula=%ZZ", "link:1: "),
            ("#" + "a" * 3000, "link:1: "),
        ]
        for fragment, message in cases:
            with self.subTest(fragment=fragment[:40]):
                self.page = Page(self.driver, self.url + fragment, drawn=False)
                wait_for(lambda: self.page.state() == "message", "the link's message")
                # Nothing drawn, or a Start's cleared picture.
                if self.page.runs() > 0:
                    _, _, pixels = self.page.canvas_rgba()
                    self.assertEqual(pixels, pixels[:4] * (len(pixels) // 4))
                self.assertIn(message, self.driver.find_element(By.ID, "message-text").text)

    def test_saved_scene_is_what_the_scene_command_writes(self):
        self.page.set_field("EditRov", "x^2+y^2-k*z^2-0.1")
        self.page.set_field("EditParamK", "0.75")
        self.page.set_field("EditX1", "-2")
        self.page.click("DepthCheck")
        self.page.click("Save_Button")
        [(name, text)] = self.page.downloaded()
        self.assertEqual(name, "isoshade.toml")
        expected = cli_file(["scene", "--formula", "x^2+y^2-k*z^2-0.1", "--k", "0.75",
                             "--x1", "-2", "--depth"], ".toml")
        self.assertEqual(text.decode(), expected.decode())

    def test_opened_scene_file_draws_and_saves_back_byte_for_byte(self):
        path = os.path.join(GALLERY, "kummer_quartic.toml")
        before = self.page.runs()
        self.driver.find_element(By.ID, "OpenFile").send_keys(os.path.abspath(path))
        wait_for(lambda: self.page.runs() > before, "the opened scene drawn")
        self.page.settled()
        self.assertCanvasIsRender(["--scene", path], fields={})
        self.page.click("Save_Button")
        [(name, text)] = self.page.downloaded()
        self.assertTrue(name.endswith(".toml") and name != "isoshade.toml", name)
        self.assertEqual(text, cli_file(["scene", "--scene", path], ".toml"))
        # A file dropped on the page is opened the same way.
        path = os.path.join(GALLERY, "cassini_surface.toml")
        with open(path, encoding="utf-8") as file:
            scene_text = file.read()
        before = self.page.runs()
        self.driver.execute_script("""
            const dropped = new DataTransfer();
            dropped.items.add(new File([arguments[0]], 'cassini_surface.toml'));
            document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: dropped,
                                                                bubbles: true }));""",
                                   scene_text)
        wait_for(lambda: self.page.runs() > before, "the dropped scene drawn")
        self.page.settled()
        self.assertCanvasIsRender(["--scene", path], fields={})

    def test_file_that_is_no_utf8_text_is_refused_with_the_command_lines_message(self):
        scene = 'format = 1\nformula = "x^2+y^2+z^2-1"\n'
        cases = [
            ("bom.toml", b"\xef\xbb\xbf" + scene.encode()),
            ("latin1_string.toml", scene.encode() + b'name = "Caf\xe9"\n'),
            ("latin1_comment.toml", b"# Caf\xe9\n" + scene.encode()),
            ("nul.toml", scene.encode() + b"\0points = 31\n"),
            ("utf16.toml", b"\xff\xfe" + scene.encode("utf-16-le")),
        ]
        with tempfile.TemporaryDirectory() as folder:
            for name, data in cases:
                with self.subTest(file=name):
                    path = os.path.join(folder, name)
                    with open(path, "wb") as file:
                        file.write(data)
                    # The command line named by the file's own name, as the
                    # page names it.
                    done = subprocess.run([os.path.abspath(ARGS.cli), "render", "--scene", name, "-o",
                                           "out.png"],
                                          cwd=folder, capture_output=True, check=False)
                    self.assertNotEqual(done.returncode, 0)
                    expected = done.stderr.decode().strip()
                    self.page = Page(self.driver, self.url)
                    self.page.settled()
                    before = self.page.runs(), self.page.canvas_rgba(), self.page.fields()
                    self.driver.find_element(By.ID, "OpenFile").send_keys(path)
                    wait_for(lambda: self.page.state() == "message", "the file's message")
                    shown = self.driver.find_element(By.ID, "message-text").text
                    self.assertTrue(shown.startswith(name + ":"), shown)
                    self.assertIn(shown, expected)
                    self.assertEqual((self.page.runs(), self.page.canvas_rgba(),
                                      self.page.fields()), before)
            # A good file with a name beyond ASCII opens with that name.
            path = os.path.join(folder, "good.toml")
            with open(path, "wb") as file:
                file.write(scene.encode() + 'name = "Caf\u00e9"\n'.encode())
            before = self.page.runs()
            self.driver.find_element(By.ID, "OpenFile").send_keys(path)
            wait_for(lambda: self.page.runs() > before, "the good file drawn")
            self.page.settled()
            self.assertEqual(self.page.state(), "drawn")
            self.assertEqual(self.driver.find_element(By.ID, "scene-name").text, "Caf\u00e9")
            self.assertCanvasIsRender(["--scene", path], fields={})

    def test_gallery_file_that_does_not_come_is_named(self):
        # A page of its own server, which stops answering.
        server, url = serve(ARGS.site)
        try:
            self.page = Page(self.driver, url)
            self.page.settled()
            select = self.driver.find_element(By.ID, "Gallery")
            wait_for(lambda: len(select.find_elements(By.TAG_NAME, "option")) > 40,
                     "the gallery's list")
            before = self.page.runs(), self.page.fields()
            # Entries the browser has never fetched, so none comes from its cache.
            for file, reason, stop in [
                    ("missing.toml", "the server answered 404", False),
                    ("unreached.toml", "the network is not reachable", True)]:
                with self.subTest(file=file):
                    if stop:
                        server.shutdown()
                        server.server_close()
                    self.driver.execute_script("""
                        const option = document.createElement('option');
                        option.value = option.textContent = arguments[0];
                        document.getElementById('Gallery').append(option);""", file)
                    select.find_element(By.CSS_SELECTOR, f"option[value='{file}']").click()
                    expected = f"Cannot load the gallery scene '{file}': {reason}"
                    wait_for(lambda: self.driver.find_element(
                        By.ID, "message-text").text.startswith(expected), "the message")
                    self.assertEqual(self.page.state(), "message")
                    self.assertEqual((self.page.runs(), self.page.fields()), before)
        finally:
            server.shutdown()
            server.server_close()

    def test_mesh_download_is_what_the_mesh_command_writes(self):
        self.page.set_field("EditRov", "x^2+y^2+z^2-1")
        self.page.set_field("EditNodalPoints", "15")
        for count, mesh_format in enumerate(["stl", "ply", "obj"], start=1):
            with self.subTest(format=mesh_format):
                Select(self.driver.find_element(By.ID, "MeshFormat")).select_by_value(mesh_format)
                self.page.click("Mesh_Button")
                name, data = self.page.downloaded(count)[-1]
                self.assertEqual(name, f"isoshade.{mesh_format}")
                surface = {name: text for name, text in self.page.fields().items()
                           if name == "EditRov" or name.startswith(("EditDef", "EditNodal"))}
                self.assertEqual(data, cli_file(["mesh"] + panel_options(surface),
                                                "." + mesh_format))

    def test_right_drag_moves_the_light(self):
        alfa, beta = float(self.page.field("EditAlfaLight")), float(self.page.field("EditBetaLight"))
        canvas = self.driver.find_element(By.ID, "picture")
        before = self.page.runs()
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to(canvas).pointer_down(MouseButton.RIGHT)
        actions.pointer_action.move_by(20, 0).move_by(20, -30).pointer_up(MouseButton.RIGHT)
        actions.perform()
        wait_for(lambda: self.page.runs() > before, "a frame of the light's drag")
        self.page.settled()
        self.assertEqual(float(self.page.field("EditAlfaLight")), alfa - 0.5 * 40)
        self.assertEqual(float(self.page.field("EditBetaLight")), beta - 0.5 * 30)
        self.assertEqual(self.page.field("EditAlfa"), "60")
        self.assertCanvasIsRender()

    def test_wheel_zooms_about_the_pointer_and_double_click_resets(self):
        canvas = self.driver.find_element(By.ID, "picture")
        before = self.page.runs()
        ActionChains(self.driver).scroll_from_origin(
            ScrollOrigin.from_element(canvas, -100, -50), 0, -200).perform()
        wait_for(lambda: self.page.runs() > before, "the zoomed picture")
        self.page.settled()
        x1, x2 = float(self.page.field("EditX1")), float(self.page.field("EditX2"))
        self.assertAlmostEqual(x2 - x1, 3 / 1.25 ** 2, places=2)
        self.assertLess(x1, -1.5 + 0.6)  # the point left of the middle stays put
        self.assertCanvasIsRender()
        before = self.page.runs()
        ActionChains(self.driver).double_click(canvas).perform()
        wait_for(lambda: self.page.runs() > before, "the picture reset")
        self.page.settled()
        self.assertEqual((self.page.field("EditX1"), self.page.field("EditX2")), ("-1.5", "1.5"))
        self.assertCanvasIsRender()

    def test_slider_and_picture_options_draw_what_render_draws(self):
        self.page.set_field("EditRov", "x^2+y^2+z^2-0.5-k")
        self.page.start()
        before = self.page.runs()
        self.driver.execute_script("""
            const s = document.getElementById('SliderParamK');
            s.value = '750'; s.dispatchEvent(new Event('input'));""")
        wait_for(lambda: self.page.runs() > before, "the slider's frame")
        self.page.settled()
        self.assertEqual(self.page.field("EditParamK"), "0.5")
        fields = self.page.fields()
        self.assertCanvasIsRender(["--k", "0.5"], fields=fields)
        # A check box and a text option are drawn at once.
        before = self.page.runs()
        self.page.click("TwoSidedCheck")
        wait_for(lambda: self.page.runs() > before, "the option's frame")
        self.page.settled()
        self.page.set_field("EditSize", "400x300" + Keys.TAB)  # leaving Size applies it
        wait_for(lambda: self.page.field("EditY2") != "1.5", "the window refitted")
        self.page.settled()
        self.assertCanvasIsRender(["--k", "0.5", "--two-sided", "--size", "400x300"],
                                  size=(400, 300), fields=fields)


    def test_keyboard_turns_zooms_and_resets(self):
        canvas = self.driver.find_element(By.ID, "picture")
        canvas.click()
        before = self.page.runs()
        canvas.send_keys(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.ARROW_UP)
        wait_for(lambda: self.page.runs() > before, "the keys' frame")
        wait_for(lambda: self.page.field("EditBeta") == "20", "every key drawn")
        self.page.settled()
        self.assertEqual(self.page.field("EditAlfa"), "50")  # 20 pixels right: 10 degrees
        self.assertCanvasIsRender()
        canvas.send_keys("+")
        wait_for(lambda: self.page.field("EditX1") != "-1.5", "the zoom")
        self.page.settled()
        self.assertCanvasIsRender()
        canvas.send_keys(Keys.HOME)
        wait_for(lambda: self.page.field("EditAlfa") == "60", "the reset")
        self.page.settled()
        self.assertEqual(self.page.field("EditX1"), "-1.5")
        self.assertCanvasIsRender()

    def test_play_moves_the_parameter_until_stopped(self):
        self.page.set_field("EditRov", "x^2+y^2+z^2-0.5-k/2")
        self.page.start()
        self.page.click("PlayParamK")
        wait_for(lambda: self.page.field("EditParamK") not in ("0", "-1"), "Play's frames")
        wait_for(lambda: float(self.page.field("EditParamK")) > -0.9, "Play going on")
        self.driver.find_element(By.TAG_NAME, "body").send_keys(Keys.ESCAPE)
        self.assertEqual(self.driver.find_element(By.ID, "PlayParamK").text, "Play")
        self.page.settled()
        value = self.page.field("EditParamK")
        # Stopped: at rest, nothing more is sent, so no later frame comes.
        self.assertNotEqual(self.page.state(), "running")
        self.assertCanvasIsRender(["--k", value])
        # Turn: the horizontal angle two degrees further a frame.
        self.page.click("Turn_Button")
        wait_for(lambda: float(self.page.field("EditAlfa")) >= 66, "Turn's frames")
        self.page.click("Turn_Button")
        self.assertEqual(self.driver.find_element(By.ID, "Turn_Button").text, "Turn")
        self.page.settled()
        alfa = self.page.field("EditAlfa")
        self.assertEqual(float(alfa) % 2, 0)
        self.assertCanvasIsRender(["--k", value])

    def test_exact_view_and_its_drag_end_as_render_exact(self):
        self.page.set_field("EditRov", "x^2+y^2+z^2-1")
        self.page.click("ExactCheck")  # an option: drawn at once
        self.page.start()
        self.page.settled()
        self.assertTrue(self.driver.find_element(By.ID, "status").text.startswith(
            "exact picture in "))
        self.assertCanvasIsRender(["--exact"])
        canvas = self.driver.find_element(By.ID, "picture")
        before = self.page.runs()
        ActionChains(self.driver).move_to_element(canvas).click_and_hold().move_by_offset(
            40, 10).release().perform()
        # A coarse frame, then the full picture once the pointer rests.
        wait_for(lambda: self.page.runs() >= before + 2, "the refined picture")
        self.page.settled()
        self.assertTrue(self.driver.find_element(By.ID, "status").text.startswith(
            "exact picture in "))
        self.assertCanvasIsRender(["--exact"])

    def test_pinch_zooms_and_one_finger_turns(self):
        canvas = self.driver.find_element(By.ID, "picture")
        box = self.driver.execute_script(
            "const b = arguments[0].getBoundingClientRect(); return [b.left, b.top];", canvas)
        left, top = int(box[0]), int(box[1])
        before = self.page.runs()
        # Two fingers moving apart, from 60 to 180 pixels between them.
        actions = ActionBuilder(self.driver)
        one = actions.add_pointer_input("touch", "finger1")
        two = actions.add_pointer_input("touch", "finger2")
        one.create_pointer_move(x=left + 220, y=top + 250)
        two.create_pointer_move(x=left + 280, y=top + 250)
        one.create_pointer_down(button=MouseButton.LEFT)
        two.create_pointer_down(button=MouseButton.LEFT)
        for step in range(1, 7):
            one.create_pointer_move(x=left + 220 - 10 * step, y=top + 250)
            two.create_pointer_move(x=left + 280 + 10 * step, y=top + 250)
        one.create_pointer_up(button=MouseButton.LEFT)
        two.create_pointer_up(button=MouseButton.LEFT)
        actions.perform()
        wait_for(lambda: self.page.runs() > before, "the pinch's frames")
        self.page.settled()
        x1, x2 = float(self.page.field("EditX1")), float(self.page.field("EditX2"))
        self.assertAlmostEqual(x2 - x1, 3 / 1.25 ** 5, places=2)  # 3 x wider: 5 notches in
        self.assertEqual(self.page.field("EditAlfa"), "60")
        self.assertCanvasIsRender()
        before = self.page.runs()
        actions = ActionBuilder(self.driver)
        finger = actions.add_pointer_input("touch", "finger")
        finger.create_pointer_move(x=left + 200, y=top + 200)
        finger.create_pointer_down(button=MouseButton.LEFT)
        finger.create_pointer_move(x=left + 230, y=top + 200)
        finger.create_pointer_move(x=left + 260, y=top + 200)
        finger.create_pointer_up(button=MouseButton.LEFT)
        actions.perform()
        wait_for(lambda: self.page.field("EditAlfa") == "30", "one finger's turn")
        self.page.settled()
        self.assertCanvasIsRender()


    def test_f1_opens_the_help(self):
        self.driver.find_element(By.ID, "EditRov").send_keys(Keys.F1)
        help_page = self.driver.find_element(By.ID, "help")
        wait_for(help_page.is_displayed, "the help")
        self.assertIn("The formula language", help_page.text)
        self.assertIn("Chybný výraz", help_page.text)  # the messages' table
        self.assertIn("Right drag", help_page.text)
        help_page.send_keys(Keys.ESCAPE)
        wait_for(lambda: not help_page.is_displayed(), "the help closed")

    # ---- Record: the animated GIF of a turn or a sweep

    def record(self, moving, frames, fps="10"):
        """Opens Record, chooses, and presses its Record button."""
        self.page.click("Record_Button")
        dialog = self.driver.find_element(By.ID, "record")
        wait_for(dialog.is_displayed, "the Record dialog")
        Select(self.driver.find_element(By.ID, "Record_Moving")).select_by_visible_text(moving)
        for name, text in (("Record_Frames", frames), ("Record_Fps", fps)):
            self.page.set_field(name, text)
        self.page.click("Record_Start")
        return dialog

    def test_record_downloads_animates_gif(self):
        cases = [
            ("Turn", "x^2+y^2/2+z^2-1", ["--turn"], "isoshade-turn.gif"),
            ("K", "x^2+y^2+z^2-0.5-k", ["--param", "K", "--from", "0", "--to", "1"],
             "isoshade-K.gif"),
        ]
        for count, (moving, formula, how, file_name) in enumerate(cases, start=1):
            with self.subTest(moving=moving):
                self.page.set_field("EditRov", formula)
                self.page.set_field("EditNodalPoints", "15")
                self.page.set_field("EditParamFromK", "0")
                self.page.set_field("EditParamToK", "1")
                dialog = self.record(moving, "4")
                name, data = self.page.downloaded(count)[-1]
                wait_for(lambda: not dialog.is_displayed(), "the dialog closed")
                self.assertEqual(name, file_name)
                self.assertTrue(self.driver.find_element(By.ID, "status").text.startswith(
                    f"Saved {file_name}: 4 frames, "))
                expected = cli_file(["animate", "--frames", "4", "--fps", "10"] + how +
                                    panel_options(self.page.fields()), ".gif")
                # Each frame as Pillow decodes it, then the files themselves.
                ours = [f.convert("RGB").tobytes() for f in ImageSequence.Iterator(
                    Image.open(io.BytesIO(data)))]
                theirs = [f.convert("RGB").tobytes() for f in ImageSequence.Iterator(
                    Image.open(io.BytesIO(expected)))]
                self.assertEqual(len(ours), 4)
                for i, (frame, want) in enumerate(zip(ours, theirs)):
                    self.assertEqual(frame, want, f"frame {i + 1}")
                self.assertEqual(data, expected)

    def test_record_cancel_leaves_no_file(self):
        dialog = self.record("Turn", "5000")
        progress = self.driver.find_element(By.ID, "record-progress-text")
        wait_for(lambda: " frame " in progress.text, "the recording's progress")
        self.page.click("Record_Cancel")
        status = self.driver.find_element(By.ID, "status")
        wait_for(lambda: status.text == "Recording cancelled: nothing written", "the cancel")
        self.assertFalse(dialog.is_displayed())
        self.assertEqual(self.driver.execute_script("return window.caught.length"), 0)

    def test_record_refuses_what_animate_refuses(self):
        self.page.set_field("EditRov", "x^2+y^2+z^2-0.5-k")
        self.page.set_field("EditParamFromK", "0.25")
        self.page.set_field("EditParamToK", "0.25")
        # The page's words, and the command line's for the same request.
        cases = [
            ("Turn", "0", ["--turn", "--frames", "0"], "The frames must be 1 to 100000, not 0",
             "--frames takes 1 to 100000, not 0"),
            ("K", "1", ["--param", "K", "--from", "0", "--to", "1", "--frames", "1"],
             "The frames must be 2 to 100000 for a parameter, not 1",
             "--frames takes 2 to 100000 for a sweep, not 1"),
            ("K", "5", ["--param", "K", "--from", "0.25", "--to", "0.25", "--frames", "5"],
             "The range of K runs from 0.25 to 0.25: nothing would move",
             "--from and --to are equal: nothing would move"),
        ]
        message = self.driver.find_element(By.ID, "record-message")
        for moving, frames, how, words, cli_words in cases:
            with self.subTest(words=words):
                dialog = self.record(moving, frames)
                wait_for(lambda: message.text == words, "the refusal")
                self.assertTrue(dialog.is_displayed())  # open, with the choices
                with tempfile.TemporaryDirectory() as folder:
                    done = subprocess.run(
                        [ARGS.cli, "animate", "-o", os.path.join(folder, "a.gif")] + how,
                        capture_output=True, check=False)
                self.assertEqual(done.returncode, 1)
                self.assertIn(cli_words, done.stderr.decode())
                self.page.click("Record_Cancel")  # Close
                wait_for(lambda: not dialog.is_displayed(), "the dialog closed")
        self.assertEqual(self.driver.execute_script("return window.caught.length"), 0)

    # ---- Long pictures: their progress, Cancel, and gestures that end them

    # Barth's sextic exact at 1000 x 1000, smoothed 3 x 3: nine million
    # rays, several seconds in the browser's engine.
    LONG_EXACT = {"EditRov": "4*(2.618034*x^2-y^2)*(2.618034*y^2-z^2)*(2.618034*z^2-x^2)"
                             "-4.236068*sqr(x^2+y^2+z^2-1)",
                  "EditSize": "1000x1000", "EditSmooth": "3"}
    LONG_EXACT_OPTIONS = ["--exact", "--size", "1000x1000", "--smooth", "3"]

    def status(self):
        return self.driver.find_element(By.ID, "status").text

    def prepare_long_exact(self):
        """The long picture's fields, Exact not yet ticked (the mesh drawn)."""
        for name, text in self.LONG_EXACT.items():
            self.page.set_field(name, text)
        self.driver.find_element(By.ID, "EditSmooth").send_keys(Keys.TAB)  # options apply on leaving
        self.page.settled()

    def wait_for_progress(self):
        """The long picture under way, as the page shows it: the status line
        follows its tiles, Start gives way to Cancel, the picture is dimmed."""
        wait_for(lambda: self.status().startswith("drawing the exact picture: "),
                 "the long picture's progress")
        self.assertFalse(self.driver.find_element(By.ID, "Start_Button").is_enabled())
        self.assertTrue(self.driver.find_element(By.ID, "Cancel_Button").is_displayed())
        self.assertIn("stale", self.driver.find_element(By.ID, "picture").get_attribute("class"))

    def assertCancelledPartWay(self, text):
        words = text.split()
        self.assertEqual(words[:2], ["cancelled", "after"], text)
        done, total = int(words[2]), int(words[4])
        self.assertLess(done, total, text)

    def wait_for_cancelled(self):
        text = wait_for(lambda: (lambda t: t if t.startswith("cancelled") else None)(self.status()),
                        "the cancelled picture")
        self.assertCancelledPartWay(text)
        self.assertEqual(self.page.state(), "drawn")
        self.assertFalse(self.driver.find_element(By.ID, "Cancel_Button").is_displayed())
        self.assertTrue(self.driver.find_element(By.ID, "Start_Button").is_enabled())
        self.assertNotIn("stale", self.driver.find_element(By.ID, "picture").get_attribute("class"))

    def test_long_picture_shows_progress_and_cancel_or_esc_ends_it(self):
        self.prepare_long_exact()
        self.page.click("ExactCheck")  # an option: the long picture drawn at once
        self.wait_for_progress()
        self.page.click("Cancel_Button")
        self.wait_for_cancelled()
        self.assertEqual(self.driver.execute_script("return document.activeElement.id"),
                         "Start_Button")
        # Start again, then Esc.
        self.page.click("Start_Button")
        self.wait_for_progress()
        self.driver.find_element(By.TAG_NAME, "body").send_keys(Keys.ESCAPE)
        self.wait_for_cancelled()
        # The engine goes on as before: a normal Start draws what render draws.
        self.page.set_field("EditSize", "500")
        self.page.set_field("EditSmooth", "1" + Keys.TAB)
        self.page.settled()
        self.page.start()
        self.assertTrue(self.status().startswith("exact picture in "), self.status())
        self.assertCanvasIsRender(["--exact"])

    def test_drag_during_a_long_picture_ends_it_and_draws_the_new_angles(self):
        self.prepare_long_exact()
        alfa, beta = float(self.page.field("EditAlfa")), float(self.page.field("EditBeta"))
        # Every status line shown, to see the long picture cancelled.
        self.driver.execute_script("""
            window.statuses = [];
            new MutationObserver(() => window.statuses.push(
              document.getElementById('status').textContent)).observe(
              document.getElementById('status'), { childList: true, characterData: true,
                                                   subtree: true });""")
        self.page.click("ExactCheck")
        self.wait_for_progress()
        canvas = self.driver.find_element(By.ID, "picture")
        # The picture is shown smaller than its 1000 pixels: the pointer
        # moves that many picture pixels more.
        scale = 1000 / self.driver.execute_script(
            "return arguments[0].getBoundingClientRect().width", canvas)
        ActionChains(self.driver).move_to_element(canvas).click_and_hold().move_by_offset(
            30, 0).move_by_offset(30, 20).release().perform()
        wait_for(lambda: any(text.startswith("cancelled") for text in
                             self.driver.execute_script("return window.statuses")),
                 "the long picture cancelled by the drag")
        cancelled = [text for text in self.driver.execute_script("return window.statuses")
                     if text.startswith("cancelled")]
        self.assertCancelledPartWay(cancelled[0])
        # The drag's frames, then its full picture at rest.
        self.page.settled()
        self.assertEqual(self.page.state(), "drawn")
        self.assertTrue(self.status().startswith("exact picture in "), self.status())
        self.assertEqual(float(self.page.field("EditAlfa")), alfa - 0.5 * round(60 * scale))
        self.assertEqual(float(self.page.field("EditBeta")), beta + 0.5 * round(20 * scale))
        self.assertCanvasIsRender(self.LONG_EXACT_OPTIONS, size=(1000, 1000))


# ---- Loading, the gallery's menu, offline -----------------------------------

# What the page notes from its first moment on: each picture shown and
# when (milliseconds from the navigation), the last Enter, and when the
# gallery's menu filled.
TIMELINE = """
window.seen = { pictures: [], enter: null, menu: null };
new MutationObserver(() => {
  const runs = document.body && document.body.dataset.runs;
  const last = window.seen.pictures[window.seen.pictures.length - 1];
  if (runs && (!last || last.runs !== runs)) {
    window.seen.pictures.push({ runs, at: performance.now() });
  }
  const menu = document.getElementById('Gallery');
  if (window.seen.menu === null && menu && menu.options.length > 40) {
    window.seen.menu = performance.now();
  }
}).observe(document, { subtree: true, childList: true, attributes: true,
                       attributeFilter: ['data-runs'] });
document.addEventListener('keydown', (event) => {
  if (event.key === 'Enter') window.seen.enter = performance.now();
}, true);
"""


def throttled_load(site, hold_gallery):
    """The page in a fresh browser over 1.6 Mbit/s with 150 ms before
    every answer, the default surface drawn, then a sphere typed and
    Enter pressed. With `hold_gallery` the gallery's scene files are not
    answered until the sphere is drawn and the menu is filled. Returns the
    figures, the server's answers until the first picture and the page."""
    link = Link(1.6e6, 0.15)
    server, url = serve(site, link)
    held = threading.Event()
    if hold_gallery:
        server.held = (".toml", held)
    driver = chromium()
    try:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": TIMELINE})
        driver.get(url)
        wait_for(lambda: driver.execute_script("return window.seen.pictures.length") >= 1,
                 "the first picture")
        first_answers = list(server.answered)
        # As a person would: the sphere typed as soon as the surface shows.
        formula = driver.find_element(By.ID, "EditRov")
        formula.clear()
        formula.send_keys("x^2+y^2+z^2-1" + Keys.ENTER)
        wait_for(lambda: driver.execute_script(
            "return window.seen.pictures.some((p) => p.at > window.seen.enter)"),
            "the typed sphere drawn")
        wait_for(lambda: driver.execute_script("return window.seen.menu !== null"),
                 "the gallery's menu")
        seen = driver.execute_script("return window.seen")
        gallery_answered = [path for path, _, _ in server.answered if path.endswith(".toml")]
        sphere = next(p["at"] for p in seen["pictures"] if p["at"] > seen["enter"])
        figures = {"first picture": seen["pictures"][0]["at"],
                   "Enter to picture": sphere - seen["enter"], "menu filled": seen["menu"]}
        page = Page.__new__(Page)
        page.driver = driver
        return figures, first_answers, gallery_answered, page, driver
    except BaseException:
        driver.quit()
        raise
    finally:
        held.set()
        server.shutdown()
        server.server_close()


class LoadTest(unittest.TestCase):
    assertCanvasIsRender = PageTest.assertCanvasIsRender

    def test_slow_network_draws_first_and_the_gallery_waits(self):
        figures, answers, gallery_answered, self.page, driver = throttled_load(ARGS.site, True)
        try:
            print("\n  1.6 Mbit/s, 150 ms a request: " + ", ".join(
                f"{name} {ms:.0f} ms" for name, ms in figures.items()) +
                f"; {sum(n for _, _, n in answers) / 1000:.0f} kB in {len(answers)} answers"
                " before the first picture", file=sys.stderr)
            # The sphere and the menu came while no gallery scene had been
            # answered: neither waited for the scenes' files.
            self.assertEqual(gallery_answered, [])
            self.assertCanvasIsRender(fields={"EditRov": "x^2+y^2+z^2-1"})
            # What the engine needs came compressed.
            wasm = next(n for path, _, n in answers if path.endswith("isoshade.wasm"))
            self.assertLess(wasm, os.path.getsize(os.path.join(ARGS.site, "isoshade.wasm")) / 2)
        finally:
            driver.quit()


class OfflineTest(unittest.TestCase):
    """The page of a server of its own, which stops after the first visit."""

    def setUp(self):
        self.server, self.url = serve(ARGS.site)
        self.driver = chromium()

    def tearDown(self):
        self.driver.quit()
        self.server.shutdown()
        self.server.server_close()

    assertCanvasIsRender = PageTest.assertCanvasIsRender

    def controlled(self):
        """Waits until the service worker has kept the site and the gallery
        and took the page over."""
        wait_for(lambda: self.driver.execute_script(
            "return navigator.serviceWorker.controller !== null"), "the service worker")

    def test_loading_finds_every_file_it_asks_for(self):
        self.page = Page(self.driver, self.url)
        self.page.settled()
        self.controlled()
        missing = [(path, status) for path, status, _ in self.server.answered
                   if status not in (200, 304)]
        self.assertEqual(missing, [])
        asked = {path for path, _, _ in self.server.answered}
        self.assertIn("/icons/icon-32.png", asked)  # the favicon
        self.assertIn("/gallery/index.json", asked)
        # The manifest names icons that are there.
        manifest = json.loads(urllib.request.urlopen(self.url + "manifest.webmanifest").read())
        for icon in manifest["icons"]:
            with Image.open(os.path.join(ARGS.site, icon["src"])) as picture:
                self.assertEqual(f"{picture.width}x{picture.height}", icon["sizes"])

    def test_server_compresses_and_revalidates(self):
        request = urllib.request.Request(self.url + "isoshade.wasm",
                                         headers={"Accept-Encoding": "gzip, br"})
        with urllib.request.urlopen(request) as answer:
            body = answer.read()
            headers = answer.headers
        self.assertEqual(headers["Content-Encoding"], "gzip")
        self.assertEqual(headers["Vary"], "Accept-Encoding")
        self.assertEqual(headers["Content-Type"], "application/wasm")
        self.assertEqual(headers["Cache-Control"], "no-cache")
        with open(os.path.join(ARGS.site, "isoshade.wasm"), "rb") as file:
            self.assertEqual(gzip.decompress(body), file.read())
        # The same version again: 304 without a body; another encoding is
        # another version.
        again = urllib.request.Request(self.url + "isoshade.wasm", headers={
            "Accept-Encoding": "gzip", "If-None-Match": headers["ETag"]})
        with self.assertRaises(urllib.error.HTTPError) as caught:
            urllib.request.urlopen(again)
        self.assertEqual(caught.exception.code, 304)
        plain = urllib.request.Request(self.url + "isoshade.wasm",
                                       headers={"If-None-Match": headers["ETag"]})
        with urllib.request.urlopen(plain) as answer:
            self.assertIsNone(answer.headers["Content-Encoding"])
            self.assertEqual(len(answer.read()), os.path.getsize(
                os.path.join(ARGS.site, "isoshade.wasm")))

    def test_a_rebuilt_engine_is_not_served_from_the_cache(self):
        with tempfile.TemporaryDirectory() as folder:
            site = os.path.join(folder, "site")
            shutil.copytree(ARGS.site, site)
            server, url = serve(site)
            try:
                self.page = Page(self.driver, url)
                self.controlled()
                with open(os.path.join(site, "worker.js"), "a", encoding="utf-8") as file:
                    file.write("\n// rebuilt\n")
                self.page = Page(self.driver, url)
                served = self.driver.execute_async_script("""
                    const done = arguments[arguments.length - 1];
                    fetch('worker.js').then((r) => r.text()).then(done);""")
                self.assertTrue(served.endswith("// rebuilt\n"))
            finally:
                server.shutdown()
                server.server_close()

    def test_reload_offline_draws_and_opens_the_gallery(self):
        self.page = Page(self.driver, self.url)
        self.controlled()
        self.server.shutdown()
        self.server.server_close()
        self.page = Page(self.driver, self.url)
        self.page.settled()
        self.assertEqual(self.page.state(), "drawn")
        self.assertCanvasIsRender()
        path = os.path.join(GALLERY, "dupin_cyclide.toml")
        choose_gallery_scene(self.page, "dupin_cyclide.toml")
        self.assertEqual(self.page.state(), "drawn")
        self.assertCanvasIsRender(["--scene", path], fields={})


def choose_gallery_scene(page, file):
    """Chooses the scene in the gallery's menu and waits for its picture."""
    select = page.driver.find_element(By.ID, "Gallery")
    wait_for(lambda: len(select.find_elements(By.TAG_NAME, "option")) > 40, "the gallery's list")
    before = page.runs()
    select.find_element(By.CSS_SELECTOR, f"option[value='{file}']").click()
    wait_for(lambda: page.runs() > before, "the gallery scene drawn")
    page.settled()


class PageShellTest(unittest.TestCase):
    # The page's tests' own server, browser, fresh page and check of the
    # canvas, without their tests.
    setUpClass = classmethod(PageTest.setUpClass.__func__)
    tearDownClass = classmethod(PageTest.tearDownClass.__func__)
    setUp = PageTest.setUp
    assertCanvasIsRender = PageTest.assertCanvasIsRender

    def menu(self):
        return self.driver.execute_script(
            "const s = document.getElementById('Gallery'); return s.options[s.selectedIndex].text")

    def test_menu_names_the_scene_shown_or_none(self):
        self.assertEqual(self.menu(), "Gallery\u2026")
        choose_gallery_scene(self.page, "torus.toml")
        self.assertEqual(self.menu(), "Torus")
        # Another formula is another scene.
        self.page.set_field("EditRov", "x^2+y^2+z^2-1")
        self.page.start()
        self.assertEqual(self.menu(), "Gallery\u2026")
        # A scene file opened, a link followed.
        for how in ("file", "link"):
            with self.subTest(how=how):
                choose_gallery_scene(self.page, "torus.toml")
                self.assertEqual(self.menu(), "Torus")
                before = self.page.runs()
                kummer = os.path.join(GALLERY, "kummer_quartic.toml")
                if how == "file":
                    self.driver.find_element(By.ID, "OpenFile").send_keys(os.path.abspath(kummer))
                else:
                    link = cli("link", "--scene", kummer).decode().strip()
                    self.driver.execute_script("location.hash = arguments[0]", link)
                wait_for(lambda: self.page.runs() > before, "the other scene drawn")
                self.page.settled()
                self.assertEqual(self.menu(), "Gallery\u2026")

    def test_full_screen_shows_the_picture_and_leaves(self):
        button = self.driver.find_element(By.ID, "Fullscreen_Button")
        button.click()
        wait_for(lambda: self.driver.execute_script(
            "return document.fullscreenElement && document.fullscreenElement.id") == "view",
            "the picture on the whole screen")
        self.assertEqual(button.text, "Leave full screen")
        self.assertCanvasIsRender()
        button.click()
        wait_for(lambda: self.driver.execute_script("return document.fullscreenElement === null"),
                 "the page again")
        self.assertEqual(button.text, "Full screen")

    def test_choosing_the_scene_shown_reloads_it(self):
        torus = os.path.join(GALLERY, "torus.toml")
        choose_gallery_scene(self.page, "torus.toml")
        # Edited but the same scene: the menu still names it, and choosing
        # it again brings back its own fields and picture.
        self.page.set_field("EditAlfa", "10")
        self.page.set_field("EditParamK", "0.4")
        self.page.start()
        self.assertEqual(self.menu(), "Torus")
        choose_gallery_scene(self.page, "torus.toml")
        self.assertEqual(self.menu(), "Torus")
        self.assertCanvasIsRender(["--scene", torus], fields={})
        self.assertNotEqual(self.page.field("EditAlfa"), "10")


# ---- Accessibility ------------------------------------------------------------

AXE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "node_modules", "axe-core",
                   "axe.min.js")

# The live region's texts from now on, one entry a change.
WATCH_ANNOUNCED = """
window.announcements = [];
new MutationObserver(() => window.announcements.push(
  document.getElementById('announced').textContent)).observe(
  document.getElementById('announced'), { childList: true, characterData: true, subtree: true });
"""


class AccessibilityTest(unittest.TestCase):
    setUpClass = classmethod(PageTest.setUpClass.__func__)
    tearDownClass = classmethod(PageTest.tearDownClass.__func__)
    setUp = PageTest.setUp

    def violations(self):
        """axe-core's findings on the page as it is: ["rule: element, ..."]."""
        if not os.path.exists(AXE):
            self.fail(f"{AXE} is missing: npm ci --prefix tests/web installs it")
        if not self.driver.execute_script("return !!window.axe"):
            with open(AXE, encoding="utf-8") as file:
                self.driver.execute_script(file.read())
        found = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            axe.run(document, { resultTypes: ['violations'] }).then((r) => done(r.violations.map(
              (v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`)));""")
        return found

    def phone(self):
        """The page at a phone's size with touch, until the test ends."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                    {"enabled": True, "maxTouchPoints": 5})
        self.addCleanup(self.driver.execute_cdp_cmd, "Emulation.setTouchEmulationEnabled",
                        {"enabled": False})
        self.addCleanup(self.driver.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})
        self.page = Page(self.driver, self.url)

    def small_targets(self):
        """The controls shown smaller than 24 x 24 CSS pixels."""
        return self.driver.execute_script("""
            return [...document.querySelectorAll('#panel input, #panel select, #panel button,'
                                                 + ' #view button, #view a')]
              .filter((e) => e.offsetParent !== null)
              .map((e) => [e.id || e.textContent, e.getBoundingClientRect()])
              .filter(([, box]) => box.width < 24 || box.height < 24)
              .map(([name, box]) => `${name} ${box.width}x${box.height}`);""")

    def test_axe_finds_nothing_wide_and_on_a_phone_with_help_or_a_message(self):
        for width in ("desktop", "phone"):
            with self.subTest(width=width):
                if width == "phone":
                    self.phone()
                    self.assertEqual(self.small_targets(), [])
                self.assertEqual(self.violations(), [], "the page drawn")
                self.page.click("Help_Button")
                wait_for(lambda: self.driver.execute_script(
                    "return document.getElementById('help').open"), "the help")
                self.assertEqual(self.violations(), [], "the help open")
                self.driver.find_element(By.TAG_NAME, "body").send_keys(Keys.ESCAPE)
                self.page.click("Record_Button")
                wait_for(lambda: self.driver.execute_script(
                    "return document.getElementById('record').open"), "the Record dialog")
                self.assertEqual(self.violations(), [], "the Record dialog open")
                self.page.click("Record_Cancel")
                self.page.set_field("EditRov", "sin(x)cos(y)")
                self.page.start()
                self.assertEqual(self.page.state(), "message")
                self.assertEqual(self.violations(), [], "a message shown")

    def test_a_drag_is_announced_once_when_it_settles(self):
        self.driver.execute_script(WATCH_ANNOUNCED)
        canvas = self.driver.find_element(By.ID, "picture")
        before = self.page.runs()
        chain = ActionChains(self.driver).move_to_element(canvas).click_and_hold()
        for _ in range(20):  # a second's drag, a frame or more a step
            chain.move_by_offset(4, 1).pause(0.05)
        chain.release().perform()
        self.page.settled()
        wait_for(lambda: self.driver.execute_script("return window.announcements.length"),
                 "the drag's picture announced")
        self.assertGreater(self.page.runs(), before, "the drag drew")
        announced = self.driver.execute_script("return window.announcements")
        self.assertEqual(announced, [self.driver.find_element(By.ID, "status").text])
        # Leaving a field changes nothing drawn, so nothing is said.
        self.page.set_field("EditAlfa", "10" + Keys.TAB)
        self.page.settled()
        self.assertEqual(self.driver.execute_script("return window.announcements"), announced)

    def test_sliders_of_parameters_the_formula_does_not_use_are_disabled(self):
        def enabled():
            return "".join(letter for letter in "KNRST" if self.driver.execute_script(
                "return !document.getElementById(arguments[0]).disabled &&"
                " !document.getElementById(arguments[1]).disabled",
                f"SliderParam{letter}", f"PlayParam{letter}"))
        # The default formula uses none; as a formula is typed the controls
        # follow it, a formula the language refuses keeping all of them.
        wait_for(lambda: enabled() == "", "no parameter's controls on the default formula")
        formula = self.driver.find_element(By.ID, "EditRov")
        formula.clear()
        formula.send_keys("x^2+y^2+z^2-k")
        wait_for(lambda: enabled() == "K", "K's controls as its formula is typed")
        formula.send_keys("*t")
        wait_for(lambda: enabled() == "KT", "T's too")
        formula.send_keys("+(")
        wait_for(lambda: enabled() == "KNRST", "all while the formula is incomplete")
        choose_gallery_scene(self.page, "torus.toml")
        wait_for(lambda: enabled() == "K", "the torus's parameter")

    def test_skip_link_comes_first_and_moves_focus_to_the_picture(self):
        self.driver.find_element(By.TAG_NAME, "body").send_keys(Keys.TAB)
        link = self.driver.switch_to.active_element
        self.assertEqual(link.get_attribute("id"), "skip-to-picture")
        box = self.driver.execute_script(
            "const b = arguments[0].getBoundingClientRect(); return [b.width, b.height, b.top]",
            link)
        self.assertTrue(box[0] > 20 and box[1] > 10 and box[2] >= 0, f"shown at {box}")
        fragment = self.page.fragment()
        link.send_keys(Keys.ENTER)
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "picture")
        self.assertEqual(self.page.fragment(), fragment)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--cli", required=True)
    ARGS, rest = parser.parse_known_args()
    program = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
