#!/usr/bin/python3
"""Browser tests of the web build (build-web/), in headless Chromium as a phone: 390 x 844 CSS
pixels, pixel ratio 3, touch. Every touch is a real touch event on the page.

  tests/web/test_web.py SITE_DIR OUT_DIR CASE

Cases (each one ctest test, see tests/CMakeLists.txt):
  boot      the page boots to the login gate, the login leads to the first screen, the canvas fills
            the screen at the device's pixel ratio, a pinch zooms the board and a drag pans it
            while the page itself neither scrolls nor zooms
  win       level 1 cleared by touch taps to the victory screen; the host got the win's events
  reload    after the win a reload keeps the saved level
  killed    after the win the browser is killed outright; a new one on its profile keeps the level
  language  the settings screen's language switch relabels the screens in each CJK language
Each case fails on any error in the page console. Screenshots go to OUT_DIR.
"""
import json
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webpage  # noqa: E402

PHONE_CSS = (390, 844)
PIXEL_RATIO = 3


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def spread(lines):
    xs = [line["x"] for line in lines]
    ys = [line["y"] for line in lines]
    return max(max(xs) - min(xs), max(ys) - min(ys))


def mean_y(lines):
    return sum(line["y"] for line in lines) / len(lines)


def in_play(s):
    return "PanelHome" in s.get("views", []) or "PanelGame" in s.get("views", [])


def boot_to_home(page, url):
    """Opens the page, passes the login gate by touch and waits for the first screen after it:
    home, or for a new player the game screen of level 1."""
    started = time.time()
    page.goto(url)
    state = page.wait_for(lambda s: s.get("login") or in_play(s), timeout=60,
                          what="the login button or the first screen")
    first = time.time() - started
    if state.get("login"):
        page.tap(state["login"]["x"], state["login"]["y"])
    page.wait_for(in_play, timeout=60, what="the first screen")
    page.pump(1.0)  # the opening animation
    return first, time.time() - started


def start_level(page):
    """Touches Play on the home screen (a new player is on the board already) and waits for a
    still board."""
    if "PanelGame" not in page.probe().get("views", []):
        play = page.probe("PanelHome/Content/BtnStart").get("element")
        check(play, "the home screen has no Play button to touch")
        page.tap(play["x"], play["y"])
    return page.wait_for(lambda s: s.get("lines") and s.get("idle") and "PanelGame" in s.get("views", []),
                         timeout=60, what="a board to play")


def clear_board(page):
    """Taps a line that can leave, one at a time, until the victory screen opens."""
    for _ in range(200):
        state = page.wait_for(lambda s: s.get("idle") or "PanelVictory" in s.get("views", []), timeout=30,
                              what="the lines to stop moving")
        if "PanelVictory" in state["views"]:
            return state
        free = [line for line in state["lines"] if line["free"]]
        if not free:
            page.pump(0.2)
            continue
        page.tap(free[0]["x"], free[0]["y"])
        page.pump(0.3)
    raise Failure("the board was not cleared in 200 taps")


def case_boot(page, site, out):
    first, home = boot_to_home(page, site.url)
    layout = page.eval("({w: innerWidth, h: innerHeight, dpr: devicePixelRatio, "
                       "cw: Module.canvas.width, ch: Module.canvas.height, "
                       "css: [Module.canvas.clientWidth, Module.canvas.clientHeight], "
                       "touch: getComputedStyle(Module.canvas).touchAction})")
    check(layout["css"] == list(PHONE_CSS), "the canvas does not fill the screen: %s" % layout)
    check(layout["cw"] == PHONE_CSS[0] * PIXEL_RATIO and layout["ch"] == PHONE_CSS[1] * PIXEL_RATIO,
          "the canvas is not drawn at the device's pixel ratio: %s" % layout)
    check(layout["touch"] == "none", "the canvas lets the browser handle touches: %s" % layout)
    page.screenshot(os.path.join(out, "first-screen.png"))
    # On the board a two-finger pinch zooms it and a drag pans it; the page itself stays where it
    # is, at scale 1.
    board = page.wait_for(lambda s: s.get("lines") and s.get("idle"), timeout=30, what="a board")
    # The game zooms one step per finger movement: twelve movements apart.
    page.drag([((175 - 8 * i, 450 - 4 * i), (215 + 8 * i, 470 + 4 * i)) for i in range(13)], touches=2)
    page.pump(0.5)
    zoomed = page.probe()
    check(spread(zoomed["lines"]) > 1.1 * spread(board["lines"]),
          "a pinch did not zoom the board: %.0f -> %.0f px" % (spread(board["lines"]), spread(zoomed["lines"])))
    page.drag([(330, 700), (330, 650), (330, 600), (330, 550)])
    page.pump(0.5)
    panned = page.probe()
    moved = abs(mean_y(panned["lines"]) - mean_y(zoomed["lines"]))
    check(moved > 20, "a drag did not pan the board (moved %.0f px)" % moved)
    check(panned["idle"], "the drag sent a line off: %s" % panned)
    view = page.eval("({x: scrollX, y: scrollY, scale: visualViewport.scale})")
    check(view == {"x": 0, "y": 0, "scale": 1}, "the page scrolled or zoomed: %s" % view)
    page.screenshot(os.path.join(out, "pinched-and-panned.png"))
    # A still board is not drawn again: once a line has left (the tutorial hand and tip go with
    # it) and nothing moves, the page presents no new frames.
    free = [line for line in panned["lines"] if line["free"] and 0 < line["x"] < PHONE_CSS[0] and 0 < line["y"] < PHONE_CSS[1]]
    check(free, "no free line in view to tap: %s" % panned["lines"])
    page.tap(free[0]["x"], free[0]["y"])
    page.wait_for(lambda s: s.get("idle") and len(s.get("lines", [])) < len(panned["lines"]), timeout=30,
                  what="the tapped line to leave")
    # What the leaving line set off (the picture cells popping in) runs in game time, which a busy
    # machine's slow frames stretch: wait for the first whole second without a drawn frame.
    settled = time.time() + 20
    last = page.probe()["presented"]
    while time.time() < settled:
        page.pump(1.0)
        now = page.probe()["presented"]
        if now == last:
            break
        last = now
    before = page.probe()["presented"]
    page.pump(3.0)
    drawn = page.probe()["presented"] - before
    print("frames presented in 3 s of a still board: %d" % drawn)
    check(drawn <= 1, "a still board was drawn %d times in 3 s" % drawn)
    # Turned to landscape, the canvas follows and the board is framed again inside it.
    page.send("Emulation.setDeviceMetricsOverride", width=PHONE_CSS[1], height=PHONE_CSS[0],
              deviceScaleFactor=PIXEL_RATIO, mobile=True,
              screenOrientation={"type": "landscapePrimary", "angle": 90})
    canvas = "({cw: Module.canvas.width, ch: Module.canvas.height, css: [Module.canvas.clientWidth, Module.canvas.clientHeight]})"
    for _ in range(100):  # the page resizes the canvas on its next frames
        size = page.eval(canvas)
        if size["css"] == [PHONE_CSS[1], PHONE_CSS[0]] and size["cw"] == PHONE_CSS[1] * PIXEL_RATIO:
            break
        page.pump(0.1)
    page.pump(1.0)  # the board is framed again on the frame after the resize
    turned = page.wait_for(lambda s: s.get("lines") and s.get("idle"), timeout=30, what="the turned board")
    check(size["css"] == [PHONE_CSS[1], PHONE_CSS[0]] and size["cw"] == PHONE_CSS[1] * PIXEL_RATIO,
          "the canvas did not follow the turn: %s" % size)
    for line in turned["lines"]:
        check(0 <= line["x"] <= PHONE_CSS[1] and 0 <= line["y"] <= PHONE_CSS[0], "a line is off the turned screen: %s" % line)
    page.screenshot(os.path.join(out, "landscape.png"))
    print("first frame (login gate) %.2f s, home screen %.2f s" % (first, home))


def win_level_one(page, site, out):
    boot_to_home(page, site.url)
    board = start_level(page)
    page.screenshot(os.path.join(out, "board.png"))
    # The board is framed: every line's tap point lies on the screen.
    for line in board["lines"]:
        check(0 <= line["x"] <= PHONE_CSS[0] and 0 <= line["y"] <= PHONE_CSS[1], "a line is off screen: %s" % line)
    started = time.time()
    clear_board(page)
    page.pump(1.5)
    page.screenshot(os.path.join(out, "victory.png"))
    return time.time() - started


def case_win(page, site, out):
    win_level_one(page, site, out)
    calls = page.eval("window.unspoolHost.calls")
    events = [c["argument"] for c in calls if c["method"] == "TrackEvent"]
    check(any(re.fullmatch(r"user[AB]_win_1_\d+(sec|min)", e) for e in events),
          "the host got no win event for level 1; events: %s" % events)
    check(all(re.fullmatch(r"user[AB]_.+", e) for e in events), "an event without its A/B group: %s" % events)
    print("host events: %s" % ", ".join(events))


def case_reload(page, site, out, browser):
    win_level_one(page, site, out)
    flushes = page.eval("Module.unspoolFlushes")
    page.wait_for(lambda s: s.get("level") == 2, timeout=30, what="the saved level 2")
    # The level's write reaches the browser's storage without the page being hidden or closed.
    end = time.time() + 10
    while page.eval("Module.unspoolFlushes") <= flushes and time.time() < end:
        page.pump(0.1)
    page.reload()
    page.pump(0.5)
    state = page.wait_for(lambda s: s.get("login") or in_play(s), timeout=60, what="the page after a reload")
    check(state["level"] == 2, "a reload lost the saved level: %s" % state)
    return browser


def case_killed(page, site, out, browser):
    """The browser is killed (as a phone kills a page: no unload, no hidden event) once the win's
    write has been flushed; a new browser on the same profile finds the saved level."""
    win_level_one(page, site, out)
    page.wait_for(lambda s: s.get("level") == 2, timeout=30, what="the saved level 2")
    flushes = page.eval("Module.unspoolFlushes")
    end = time.time() + 10
    while page.eval("Module.unspoolFlushes") <= flushes and time.time() < end:
        page.pump(0.1)
    profile = browser.profile
    browser.kill()
    again = webpage.Browser(profile)
    tab = again.page()
    try:
        tab.goto(site.url)
        state = tab.wait_for(lambda s: s.get("login") or in_play(s), timeout=60, what="the page in a new browser")
        check(state["level"] == 2, "a killed browser lost the saved level: %s" % state)
        check(not tab.errors(), "errors in the new page: %s" % tab.errors())
    finally:
        tab.close()
        again.close()


GAME_SETTINGS = "TopBar/BtnSettings"
LANGUAGES = ["en", "zh-Hans", "zh-Hant", "ja", "ko"]  # the order of the settings screen's list
CJK = re.compile(r"[\u3040-\u30ff\u3400-\u9fff\uac00-\ud7af]")


def open_settings(page):
    """Touches the settings button of the home or the game screen and waits for the settings."""
    state = page.probe()
    button = "PanelHome/Bottom/BtnSettings" if "PanelHome" in state["views"] else "PanelGame/" + GAME_SETTINGS
    settings = page.probe(button).get("element")
    check(settings, "no settings button on the screen: %s" % state["views"])
    page.tap(settings["x"], settings["y"])
    page.wait_for(lambda s: "PanelSettings" in s.get("views", []), timeout=20, what="the settings screen")
    page.pump(0.8)


def case_language(page, site, out):
    boot_to_home(page, site.url)
    english = set(page.probe()["texts"])
    for code in ("ja", "zh-Hans", "zh-Hant", "ko"):
        open_settings(page)
        dropdown = page.probe("PanelSettings/Panel/LanguageRow/Dropdown").get("element")
        check(dropdown, "no language list on the settings screen")
        page.tap(dropdown["x"], dropdown["y"])
        page.pump(0.5)
        items = page.probe("PanelSettings/Panel/LanguageRow/Dropdown").get("items")
        check(items and len(items) == len(LANGUAGES), "the language list did not open: %s" % items)
        item = items[LANGUAGES.index(code)]
        page.tap(item["x"], item["y"])
        state = page.wait_for(lambda s: s.get("language") == code, timeout=20, what="the language " + code)
        page.pump(0.8)
        page.screenshot(os.path.join(out, "settings-%s.png" % code))
        close = page.probe("PanelSettings/Panel/BtnClose").get("element")
        check(close, "no close button on the settings screen")
        page.tap(close["x"], close["y"])
        page.wait_for(lambda s: "PanelSettings" not in s.get("views", []), timeout=20, what="the screen again")
        page.pump(0.8)
        state = page.probe()
        page.screenshot(os.path.join(out, "screen-%s.png" % code))
        texts = state["texts"]
        check(any(CJK.search(t) for t in texts) and not english >= set(texts),
              "the screen was not relabelled in %s: %s" % (code, texts))
        check(state["missing"] == 0, "%d characters on screen have no glyph in %s: %s" % (state["missing"], code, texts))


def case_past(page, site, out):
    """A level past the shipped pack, reached with the settings' "Go to level": the page builds it
    from its number, as the desktop does, and shows its board."""
    boot_to_home(page, site.url)
    start_level(page)
    open_settings(page)
    field = page.probe("PanelSettings/Panel/SkipRow/Input").get("element")
    check(field, "no level field on the settings screen")
    page.tap(field["x"], field["y"])
    page.pump(0.3)
    for digit in "1001":  # typed as a keyboard would: key down, the character, key up
        code = ord(digit)
        page.send("Input.dispatchKeyEvent", type="keyDown", key=digit, code="Digit" + digit,
                  windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)
        page.send("Input.dispatchKeyEvent", type="char", text=digit, key=digit)
        page.send("Input.dispatchKeyEvent", type="keyUp", key=digit, code="Digit" + digit,
                  windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)
        page.pump(0.1)
    page.pump(0.3)
    go = page.probe("PanelSettings/Panel/SkipRow/BtnGo").get("element")
    page.tap(go["x"], go["y"])
    state = page.wait_for(lambda s: "PanelSettings" not in s.get("views", []) and s.get("idle")
                          and any("1001" in t for t in s.get("texts", [])) and len(s.get("lines", [])) > 20,
                          timeout=60, what="the board of level 1001")
    page.pump(1.0)
    page.screenshot(os.path.join(out, "level-1001.png"))
    print("level 1001: %d lines" % len(state["lines"]))


def main():
    site_dir, out, case = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(out, exist_ok=True)
    if not os.path.exists(os.path.join(site_dir, "index.wasm")):
        print("no web build in %s" % site_dir)
        return 1
    site = webpage.Site(site_dir)
    browser = webpage.Browser()
    page = browser.page()
    try:
        if case == "boot":
            case_boot(page, site, out)
        elif case == "win":
            case_win(page, site, out)
        elif case == "reload":
            case_reload(page, site, out, browser)
        elif case == "killed":
            case_killed(page, site, out, browser)
        elif case == "past":
            case_past(page, site, out)
        elif case == "language":
            case_language(page, site, out)
        else:
            print("unknown case %s" % case)
            return 2
        errors = page.errors()
        check(not errors, "errors in the page console:\n  " + "\n  ".join(errors))
        print("web.%s: passed" % case)
        return 0
    except (Failure, AssertionError) as failure:
        print("web.%s: FAILED: %s" % (case, failure))
        try:
            page.screenshot(os.path.join(out, "failure-%s.png" % case))
        except Exception:  # the browser is gone (the killed case)
            pass
        for kind, text in page.console[-30:]:
            print("  console %s: %s" % (kind, text[:300]))
        return 1
    finally:
        page.close()
        browser.close()
        site.close()


if __name__ == "__main__":
    sys.exit(main())
