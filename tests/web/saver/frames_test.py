"""Frame identity: the page's pixels after exactly N ticks are zomka-render's
PNG for the same seed, size and scale, byte for byte.
   frames_test.py chromium|webkit-1|webkit-2|served --page zomka1.html --render zomka-render"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # browsers.py
from browsers import WebKit, arguments, check, chromium, fail, file_url, render, served, with_query

# CSS size and device pixel ratio; the query; the device size and the scale
# the page must take from them (halves of the ratio round down; never below
# 640 x 480 of its own pixels; the query's scale wins).
CASES = [
    ((800, 600, 1), "seed=7&ticks=40", (800, 600), 1),
    ((800, 600, 2), "seed=7&ticks=40&ghost", (1600, 1200), 2),
    ((1000, 700, 1.75), "seed=11&ticks=25&backdrop=10,120,230", (1750, 1225), 2),
    ((1280, 720, 1), "seed=11&ticks=60&ghost=1&backdrop=%23FF8000", (1280, 720), 1),
    ((960, 540, 1.5), "seed=3&ticks=30", (1440, 810), 1),
    ((640, 480, 2), "seed=3&ticks=30&scale=1&no-ghost", (1280, 960), 1),
    ((700, 460, 2), "seed=5&ticks=12&backdrop=0,0,0", (1400, 920), 1),
]


def expected(render_path, query, size, scale, ticks_more=0, seed_more=0):
    values = dict(part.partition("=")[::2] for part in query.split("&"))
    ghost = "ghost" in values and values["ghost"] != "0"
    backdrop = values.get("backdrop")
    if backdrop and backdrop.startswith("%23"):
        backdrop = [int(backdrop[3 + 2 * i:5 + 2 * i], 16) for i in range(3)]
    elif backdrop:
        backdrop = [int(part) for part in backdrop.split(",")]
    return render(render_path, size[0], size[1], scale, int(values["seed"]) + seed_more,
                  int(values["ticks"]) + ticks_more, ghost, backdrop)


def query_of(case):
    # delay=1 and no title card: the ticks come at once, quickly
    return case[1] + "&delay=1&no-title"


def compare(options, case, shot, size_seen):
    view, query, size, scale = case
    check(size_seen == size, f"{view}: the canvas is {size_seen}, not {size}")
    check(shot == expected(options.render, query, size, scale),
          f"{view} {query}: the page's pixels differ from zomka-render's")


def on_chromium(options):
    with chromium() as browser:
        # Every case in a window of its own, all at once.
        windows = []
        for case in CASES:
            windows.append(browser.new_window())
            browser.view(*case[0])
            browser.open(with_query(file_url(options.page), query_of(case)))
        started = time.monotonic()
        for window, case in zip(windows, CASES):
            browser.driver.switch_to.window(window)
            shot = browser.wait_still(1, f"{case[0]}: the page never stood still", since=started)
            compare(options, case, shot, browser.canvas_size())
            if case is CASES[0]:
                # The comparison sees one tick and the seed.
                for more in [{"ticks_more": 1}, {"seed_more": 1}]:
                    check(shot != expected(options.render, case[1], case[2], case[3], **more),
                          f"the frame equals zomka-render's with {more}")


# The same page over http from 127.0.0.1.
def over_http(options):
    case = CASES[1]
    with served(os.path.dirname(os.path.abspath(options.page))) as base, chromium() as browser:
        browser.view(*case[0])
        browser.open(with_query(base + os.path.basename(options.page), query_of(case)))
        compare(options, case, browser.wait_still(1, "the served page never stood still"), browser.canvas_size())


# WebKit: the window's size less the browser's bar; whole ratios only (GDK_SCALE).
def on_webkit(options, ratio):
    browser = WebKit(ratio)
    try:
        for case in [c for c in CASES if c[0][2] == ratio]:
            width, height, _ = case[0]
            browser.view(width, height)
            browser.open(with_query(file_url(options.page), query_of(case)))
            shot = browser.wait_still(1, f"{case[0]}: the page never stood still")
            size = browser.canvas_size()
            check((shot.width, shot.height) == size, f"the screenshot is {shot}, the canvas {size}")
            check(shot == expected(options.render, case[1], size, case[3]),
                  f"{case[0]} {case[1]}: WebKit's pixels differ from zomka-render's at {size}")
            errors = browser.errors()
            check(not errors, f"the console shows errors: {errors}")
    finally:
        browser.close()


def main():
    options = arguments()
    if options.case == "chromium":
        on_chromium(options)
    elif options.case == "served":
        over_http(options)
    elif options.case.startswith("webkit-"):
        on_webkit(options, int(options.case.removeprefix("webkit-")))
    else:
        fail(f"unknown case {options.case}")
    print(f"PASS: frames {options.case}")


if __name__ == "__main__":
    main()
