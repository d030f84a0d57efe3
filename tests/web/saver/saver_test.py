"""The saver on the page in headless Chromium: the title card's times and
place, a resize and a new ratio followed in place, a hidden page standing
still (hidden during the title card too), input ending it and a click or key
starting it again, slow moves measured in the saver's own pixels and in
time, the canvas capped and its frame given back, the query's unreadable
values named once.
   saver_test.py CASE --page zomka1.html --render zomka-render --pictures DIR"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # browsers.py
from browsers import Image, Keys, arguments, check, chromium, fail, file_url, picture, render_all, with_query

BLACK = (0, 0, 0)

# The title's ticks from the moment it loads, ms: frames 1 to 4, then the
# parade's first picture when the card unloads.
TITLE_TIMES = [0, 1500, 3000, 4500, 5050, 6250]
# A browser's timer never fires early, and late by this much at most on a
# loaded machine: far less than the differences between the intervals. Each
# interval counts from its tick's time, so lateness does not add up.
LATE_MS = 150


def on_time(seen, expected, early=2):
    return all(-early <= s - e <= LATE_MS for s, e in zip(seen, expected)) and len(seen) == len(expected)


def bursts(paints, gap=40):
    """The paints' times grouped into the moments they came at (a tick paints several rectangles)."""
    moments = []
    for t in paints:
        if not moments or t - moments[-1][-1] > gap:
            moments.append([t])
        else:
            moments[-1].append(t)
    return [moment[0] for moment in moments]


def open_saver(browser, options, query, view=(800, 600, 1)):
    browser.view(*view)
    browser.watch_paints()
    browser.open(with_query(file_url(options.page), query))


def wait_started(browser):
    """Until the start's picture is on the canvas: the title card, or the parade without it."""
    browser.wait_until(lambda: len(browser.paints()) >= 1, 5, "the saver never painted")


def wait_parade(browser):
    """Until the parade's first picture, past the title card."""
    browser.wait_until(lambda: len(bursts(browser.paints())) >= len(TITLE_TIMES), 10, "the parade never came")


# Without the title card the parade's first picture comes with the start, its
# ticks after it.
NO_TITLE = "&no-title"


def title_with_frame(folder, frame):
    """The card as the design shows it: the title picture, frame `frame` at (192, 56)."""
    card = picture(folder, "title_picture.bmp")
    shown = picture(folder, f"title_frame{frame}.bmp")
    rows = bytearray(card.rgb)
    for y in range(shown.height):
        at = 3 * ((56 + y) * card.width + 192)
        rows[at:at + 3 * shown.width] = shown.rgb[3 * y * shown.width:3 * (y + 1) * shown.width]
    return Image(card.width, card.height, bytes(rows))


def title(options):
    # (CSS size, ratio): where the card stands in device pixels, from the
    # desktop's rule: centred in twips of the frame's own pixels, halves away from 0.
    cases = [((800, 600, 1), (273, 238), 1), ((640, 480, 2), (386, 356), 2)]
    with chromium() as browser:
        for view, place, scale in cases:
            open_saver(browser, options, "", view)
            wait_started(browser)
            start = browser.screenshot()
            card = title_with_frame(options.pictures, 0).scaled(scale)
            check(start.bounds(BLACK) == (*place, card.width, card.height),
                  f"{view}: the card stands at {start.bounds(BLACK)}, not at {place}")
            check(start.crop(*place, card.width, card.height) == card, f"{view}: the card does not show frame 0")
            browser.wait_until(lambda: browser.script("return performance.now() - paints[0][0]") > 5300, 7, "no time passed")
            last = browser.screenshot().crop(*place, card.width, card.height)
            check(last == title_with_frame(options.pictures, 4).scaled(scale), f"{view}: frame 4 is not on top at 5.3 s")
            wait_parade(browser)
            times = bursts(browser.paints())[:len(TITLE_TIMES)]
            seen = [round(t - times[0]) for t in times]
            check(on_time(seen, TITLE_TIMES), f"{view}: the card changed at {seen} ms, not at {TITLE_TIMES}")
            # The parade's ticks follow on their 150 ms beat, from just before
            # its first picture was done.
            time.sleep(1)
            ticks = [round(t - times[-1]) for t in bursts(browser.paints())[len(TITLE_TIMES):]][:5]
            check(on_time(ticks, [150, 300, 450, 600, 750], early=15), f"{view}: the ticks came at {ticks} ms")


def ticks_seen(browser):
    """The parade's ticks so far, on a page without the title card: the timers' paints."""
    return len(bursts(browser.timer_paints()))


def excursion(browser):
    """Right after a tick, the window larger, then at ratio 2, then back as
    it was: the screenshots of each, or None when a tick came in between."""
    count = ticks_seen(browser)
    browser.wait_until(lambda: ticks_seen(browser) > count, 3, "the parade did not tick")
    ticks = ticks_seen(browser)
    shots = [browser.driver.get_screenshot_as_png()]
    for view, size in [((1000, 700, 1), (1000, 700)), ((1000, 720, 2), (2000, 1440))]:
        browser.view(*view)
        browser.wait_until(lambda: browser.canvas_size() == size, 1, f"the canvas did not follow {view}")
        shots.append(browser.driver.get_screenshot_as_png())
    browser.view(800, 600, 1)
    browser.wait_until(lambda: browser.canvas_size() == (800, 600), 1, "the canvas did not come back")
    return ([Image.from_png(shot) for shot in shots], ticks) if ticks_seen(browser) == ticks else None


def resize(options):
    frames = render_all(options.render, 800, 600, 7, 12)
    with chromium() as browser:
        open_saver(browser, options, "seed=7&delay=1000" + NO_TITLE)
        wait_started(browser)
        # Between two ticks; a tick that came in between spoils a try.
        for _ in range(3):
            tried = excursion(browser)
            if tried:
                break
        else:
            fail("a tick came during every try")
        (before, larger, doubled), ticks = tried
        check(before == frames[ticks - 1], f"tick {ticks} is not zomka-render's")
        check(larger.crop(0, 0, 800, 600) == before, "in a larger window the figures are not where they were")
        # A screen of another ratio: the same picture in blocks of 2 x 2. (With
        # the size: Chromium's emulation says nothing of a new ratio alone.)
        check(doubled.crop(0, 0, 2000, 1400) == larger.scaled(2),
              "at ratio 2 the figures are not where they were, twice as large")
        # Back as it was: the parade marches on as if the window had never changed.
        browser.wait_until(lambda: ticks_seen(browser) > ticks, 2, "the parade stopped")
        while True:  # a tick between the count and the shot spoils it
            ticks = ticks_seen(browser)
            after, _ = settled(browser)
            if ticks_seen(browser) == ticks:
                break
        check(after == frames[ticks - 1], f"tick {ticks}, after the changes, is not zomka-render's")

        # A new ratio alone is seen by the next tick at the latest.
        browser.view(800, 600, 2)
        browser.wait_until(lambda: browser.canvas_size() == (1600, 1200), 2, "the canvas did not follow ratio 2")


def settled(browser):
    """A screenshot that no paint came during, and how many paints came before it."""
    while True:
        count = len(browser.paints())
        shot = browser.screenshot()
        if len(browser.paints()) == count:
            return shot, count


def ticks_painted(paints):
    """How many ticks the paints show, on a page without the title card."""
    return len(bursts(paints)) - 1


def hidden(options):
    frames = render_all(options.render, 800, 600, 7, 16)
    with chromium() as browser:
        browser.before_load("window.visibility = []; document.addEventListener('visibilitychange',"
                            " () => visibility.push([performance.now(), document.visibilityState]));")
        open_saver(browser, options, "seed=7&delay=500" + NO_TITLE)
        wait_started(browser)
        time.sleep(1.2)

        browser.hide()
        browser.wait_until(lambda: browser.script("return document.visibilityState") == "hidden", 2,
                           "the page did not become hidden")
        count = len(browser.paints())
        time.sleep(3)  # six ticks' worth
        check(len(browser.paints()) == count, "the parade ticked while hidden")
        browser.show()

        # From where it was, tick by tick on the beat from the moment it
        # showed: none made up.
        time.sleep(1.8)
        now, paints = settled(browser)
        shown_at = browser.script("return visibility.filter(([, state]) => state === 'visible').pop()[0]")
        ticks = [round(t - shown_at) for t in bursts(browser.paints()[count:paints])]
        check(ticks and all(abs(t - 500 * (k + 1)) <= LATE_MS for k, t in enumerate(ticks)),
              f"the ticks after showing came at {ticks} ms, not every 500 ms")
        tick = ticks_painted(browser.paints()[:paints])
        check(now == frames[tick - 1], f"the frame after {len(ticks)} ticks since showing is not zomka-render's"
              f" tick {tick}")


def hidden_title(options):
    with chromium() as browser:
        open_saver(browser, options, "seed=7&delay=200")
        wait_started(browser)
        time.sleep(1)
        browser.hide()
        browser.wait_until(lambda: browser.script("return document.visibilityState") == "hidden", 2,
                           "the page did not become hidden")
        # The card ends while hidden: the parade opens, standing still.
        time.sleep(6.5)
        count = len(browser.paints())
        time.sleep(2)  # ten ticks' worth
        check(len(browser.paints()) == count, "the parade ticked while hidden, having opened so")
        browser.show()
        browser.wait_until(lambda: len(browser.paints()) > count, 2, "the parade did not march once shown")


def stopped(browser):
    return (not browser.script("return document.documentElement.classList.contains('running')")
            and browser.script("return !document.getElementById('again').hidden"))


def paints_stay(browser):
    count = len(browser.paints())
    time.sleep(0.5)
    return len(browser.paints()) == count


def input_ends(options):
    with chromium() as browser:
        open_saver(browser, options, "")
        actions = browser.driver
        from selenium.webdriver.common.action_chains import ActionChains

        def act():
            return ActionChains(actions)

        body = actions.find_element("tag name", "body")
        browser.wait_until(lambda: browser.script("return getComputedStyle(document.body).cursor") == "none", 3,
                           "the pointer shows")
        # The title card: buttons and moves change nothing.
        act().move_to_element_with_offset(body, 0, 0).move_by_offset(100, 0).click().perform()
        check(not stopped(browser), "a click ended the title card")
        wait_parade(browser)

        # A move within the tolerance, then one past it.
        act().move_by_offset(1, 1).perform()
        time.sleep(0.2)
        check(not stopped(browser), "a move of one pixel ended the saver")
        act().move_by_offset(40, 0).perform()
        time.sleep(0.2)
        check(stopped(browser) and paints_stay(browser), "a move of forty pixels did not stop the saver")
        check(browser.script("return getComputedStyle(document.body).cursor") != "none", "the pointer stays hidden")

        # A click starts the title card again, in full screen.
        act().click().perform()
        time.sleep(0.3)
        check(not stopped(browser), "a click did not start the saver again")
        check(browser.script("return document.fullscreenElement !== null"), "the click did not enter full screen")
        # In full screen the browser takes Escape to leave it: that ends the saver.
        browser.script("document.exitFullscreen()")
        time.sleep(0.3)
        check(stopped(browser), "leaving full screen did not stop the saver")

        # A key starts it again; a key ends the title card, as on the desktop.
        browser.keys("a")
        check(not stopped(browser), "a key did not start the saver again")
        time.sleep(0.5)
        browser.keys("b")
        check(stopped(browser), "a key did not end the title card")

        # A button and a turn of the wheel end the parade.
        for end in ["button", "wheel"]:
            browser.keys(Keys.SPACE)
            count = len(bursts(browser.paints()))
            browser.wait_until(lambda: len(bursts(browser.paints())) >= count + len(TITLE_TIMES), 10,
                               "the parade did not come again")
            if end == "button":
                act().click().perform()
            else:
                act().scroll_by_amount(0, 100).perform()
            time.sleep(0.2)
            check(stopped(browser) and paints_stay(browser), f"a {end} did not stop the saver")


# Slow moves, timed by the browser's event times: (step in CSS pixels, ms
# between moves, moves, whether it ends the saver). At ratio 2 a CSS pixel is
# one of the saver's own. A resting mouse's drift of one pixel every 150 ms
# never ends it, on either axis, however long; a slow deliberate move, one of
# the saver's pixels every 40 ms, does within a tenth of a second. Times taken
# in other units than the browser's would make the drift end it; moves taken
# in CSS pixels at ratio 2 would halve the move.
MOVES = [(1, 150, 20, False), (1, 40, 10, True)]
START = (200, 200)


def mouse(browser, x, y, at):
    browser.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y, "timestamp": at})


def movement(options):
    with chromium() as browser:
        for ratio in [1, 2]:
            open_saver(browser, options, "seed=7" + NO_TITLE, (800, 600, ratio))
            wait_started(browser)
            for step, period, count, ends in MOVES:
                for dx, dy in [(1, 0), (0, 1)]:
                    mouse(browser, *START, time.time())
                    if not stopped(browser):
                        browser.keys("a")
                    browser.keys("a")
                    check(not stopped(browser), "a key did not start the saver again")
                    start = time.time()
                    for k in range(count):
                        mouse(browser, START[0] + dx * step * k, START[1] + dy * step * k, start + k * period / 1000)
                    what = f"at ratio {ratio}, {count} moves of {(dx * step, dy * step)} every {period} ms"
                    check(stopped(browser) == ends, f"{what} {'did not end' if ends else 'ended'} the saver")


CANVAS_MOST_PIXELS = 7680 * 4320


def heap(browser):
    return browser.script("return HEAP8.length")


def memory(options):
    with chromium() as browser:
        open_saver(browser, options, "seed=7" + NO_TITLE, (1280, 720, 1))
        wait_started(browser)
        # Larger than any screen: drawn at the cap, square as the window,
        # and scaled up to cover it.
        for view in [(15000, 15000, 1), (5000, 5000, 3)]:
            browser.view(*view)
            browser.wait_until(lambda: browser.canvas_size()[0] > 1280, 2, f"the canvas did not follow {view}")
            width, height = browser.canvas_size()
            check(width == height and width * height <= CANVAS_MOST_PIXELS and (width + 1) ** 2 > CANVAS_MOST_PIXELS,
                  f"{view}: the canvas is {width} x {height}, not the most an 8K screen's pixels allow")
            shown = browser.script("const r = document.getElementById('saver').getBoundingClientRect();"
                                   " return [r.width, r.height];")
            check(shown == [view[0], view[1]], f"{view}: the canvas shows at {shown}, not over the window")
        browser.view(1280, 720, 1)
        browser.wait_until(lambda: browser.canvas_size() == (1280, 720), 2, "the canvas did not come back")
        held = heap(browser)
        # The large frame was given back: half of it fits again without the heap growing.
        grown = browser.script(f"const p = _malloc({CANVAS_MOST_PIXELS * 2}); const grown = HEAP8.length;"
                               " _free(p); return grown;")
        check(grown == held, f"the heap grew from {held} to {grown} bytes: the large frame was kept")
        browser.view(15000, 15000, 1)
        browser.wait_until(lambda: browser.canvas_size()[0] > 1280, 2, "the canvas did not follow the window")
        check(heap(browser) == held, f"a second large window grew the heap from {held} to {heap(browser)} bytes")


def query(options):
    with chromium() as browser:
        open_saver(browser, options, "delay=fast&backdrop=1,2&seed=x&ghost=2&scale=big")
        wait_started(browser)
        warnings = [m["message"] for m in browser.messages() if m["level"] == "WARNING"]
        for name in ["--delay", "--backdrop", "seed", "--ghost", "--scale"]:
            named = [w for w in warnings if f"zomka1: {name} wants" in w]
            check(len(named) == 1, f"{name} is named {len(named)} times on the console: {warnings}")
        check(browser.screenshot().bounds(BLACK) is not None, "the saver did not start")


def main():
    options = arguments()
    cases = {"title": title, "resize": resize, "hidden": hidden, "hidden-title": hidden_title, "input": input_ends,
             "movement": movement, "memory": memory, "query": query}
    if options.case not in cases:
        fail(f"unknown case {options.case}")
    cases[options.case](options)
    print(f"PASS: saver {options.case}")


if __name__ == "__main__":
    main()
