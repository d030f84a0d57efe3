"""The page in real browsers for the web tests: headless Chromium through
chromedriver, WebKitGTK's WebDriver on an Xvfb of its own. A test that finds
no browser or no page ends with 77, which ctest counts as skipped."""

import contextlib
import os
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.parse

SKIPPED = 77


def skip(why):
    print(f"SKIP: {why}")
    sys.exit(SKIPPED)


def fail(why):
    print(f"FAIL: {why}")
    sys.exit(1)


def check(condition, why):
    if not condition:
        fail(why)


def need(*paths):
    for path in paths:
        if not os.path.exists(path):
            skip(f"{path} is missing (tools/install-deps.sh installs it; make web builds the page)")


try:
    from selenium import webdriver
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
except ImportError:
    skip("no Selenium for this python (Debian's python3-selenium, used from /usr/bin/python3)")


SHIFT_TAB = "shift+tab"


class Image:
    """Pixels as R, G, B bytes, rows top-down."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @staticmethod
    def from_file(path):
        size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True).stdout
        width, height = map(int, size.split())
        rgb = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
        return Image(width, height, rgb)

    @staticmethod
    def from_png(data):
        with tempfile.NamedTemporaryFile(suffix=".png") as file:
            file.write(data)
            file.flush()
            return Image.from_file(file.name)

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.rgb[at:at + 3])

    def crop(self, x, y, width, height):
        rows = [self.rgb[3 * ((y + row) * self.width + x):3 * ((y + row) * self.width + x + width)]
                for row in range(height)]
        return Image(width, height, b"".join(rows))

    def scaled(self, scale):
        rows = []
        for y in range(self.height):
            row = b"".join(self.rgb[3 * (y * self.width + x):3 * (y * self.width + x) + 3] * scale
                           for x in range(self.width))
            rows.extend([row] * scale)
        return Image(self.width * scale, self.height * scale, b"".join(rows))

    def in_blocks(self, scale):
        """Whether every pixel of its own is a block of scale x scale."""
        sampled = Image(self.width // scale, self.height // scale, b"".join(
            self.rgb[3 * (y * scale * self.width + x * scale):3 * (y * scale * self.width + x * scale) + 3]
            for y in range(self.height // scale) for x in range(self.width // scale)))
        return sampled.scaled(scale) == self

    def bounds(self, background):
        """The smallest rectangle holding every pixel that is not `background`."""
        found = [(x, y) for y in range(self.height) for x in range(self.width) if self.pixel(x, y) != background]
        if not found:
            return None
        xs, ys = [x for x, _ in found], [y for _, y in found]
        return (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)

    def __eq__(self, other):
        return (self.width, self.height, self.rgb) == (other.width, other.height, other.rgb)

    def __repr__(self):
        return f"<{self.width}x{self.height} image>"


def render(zomka_render, width, height, scale, seed, ticks, ghost=False, backdrop=None):
    """zomka-render's last frame for the same parade."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "frame.png")
        command = [zomka_render, "--size", f"{width}x{height}", "--scale", str(scale), "--seed", str(seed),
                   "--ticks", str(ticks), "--out", out]
        if ghost:
            command.append("--ghost")
        if backdrop:
            command += ["--backdrop", ",".join(map(str, backdrop))]
        subprocess.run(command, check=True)
        return Image.from_file(out)


def render_all(zomka_render, width, height, seed, ticks):
    """zomka-render's frames after each of the first `ticks` ticks."""
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([zomka_render, "--size", f"{width}x{height}", "--seed", str(seed), "--ticks", str(ticks),
                        "--out-dir", folder], check=True)
        return [Image.from_file(os.path.join(folder, f"frame-{tick:04d}.png")) for tick in range(1, ticks + 1)]


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


@contextlib.contextmanager
def served(folder):
    """The folder over http on 127.0.0.1, on a free port: its base URL."""
    port = free_port()
    server = subprocess.Popen([sys.executable, "-m", "http.server", "--bind", "127.0.0.1", str(port)], cwd=folder,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(100):
            with contextlib.suppress(OSError), socket.create_connection(("127.0.0.1", port), timeout=0.1):
                break
            time.sleep(0.05)
        yield f"http://127.0.0.1:{port}/"
    finally:
        server.terminate()
        server.wait()


def file_url(path):
    return "file://" + urllib.parse.quote(os.path.abspath(path))


def with_query(url, query):
    return f"{url}?{query}" if query else url


class Browser:
    """What both engines offer the tests."""

    def open(self, url):
        self.driver.get(url)

    def screenshot(self):
        return Image.from_png(self.driver.get_screenshot_as_png())

    def script(self, text, *arguments):
        return self.driver.execute_script(text, *arguments)

    def keys(self, *keys):
        """Each key in turn; SHIFT_TAB goes back one."""
        actions = ActionChains(self.driver)
        for key in keys:
            if key == SHIFT_TAB:
                actions.key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT)
            else:
                actions.send_keys(key)
        actions.perform()
        time.sleep(0.1)

    def canvas_size(self):
        return tuple(self.script("const c = document.getElementById('saver'); return [c.width, c.height];"))

    def wait_until(self, condition, seconds, why):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if condition():
                return
            time.sleep(0.02)
        fail(why)

    def wait_still(self, after, why, seconds=10, since=None):
        """The page once it has stopped changing, `after` seconds from `since`
        (a time.monotonic(); now when none) at the earliest."""
        time.sleep(max(0.0, (since or time.monotonic()) + after - time.monotonic()))
        last = self.screenshot()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            time.sleep(0.3)
            shot = self.screenshot()
            if shot == last:
                return shot
            last = shot
        fail(why)


class Chromium(Browser):
    """Headless Chromium. Its viewport and device pixel ratio are set through
    the DevTools protocol, for each window on its own."""

    CHROMIUM = "/usr/bin/chromium"
    DRIVER = "/usr/bin/chromedriver"

    def __init__(self):
        need(self.CHROMIUM, self.DRIVER)
        from selenium.webdriver.chrome.service import Service
        options = webdriver.ChromeOptions()
        options.binary_location = self.CHROMIUM
        for argument in ["--headless=new", "--no-sandbox", "--hide-scrollbars", "--window-size=1400,1000",
                         "--no-first-run", "--disable-gpu"]:
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(self.DRIVER), options=options)
        self.console = []
        self.watching = False

    def view(self, width, height, ratio):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})

    def new_window(self):
        self.driver.switch_to.new_window("window")
        return self.driver.current_window_handle

    def before_load(self, source):
        """A script of the test's own, run in every document before the page's."""
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})

    def watch_paints(self):
        """Every putImageData from now on: when it was done, and whether a
        timer's callback did it (window.paints)."""
        if self.watching:
            return
        self.watching = True
        self.before_load("""
            window.paints = [];
            let inTimer = false;
            const timeout = setTimeout;
            window.setTimeout = (callback, ms, ...args) => timeout(() => {
                inTimer = true;
                try { callback(...args); } finally { inTimer = false; }
            }, ms);
            const put = CanvasRenderingContext2D.prototype.putImageData;
            CanvasRenderingContext2D.prototype.putImageData = function (...args) {
                put.apply(this, args);
                window.paints.push([performance.now(), inTimer]);
            };""")

    def paints(self):
        """The times of the paints."""
        return [t for t, _ in self.script("return window.paints")]

    def timer_paints(self):
        """The times of the paints that the page's timers made, not a resize."""
        return [t for t, timer in self.script("return window.paints") if timer]

    def hide(self):
        self.driver.minimize_window()

    def show(self):
        self.driver.maximize_window()

    def messages(self):
        self.console += self.driver.get_log("browser")
        return self.console

    def errors(self):
        return [m for m in self.messages() if m["level"] == "SEVERE"]

    def close(self):
        self.driver.quit()


class WebKit(Browser):
    """WebKitGTK's MiniBrowser under its WebDriver, on an Xvfb of its own; the
    device pixel ratio is GDK_SCALE's, whole numbers only. Its driver gives
    no console, so the page's errors are caught by a listener of the test's,
    from just after the page loads."""

    BROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
    DRIVER = "/usr/bin/WebKitWebDriver"
    XVFB = "/usr/bin/Xvfb"

    def __init__(self, ratio):
        need(self.BROWSER, self.DRIVER, self.XVFB)
        from selenium.webdriver.webkitgtk.options import Options
        self.xvfb, display = self.start_xvfb()
        os.environ["DISPLAY"] = f":{display}"
        os.environ["GDK_SCALE"] = str(ratio)
        os.environ.pop("WAYLAND_DISPLAY", None)
        options = Options()
        options.binary_location = self.BROWSER
        options.add_argument("--automation")
        # A browser that cannot start leaves its driver waiting for ever.
        signal.signal(signal.SIGALRM, lambda *_: fail("WebKit did not start"))
        signal.alarm(60)
        self.driver = webdriver.WebKitGTK(executable_path=self.DRIVER, options=options)
        signal.alarm(0)

    def start_xvfb(self):
        """An X server on a free display, once it takes connections."""
        read, write = os.pipe()
        xvfb = subprocess.Popen([self.XVFB, "-displayfd", str(write), "-screen", "0", "3000x2200x24", "-nolisten",
                                 "tcp", "-noreset"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        display = b""
        while not display.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                fail("Xvfb did not start")
            display += chunk
        os.close(read)
        display = display.decode().strip()
        with socket.socket(socket.AF_UNIX) as probe:
            probe.connect(f"/tmp/.X11-unix/X{display}")
        return xvfb, display

    def view(self, width, height):
        self.driver.set_window_rect(0, 0, width, height)

    def open(self, url):
        super().open(url)
        self.script("""
            window.caught = [];
            addEventListener('error', (e) => window.caught.push(String(e.message)));
            const error = console.error;
            console.error = (...args) => { window.caught.push(args.join(' ')); error.apply(console, args); };""")

    def errors(self):
        return self.script("return window.caught || []")

    def close(self):
        self.driver.quit()
        self.xvfb.terminate()
        self.xvfb.wait()


def arguments():
    """--page PAGE --render ZOMKA_RENDER --pictures DIR, and the rest."""
    import argparse
    parser = argparse.ArgumentParser()
    parser.add_argument("case")
    parser.add_argument("--page", required=True)
    parser.add_argument("--render")
    parser.add_argument("--pictures")
    options = parser.parse_args()
    need(options.page)
    return options


@contextlib.contextmanager
def chromium():
    browser = Chromium()
    try:
        yield browser
        errors = browser.errors()
        check(not errors, f"the console shows errors: {errors}")
    finally:
        browser.close()


def picture(folder, name):
    return Image.from_file(os.path.join(folder, name))

