#!/usr/bin/python3
"""The web page's size, its memory after resizes up to a window larger than
any screen, and what headless Chromium spends showing it beside the native
saver, both at 1920 x 1080 in the same window of time, after the title card:
   bench/web-page.py build-web/zomka1.html build-bench/zomka1
CPU is user and system time over the measured seconds (ZOMKA_BENCH_SECONDS,
60 by default), as a share of one core: every process of a Chromium showing
the page, of one showing an empty page (the browser's own share), and
zomka1 with its X server. Then the same page hidden (its window minimized),
where it stands still: its share then. Exits 1 when a goal is missed."""

import base64
import gzip
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browsers import Chromium, file_url  # noqa: E402

PAGE_GOAL_KB = 64  # gzipped
HEAP_GOAL_MB = 256  # the WebAssembly heap after any resizes: a frame of an 8K screen's pixels is 133 MB
CPU_GOAL = 5.0  # % of one core: the page's share of headless Chromium's CPU, which composites in software
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
missed = False


def judge(met, goal):
    global missed
    print(f"  {'goal met' if met else 'GOAL MISSED'}: {goal}")
    missed = missed or not met


def sizes(page):
    data = open(page, "rb").read()
    wasm = base64.b64decode(re.search(rb"data:application/octet-stream;base64,([A-Za-z0-9+/=]+)", data).group(1))
    packed = len(gzip.compress(data, 9))
    print(f"{os.path.basename(page)}: {len(data) / 1024:.1f} KB, {packed / 1024:.1f} KB gzipped "
          f"(its WebAssembly {len(wasm) / 1024:.1f} KB, {len(gzip.compress(wasm, 9)) / 1024:.1f} KB gzipped alone)")
    judge(packed <= PAGE_GOAL_KB * 1024, f"the page at most {PAGE_GOAL_KB} KB gzipped")


def children():
    """Every process's parent."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                stat = open(f"/proc/{entry}/stat").read()
            except OSError:
                continue
            parents[int(entry)] = int(stat.rsplit(")", 1)[1].split()[1])
    return parents


def tree(root):
    parents = children()
    found = {root}
    grew = True
    while grew:
        grew = False
        for pid, parent in parents.items():
            if parent in found and pid not in found:
                found.add(pid)
                grew = True
    return found


def cpu_ticks(pids):
    total = 0
    for pid in pids:
        try:
            fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        total += int(fields[11]) + int(fields[12])
    return total


def heap_mb(browser):
    return browser.script("return HEAP8.length") / 2**20


def memory(page):
    """The heap, which never shrinks, after the window grows step by step at
    ratio 3 to 15000 x 15000 device pixels, back at 1280 x 720, and after a
    second large window."""
    browser = Chromium()
    try:
        browser.view(640, 360, 3)
        browser.open(file_url(page) + "?no-title")
        time.sleep(1)
        start = heap_mb(browser)
        for step in range(1, 21):
            browser.view(640 + step * 218, 360 + step * 232, 3)
            time.sleep(0.1)
        grown = heap_mb(browser)
        canvas = browser.script("const c = document.getElementById('saver'); return [c.width, c.height];")
        browser.view(1280, 720, 1)
        time.sleep(0.3)
        back = heap_mb(browser)
        browser.view(15000, 15000, 1)
        time.sleep(0.3)
        again = heap_mb(browser)
        print(f"The WebAssembly heap: {start:.0f} MB at 640x360 at ratio 3; {grown:.0f} MB after 20 growing resizes"
              f" to 5000x5000 at ratio 3 (a canvas of {canvas[0]}x{canvas[1]}); {back:.0f} MB back at 1280x720;"
              f" {again:.0f} MB after a 15000x15000 window")
        judge(max(grown, again) <= HEAP_GOAL_MB, f"the heap at most {HEAP_GOAL_MB} MB after any resizes")
    finally:
        browser.close()


def x_server(size):
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{size}x24", "-nolisten", "tcp",
                             "-noreset"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    display = b""
    while not display.endswith(b"\n"):
        display += os.read(read, 16)
    os.close(read)
    return xvfb, f":{display.decode().strip()}"


def side_by_side(page, zomka1, seconds):
    xvfb, display = x_server("1920x1080")
    home = tempfile.mkdtemp()
    native = subprocess.Popen([zomka1], env=dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=home,
                                                 XDG_RUNTIME_DIR=home), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    # The browser's own share: the same browser with an empty page.
    browser, idle = Chromium(), Chromium()
    try:
        for shown, url in [(browser, file_url(page)), (idle, "about:blank")]:
            shown.view(1920, 1080, 1)
            shown.open(url)
        time.sleep(8)  # past the title cards
        groups = {"page": lambda: tree(browser.driver.service.process.pid),
                  "idle": lambda: tree(idle.driver.service.process.pid), "native": lambda: {native.pid, xvfb.pid}}
        t0 = time.monotonic()
        before = {name: cpu_ticks(pids()) for name, pids in groups.items()}
        time.sleep(seconds)
        elapsed = time.monotonic() - t0
        cpu = {name: 100 * (cpu_ticks(pids()) - before[name]) / CLOCK_TICKS / elapsed for name, pids in groups.items()}
        print(f"1920x1080 over {elapsed:.0f} s, at the default tick of 150 ms (% of one core):")
        print(f"  headless Chromium showing the page      {cpu['page']:6.2f} %  (every process of it)")
        print(f"  the same with an empty page             {cpu['idle']:6.2f} %")
        print(f"  the page's own share                    {cpu['page'] - cpu['idle']:6.2f} %")
        print(f"  zomka1 with its X server (Xvfb)         {cpu['native']:6.2f} %")
        share = cpu["page"] - cpu["idle"]
        print(f"  the page's share / the native saver's   {share / cpu['native'] if cpu['native'] else 0:6.2f}")
        judge(share <= CPU_GOAL, f"the page's share at most {CPU_GOAL} % of a core")
        hidden_share(browser, groups, seconds)
    finally:
        browser.close()
        idle.close()
        native.terminate()
        native.wait()
        xvfb.terminate()
        xvfb.wait()


def hidden_share(browser, groups, seconds):
    """The page's share of Chromium's CPU while its window is minimized."""
    browser.hide()
    deadline = time.monotonic() + 5
    while browser.script("return document.visibilityState") != "hidden":
        if time.monotonic() > deadline:
            print("  the page did not become hidden: not measured")
            return
        time.sleep(0.1)
    time.sleep(1)
    t0 = time.monotonic()
    before = {name: cpu_ticks(groups[name]()) for name in ("page", "idle")}
    time.sleep(seconds)
    elapsed = time.monotonic() - t0
    cpu = {name: 100 * (cpu_ticks(groups[name]()) - before[name]) / CLOCK_TICKS / elapsed for name in before}
    print(f"the page hidden, over {elapsed:.0f} s:")
    print(f"  headless Chromium with the page hidden  {cpu['page']:6.2f} %  (every process of it)")
    print(f"  the page's own share, hidden            {cpu['page'] - cpu['idle']:6.2f} %")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    page, zomka1 = sys.argv[1:]
    sizes(page)
    memory(page)
    side_by_side(page, zomka1, float(os.environ.get("ZOMKA_BENCH_SECONDS", 60)))
    sys.exit(1 if missed else 0)


if __name__ == "__main__":
    main()
