#!/usr/bin/env python3
"""The browser test: headless Chromium opens the browser build from a local server and plays
tests/web/first_wall.td on a phone's touch screen and with a desktop's mouse; each picture it
takes is compared with the desktop build's headless picture of the same moment.

    tests/web/web_test.py --page build-web --game build/thirteen-doors \
        --window-play build/tools/window_play/window_play --out build-web-test

For each screen (a phone held sideways, 844 x 390 at two device pixels a CSS pixel, taken by
touch; a desktop window, 1280 x 720, taken by the mouse and the keyboard):
- the script is played headless with a `resize` to the canvas's size in front: its
  screenshots are the pictures to match, and window_play writes down its input (each tap in
  stage pixels, each typed letter, each screenshot) at its game time;
- the page is opened and, from its first picture on, that input is given to it at the same
  times: touches or mouse clicks at the same places, the letters through the page's hidden
  text input as a phone's keyboard commits them, or as keys of a physical keyboard;
- each picture must match its own (pictures.py), and not those of the screens before and
  after it;
- before the letters the page's text input has the focus, given within the tap's own event
  (a phone raises its keyboard only then), and once the lock is left it has lost it; the
  canvas fills the window at the device pixel ratio; on the phone, turned upright and back,
  the view is as it was; the page throws no error;
- tests/web/sound.td is played the same way, and the page's sound read at its screenshots:
  with an audio context that, as a phone's browser does, waits for a gesture (a headless one
  does not): the music waits until the first tap starts the context, loops at one half on the
  first wall and at about a fifth once the sound panel turned it down, and a button's sound played
  and was let go once it ended.
Ends with 'N passed, N failed'; exit 0 when all passed. The pictures stay in --out.
"""

import argparse
import concurrent.futures
import pathlib
import subprocess
import sys
import time
from dataclasses import dataclass

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import page_hooks  # noqa: E402
import pictures  # noqa: E402
from browser import Browser, ProtocolError  # noqa: E402
from static_server import StaticServer  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
SCRIPT = HERE / "first_wall.td"
SOUND_SCRIPT = HERE / "sound.td"
# Offline, as the headless run is: the connectivity probe asks a port where nothing listens
# and fails at once.
DEFAULT_QUERY = "probeHost=127.0.0.1:9"
FIRST_PICTURE_WITHIN = 20.0  # seconds
SETTLE = 0.7  # seconds for a turned screen to be drawn again
COMPARING_AT_ONCE = 4
LATE_FRAMES = 6  # how many frames (of 30 a second) a browser's picture may come late


@dataclass
class Screen:
    name: str
    width: int  # CSS pixels
    height: int
    ratio: int  # device pixels per CSS pixel
    touch: bool

    @property
    def canvas(self):
        return self.width * self.ratio, self.height * self.ratio


SCREENS = [Screen("phone", 844, 390, 2, True), Screen("desktop", 1280, 720, 1, False)]


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = []

    def check(self, name, ok, detail=""):
        line = f"{'ok  ' if ok else 'FAIL'} {name}" + (f": {detail}" if detail else "")
        print(line, flush=True)
        if ok:
            self.passed += 1
        else:
            self.failed.append(line)
        return ok


def read_plan(path):
    """The plan's lines as (milliseconds, what, arguments)."""
    plan = []
    for line in path.read_text().splitlines():
        if not line or line.startswith("#"):
            continue
        at, what, *rest = line.split(" ", 2)
        plan.append((float(at), what, rest[0].split(" ") if rest else []))
    return plan


def plan_of(source, screen, args, folder):
    """The plan of input of a script played at the screen's canvas size."""
    width, height = screen.canvas
    script = folder / f"{source.stem}.td"
    folder.mkdir(parents=True, exist_ok=True)
    script.write_text(f"resize {width} {height}\n" + source.read_text())
    plan = folder / f"{source.stem}_plan.txt"
    subprocess.run([args.window_play, "--script", str(script), "--out", str(plan)], check=True)
    return read_plan(plan)


def play_headless(screen, args, folder):
    """The pictures to match and the plan of input, from the script played at the canvas's
    size. The pictures are taken at the script's times (folder `desktop`) and, for screens
    that move (the how-to screen's hands), each again one to LATE_FRAMES frames later after
    the input before it (`desktop+N`): the browser's pictures come a little late."""
    width, height = screen.canvas
    body = SCRIPT.read_text()
    plan = plan_of(SCRIPT, screen, args, folder)
    references = []
    for late in range(LATE_FRAMES + 1):
        pictures_dir = folder / ("desktop" if late == 0 else f"desktop+{late}")
        pictures_dir.mkdir(exist_ok=True)
        delayed = folder / "script_late.td"
        wait = f"frames {late}\n" if late else ""
        delayed.write_text(f"resize {width} {height}\n" + "".join(
            (wait + line if line.startswith("screenshot ") else line)
            for line in body.splitlines(keepends=True)))
        subprocess.run([args.game, "--script", str(delayed), "--screenshots",
                        str(pictures_dir)], check=True)
        references.append(pictures_dir)
    return references, plan


def wait_for_first_picture(page):
    """The monotonic time at which the page showed its first picture."""
    deadline = time.monotonic() + FIRST_PICTURE_WITHIN
    while time.monotonic() < deadline:
        since = page.evaluate("window.__tdPicture && window.__tdPicture.shown !== null"
                              " ? performance.now() - window.__tdPicture.shown : null")
        if since is not None:
            return time.monotonic() - since / 1000
        time.sleep(0.02)
    raise ProtocolError(f"the page drew nothing within {FIRST_PICTURE_WITHIN:.0f} s")


# The events within which a phone's browser raises its keyboard for a focused input.
TAP_EVENTS = {True: ("touchstart", "touchend", "pointerdown", "pointerup", "click"),
              False: ("mousedown", "mouseup", "pointerdown", "pointerup", "click")}

# The keys of the plan (X key names) as the browser's key events name them.
KEYS = {"Escape": ("Escape", "Escape", 27, ""), "BackSpace": ("Backspace", "Backspace", 8, ""),
        "Return": ("Enter", "Enter", 13, "\r"), "Tab": ("Tab", "Tab", 9, "")}


def typed_key(char):
    """A character as a physical keyboard's key event names it."""
    if char.isalpha():
        return char, f"Key{char.upper()}", ord(char.upper()), char
    if char.isdigit():
        return char, f"Digit{char}", ord(char), char
    return char, "", 0, char


class Player:
    """Gives the plan's input to the page at the plan's times, from its first picture on."""

    def __init__(self, page, screen, shots, checks):
        self.page, self.screen, self.shots, self.checks = page, screen, shots, checks
        self.taken = []
        self.typing_checked = False
        self.pressed = False

    def play(self, plan, start=None):
        """From `start` (a monotonic time: the plan's time 0), else the first picture."""
        if start is None:
            start = wait_for_first_picture(self.page)
        for at, what, rest in plan:
            due = start + at / 1000
            wait = due - time.monotonic()
            if wait > 0:
                time.sleep(wait)
            else:
                start -= wait  # a step that took longer moves the rest on: never faster
            getattr(self, f"_{what}")(*rest)

    def _pointer(self, phase, x, y):
        css_x, css_y = float(x) / self.screen.ratio, float(y) / self.screen.ratio
        if self.screen.touch:
            self.page.touch(phase, css_x, css_y)
        else:
            # A mouse moves to where it presses, as a hand on it does (SDL takes a button's
            # place from the pointer's last move).
            if phase == "down":
                self.page.mouse("move", css_x, css_y, held=False)
            self.page.mouse(phase, css_x, css_y, held=self.pressed)
        if phase != "move":
            self.pressed = phase == "down"
        if phase == "down":
            self.typing_checked = False

    def _down(self, x, y):
        self._pointer("down", x, y)

    def _move(self, x, y):
        self._pointer("move", x, y)

    def _up(self, x, y):
        self._pointer("up", x, y)

    def _key(self, name):
        self.page.key(*KEYS[name])

    def _text(self, char):
        if not self.typing_checked:
            focused = self.page.evaluate(page_hooks.FOCUSED)
            tap = focused["during"] in TAP_EVENTS[self.screen.touch]
            self.checks.check(f"{self.screen.name}: the tap on the lock gives the page's text "
                              "input the focus, within the tap's own event",
                              focused["typing"] and tap,
                              f"the focus is on {focused['tag']}, given during "
                              f"{focused['during'] or 'no event'}")
            self.typing_checked = True
        if self.screen.touch:
            self.page.insert_text(char)
        else:
            self.page.key(*typed_key(char))

    def _shot(self, name):
        self.page.screenshot(self.shots / name)
        self.taken.append(name)


def nearest(shot, references, name):
    """The difference from the reference of `name` that `shot` is nearest to, among its late
    ones when the one on time does not match."""
    best = None
    for folder in references:
        diff = pictures.difference(shot, folder / name)
        if best is None or (diff.worst_tile, diff.whole) < (best.worst_tile, best.whole):
            best = diff
        if pictures.matches(best):
            break
    return best


def compare_all(screen, taken, shots, references, checks):
    """Each picture matches its own reference, and not those of the pictures before and
    after it: a tap that was lost leaves the screen before, one taken twice shows the next."""
    with concurrent.futures.ThreadPoolExecutor(COMPARING_AT_ONCE) as pool:
        own = list(pool.map(lambda name: nearest(shots / name, references, name), taken))
        pairs = [(name, other) for i, name in enumerate(taken)
                 for other in taken[max(i - 1, 0):i + 2] if other != name]
        wrong = list(pool.map(lambda pair: pictures.difference(shots / pair[0],
                                                               references[0] / pair[1]), pairs))
    for name, diff in zip(taken, own):
        checks.check(f"{screen.name}: {name} as on the desktop", pictures.matches(diff), str(diff))
    for (name, other), diff in zip(pairs, wrong):
        if pictures.matches(diff):
            checks.check(f"{screen.name}: {name} unlike {other}", False,
                         f"the browser's {name} passes for {other}: {diff}")
    if pairs:
        (name, other), diff = min(zip(pairs, wrong), key=lambda p: p[1].worst_tile)
        checks.check(f"{screen.name}: no picture passes for the screen before or after it",
                     not any(pictures.matches(d) for d in wrong),
                     f"the nearest, {name} against {other}: {diff}")


def check_canvas(screen, page, checks, label):
    canvas = page.evaluate(page_hooks.CANVAS)
    want = (canvas and round(canvas["innerWidth"] * canvas["ratio"]),
            canvas and round(canvas["innerHeight"] * canvas["ratio"]))
    have = canvas and (canvas["width"], canvas["height"])
    checks.check(f"{screen.name}: the canvas fills the window at the device pixel ratio "
                 f"({label})", bool(canvas) and have == want, f"{canvas}")


def turn_phone(screen, page, folder, references, last_picture, checks):
    """Upright and back: the view is drawn again as it was."""
    page.emulate(screen.height, screen.width, screen.ratio, screen.touch)
    time.sleep(SETTLE)
    check_canvas(screen, page, checks, "upright")
    page.emulate(screen.width, screen.height, screen.ratio, screen.touch)
    time.sleep(SETTLE)
    check_canvas(screen, page, checks, "turned back")
    page.screenshot(folder / "turned_back.png")
    diff = nearest(folder / "turned_back.png", references, last_picture)
    checks.check(f"{screen.name}: turned upright and back, {last_picture} as before",
                 pictures.matches(diff), str(diff))


def run_screen(screen, args, server, checks):
    folder = pathlib.Path(args.out) / screen.name
    references, plan = play_headless(screen, args, folder)
    shots = folder / "browser"
    shots.mkdir(parents=True, exist_ok=True)
    with Browser() as browser:
        page = browser.new_page()
        for hook in (page_hooks.FIRST_PICTURE, page_hooks.FOCUS_CALLS):
            page.call("Page.addScriptToEvaluateOnNewDocument", source=hook)
        page.emulate(screen.width, screen.height, screen.ratio, screen.touch)
        page.navigate(f"{server.url}index.html?{args.query}")
        player = Player(page, screen, shots, checks)
        player.play(plan)
        check_canvas(screen, page, checks, "as opened")
        focused = page.evaluate(page_hooks.FOCUSED)
        checks.check(f"{screen.name}: once the lock is left the text input has lost the focus",
                     not focused["typing"], f"the focus is on {focused['tag']}")
        compare_all(screen, player.taken, shots, references, checks)
        if screen.touch:
            turn_phone(screen, page, folder, references, player.taken[-1], checks)
        errors = browser.take_events("Runtime.exceptionThrown", page.session)
        checks.check(f"{screen.name}: the page threw no error", not errors,
                     "; ".join(e["exceptionDetails"].get("text", "") + " " +
                               e["exceptionDetails"].get("exception", {}).get("description", "")
                               for e in errors))
        (folder / "console.txt").write_text("\n".join(page.console_lines()) + "\n")


class Listener(Player):
    """Plays a plan and, at each of its screenshots, reads the page's sound instead."""

    def __init__(self, page, screen):
        super().__init__(page, screen, None, Checks())
        self.heard = {}

    def _shot(self, name):
        self.heard[name] = self.page.evaluate("tdPage.audio.state()")


def music_of(heard):
    """The looping sounds that play, as (channel, volume)."""
    return [(s["channel"], round(s["volume"], 3)) for s in heard["playing"] if s["loop"]]


def check_sound(screen, args, server, checks):
    plan = plan_of(SOUND_SCRIPT, screen, args, pathlib.Path(args.out) / screen.name)
    with Browser() as browser:
        page = browser.new_page()
        for hook in (page_hooks.FIRST_PICTURE, page_hooks.GESTURE_FOR_SOUND):
            page.call("Page.addScriptToEvaluateOnNewDocument", source=hook)
        page.emulate(screen.width, screen.height, screen.ratio, screen.touch)
        page.navigate(f"{server.url}index.html?{args.query}")
        wait_for_first_picture(page)
        time.sleep(0.5)
        before = page.evaluate("tdPage.audio.state()")
        listener = Listener(page, screen)
        listener.play(plan)
    wall, quieter = listener.heard["wall.png"], listener.heard["quieter.png"]
    checks.check(f"{screen.name}: before the first tap the music waits in a suspended context",
                 before["context"] == "suspended" and before["time"] == 0
                 and [v for _, v in music_of(before)] == [0.5], str(before))
    by = "touch" if screen.touch else "click"
    checks.check(f"{screen.name}: the first {by} starts the audio context, and its clock runs",
                 wall["context"] == "running" and quieter["time"] > wall["time"] > 0,
                 f"{wall['context']} at {wall['time']:.2f} s, then {quieter['time']:.2f} s")
    checks.check(f"{screen.name}: on the first wall one music loops at one half",
                 [v for _, v in music_of(wall)] == [0.5], str(wall["playing"]))
    music = music_of(quieter)
    # Where a touch's last move lands the knob varies by a few hundredths.
    checks.check(f"{screen.name}: the sound panel turns the same music down, to about a fifth",
                 [c for c, _ in music] == [c for c, _ in music_of(wall)] and len(music) == 1
                 and 0.1 <= music[0][1] <= 0.3, str(quieter["playing"]))
    checks.check(f"{screen.name}: the step's button sounded, and once it ended was let go",
                 quieter["played"] > 1 and len(quieter["playing"]) == len(music),
                 f"{quieter['played']} sounds started, playing {quieter['playing']}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--page", required=True, help="the browser build's folder")
    parser.add_argument("--game", required=True, help="the desktop build's program")
    parser.add_argument("--window-play", required=True, help="the desktop build's window_play")
    parser.add_argument("--out", required=True, help="where the pictures go")
    parser.add_argument("--query", default=DEFAULT_QUERY, help="the page's settings")
    parser.add_argument("--screens", default=",".join(s.name for s in SCREENS))
    args = parser.parse_args()
    checks = Checks()
    with StaticServer(args.page) as server:
        for screen in SCREENS:
            if screen.name not in args.screens.split(","):
                continue
            try:
                run_screen(screen, args, server, checks)
            except (ProtocolError, subprocess.CalledProcessError, ValueError) as e:
                checks.check(f"{screen.name}: the page plays through", False, str(e))
            try:
                check_sound(screen, args, server, checks)
            except (ProtocolError, subprocess.CalledProcessError, KeyError) as e:
                checks.check(f"{screen.name}: the page plays its sound through", False, str(e))
    print(f"{checks.passed} passed, {len(checks.failed)} failed")
    return 0 if not checks.failed else 1


if __name__ == "__main__":
    sys.exit(main())
