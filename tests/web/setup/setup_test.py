"""The settings dialog on the page in headless Chromium: the desktop's
keyboard walk writes the desktop's bytes into localStorage, the saver page
then runs with them (the query winning, key by key), a refused storage is
said and keeps the dialog, 戻る goes back and saves nothing.
   setup_test.py CASE --page zomka1.html --render zomka-render"""

import base64
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # browsers.py
from browsers import SHIFT_TAB, Keys, arguments, check, chromium, fail, file_url, render, with_query

ITEM = "zomka1/ZOMKA.INI"
SECTION = "[ゾムカ君の行進スクリーンセーバー]".encode("shift_jis")
# The desktop's keyboard walk and what it saves, as every dialog test takes it.
WALK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support", "dialog_walk.txt")
KEYS = {"Tab": Keys.TAB, "Home": Keys.HOME, "End": Keys.END, "Left": Keys.LEFT, "Right": Keys.RIGHT,
        "Next": Keys.PAGE_DOWN, "space": Keys.SPACE}


def walk_lines(word):
    with open(WALK, encoding="utf-8") as walk:
        return [line.split("#")[0].split()[1:] for line in walk if line.startswith(word + " ")]


WALK_STEPS = [[KEYS[name] for name in step] for step in walk_lines("keys")]
WALKED = SECTION + b"".join(b"\r\n" + setting.encode() for setting in walk_lines("saves")[0]) + b"\r\n"


def stored(browser):
    item = browser.script(f"return localStorage.getItem('{ITEM}')")
    return None if item is None else base64.b64decode(item)


def store(browser, data):
    browser.script(f"localStorage.setItem('{ITEM}', arguments[0])", base64.b64encode(data).decode())


def open_dialog(browser, options):
    browser.view(640, 480, 1)
    browser.open(with_query(file_url(options.page), "setup"))
    browser.wait_until(lambda: browser.script("return document.activeElement.dataset.name") == "EXIT", 3,
                       "戻る does not hold the focus")


def focused(browser):
    return browser.script("const e = document.activeElement; return (e.closest('[data-name]') || e).dataset.name")


def element_centre(browser, name):
    x, y = browser.script(f"const r = document.querySelector('[data-name={name}]').getBoundingClientRect();"
                          "return [Math.floor(r.left + r.width / 2), Math.floor(r.top + r.height / 2)];")
    return x, y


def walk(options):
    with chromium() as browser:
        browser.open(file_url(options.page))
        browser.script(f"localStorage.removeItem('{ITEM}')")
        open_dialog(browser, options)
        check(browser.screenshot().pixel(*element_centre(browser, "ColorSample")) == (200, 200, 250),
              "the preview does not show the defaults")

        # The help window, and back to 戻る.
        browser.keys(Keys.TAB, Keys.SPACE)
        check(browser.script("return !document.querySelector('.help').hidden"), "ヘルプ shows no help")
        check("せっていがめん" in browser.script("return document.querySelector('.help .text').textContent"),
              "the help window lacks the help text")
        browser.keys(Keys.ESCAPE)
        check(browser.script("return document.querySelector('.help').hidden") and focused(browser) == "HELP",
              "Escape did not close the help and give the focus back to ヘルプ")
        browser.keys(SHIFT_TAB)
        check(focused(browser) == "EXIT", "Shift+Tab did not go back to 戻る")

        # The desktop's walk.
        for step in WALK_STEPS:
            browser.keys(*step)
        check(stored(browser) == WALKED, f"the storage holds {stored(browser)!r}")
        check(browser.screenshot().pixel(*element_centre(browser, "ColorSample")) == (3, 201, 255),
              "the preview does not show 3, 201, 255")
        url = browser.script("return document.querySelector('.choice input').value")
        check(url == with_query(file_url(options.page), "delay=999&backdrop=3,201,255&ghost"),
              f"the choice's URL is {url}")

        # A change not saved, then 戻る: nothing written, back to the saver.
        browser.keys(Keys.TAB, Keys.RIGHT)  # speed: 1000
        browser.keys(SHIFT_TAB, SHIFT_TAB, SHIFT_TAB, Keys.SPACE)
        browser.wait_until(lambda: browser.driver.current_url == file_url(options.page), 3,
                           "戻る did not go back to the saver")
        check(stored(browser) == WALKED, "戻る changed the storage")


def uses(options):
    # What the storage holds; each query with what the parade then shows.
    ghost_sky = WALKED
    cases = [
        (ghost_sky, [("", {"ghost": True, "backdrop": (3, 201, 255)}),
                     ("&backdrop=10,20,30&no-ghost", {"ghost": False, "backdrop": (10, 20, 30)}),
                     ("&ghost=0", {"ghost": False, "backdrop": (3, 201, 255)})]),
        (SECTION + b"\r\nuGreen=0\r\n", [("", {"ghost": False, "backdrop": (200, 0, 250)})]),
        (b"", [("", {"ghost": False, "backdrop": (200, 200, 250)})]),
    ]
    with chromium() as browser:
        for data, queries in cases:
            browser.open(file_url(options.page))
            store(browser, data)
            windows, started = [], time.monotonic()
            for query, _ in queries:
                windows.append(browser.new_window())
                browser.view(800, 600, 1)
                browser.open(with_query(file_url(options.page), "seed=9&ticks=8&delay=1&no-title" + query))
            for window, (query, look) in zip(windows, queries):
                browser.driver.switch_to.window(window)
                shot = browser.wait_still(1, "the saver never stood still", since=started)
                check(shot == render(options.render, 800, 600, 1, 9, 8, **look),
                      f"with {data!r} stored and ?{query} the parade is not {look}")


# A storage that is full, or that refuses any use (a private window, a
# blocked site): the desktop's message, and the dialog stays.
REFUSALS = [
    ("full", "Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };",
     "設定を保存できませんでした\nディスクがいっぱいです"),
    ("refused", "Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('no', 'SecurityError'); } });",
     "設定を保存できませんでした\n書き込みに失敗しました"),
]


def refused(options):
    with chromium() as browser:
        for name, script, message in REFUSALS:
            browser.new_window()
            browser.before_load(script)
            open_dialog(browser, options)
            browser.keys(Keys.TAB, Keys.TAB, Keys.SPACE)  # 設定を保存
            shown = browser.script("return document.querySelector('.failure').hidden ? null"
                                   " : document.querySelector('.failure p').textContent")
            check(shown == message, f"{name}: the dialog says {shown!r}, not {message!r}")
            browser.keys(Keys.SPACE)  # its OK
            check(browser.script("return document.querySelector('.failure').hidden"), f"{name}: the message stays")
            check(focused(browser) == "OK" and "setup" in browser.driver.current_url,
                  f"{name}: the dialog did not stay with 設定を保存 focused")


def back(options):
    with chromium() as browser:
        saver = file_url(options.page)
        # From the saver: back to it.
        browser.view(640, 480, 1)
        browser.open(saver)
        open_dialog(browser, options)
        browser.script(f"localStorage.removeItem('{ITEM}')")
        browser.keys(Keys.TAB, Keys.TAB, Keys.TAB, Keys.RIGHT)  # speed: 151, not saved
        browser.keys(SHIFT_TAB, SHIFT_TAB, SHIFT_TAB, Keys.SPACE)
        browser.wait_until(lambda: browser.driver.current_url == saver, 3, "戻る did not go back to the saver")
        check(stored(browser) is None, "戻る wrote the storage")
        # Opened on its own, with nothing to go back to: to the saver.
        window = browser.driver.execute_cdp_cmd("Target.createTarget", {"url": with_query(saver, "setup")})
        browser.driver.switch_to.window(window["targetId"])
        browser.view(640, 480, 1)
        browser.wait_until(lambda: browser.script("return document.activeElement.dataset.name") == "EXIT", 3,
                           "the dialog did not come")
        check(browser.script("return history.length") == 1, "the window has a history")
        browser.keys(Keys.SPACE)
        browser.wait_until(lambda: browser.driver.current_url == saver, 3, "戻る did not go to the saver")


def main():
    options = arguments()
    cases = {"walk": walk, "uses": uses, "refused": refused, "back": back}
    if options.case not in cases:
        fail(f"unknown case {options.case}")
    cases[options.case](options)
    print(f"PASS: setup {options.case}")


if __name__ == "__main__":
    main()
