"""Headless Chromium driven over the DevTools protocol, with nothing but Python's standard
library: the browser speaks the protocol on a pair of pipes (--remote-debugging-pipe), one
JSON message per NUL-terminated chunk, so no WebSocket is needed.

    with Browser() as browser:
        page = browser.new_page()
        page.call("Page.navigate", url="http://127.0.0.1:8000/")
"""

import base64
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time


class ProtocolError(RuntimeError):
    pass


def find_chromium():
    """The browser named by $CHROMIUM, else the first chromium on the PATH."""
    named = os.environ.get("CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    raise RuntimeError("no chromium on the PATH (install-deps.sh web installs it), "
                       "or name one in $CHROMIUM")


def chromium_flags(user_data_dir):
    flags = [
        "--headless",
        "--remote-debugging-pipe",
        f"--user-data-dir={user_data_dir}",
        # This machine's network is closed: the browser's own connections (updates, sync,
        # safe browsing) would only be refused, many at a time.
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--disable-quic",
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-gpu",
        # A page in the background of a headless browser is still the page under test.
        "--disable-background-timer-throttling",
        "--disable-renderer-backgrounding",
        "--disable-backgrounding-occluded-windows",
        "--autoplay-policy=user-gesture-required",
        "about:blank",
    ]
    # Chromium refuses to start as root with its sandbox; for any other user it keeps it.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.insert(0, "--no-sandbox")
    return flags


class Browser:
    def __init__(self, executable=None, extra_flags=()):
        self._profile = tempfile.mkdtemp(prefix="td-chromium-")
        to_browser_read, to_browser_write = os.pipe()
        from_browser_read, from_browser_write = os.pipe()

        def browser_fds():
            # The browser reads commands on fd 3 and writes answers on fd 4 (through copies
            # above both, so that neither end is overwritten by the other).
            commands = os.dup(to_browser_read) + 100
            os.dup2(to_browser_read, commands)
            answers = commands + 1
            os.dup2(from_browser_write, answers)
            os.dup2(commands, 3)
            os.dup2(answers, 4)

        self._log = open(os.path.join(self._profile, "chromium.log"), "wb")
        self._process = subprocess.Popen(
            [executable or find_chromium(), *chromium_flags(self._profile), *extra_flags],
            stdin=subprocess.DEVNULL, stdout=self._log, stderr=self._log,
            preexec_fn=browser_fds, pass_fds=(3, 4))
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._out = os.fdopen(to_browser_write, "wb", buffering=0)
        self._in = os.fdopen(from_browser_read, "rb", buffering=0)
        self._next_id = 0
        self._lock = threading.Lock()
        self._answers = {}
        self._events = []  # (sessionId, method, params), in arrival order
        self._arrived = threading.Condition(self._lock)
        self._closed = False
        self._reader = threading.Thread(target=self._read_loop, daemon=True)
        self._reader.start()
        try:
            self.version = self.call("Browser.getVersion")["product"]
        except ProtocolError as e:
            self._log.flush()
            with open(self._log.name, "rb") as log:
                said = log.read()[-2000:].decode(errors="replace")
            self.close()
            raise ProtocolError(f"the browser did not start ({e}); it said:\n{said}") from e

    def _read_loop(self):
        pending = b""
        while True:
            chunk = self._in.read(1 << 16)
            if not chunk:
                break
            pending += chunk
            *messages, pending = pending.split(b"\0")
            with self._arrived:
                for raw in messages:
                    message = json.loads(raw)
                    if "id" in message:
                        self._answers[message["id"]] = message
                    else:
                        self._events.append((message.get("sessionId"), message["method"],
                                             message.get("params", {})))
                self._arrived.notify_all()
        with self._arrived:
            self._closed = True
            self._arrived.notify_all()

    def send(self, method, session=None, **params):
        with self._lock:
            self._next_id += 1
            number = self._next_id
        message = {"id": number, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        try:
            self._out.write(json.dumps(message).encode() + b"\0")
        except OSError as e:
            raise ProtocolError(f"{method}: the browser has gone ({e})") from e
        return number

    def call(self, method, session=None, timeout=30, **params):
        number = self.send(method, session, **params)
        deadline = time.monotonic() + timeout
        with self._arrived:
            while number not in self._answers:
                left = deadline - time.monotonic()
                if self._closed or left <= 0:
                    raise ProtocolError(f"{method}: no answer"
                                        + (" (the browser has gone)" if self._closed else ""))
                self._arrived.wait(left)
            answer = self._answers.pop(number)
        if "error" in answer:
            raise ProtocolError(f"{method}: {answer['error'].get('message')}")
        return answer.get("result", {})

    def wait_event(self, method, session=None, timeout=30, match=lambda params: True):
        """The first event of `method` (of `session`) that `match` takes, removed from the
        queue; earlier events of other kinds stay."""
        deadline = time.monotonic() + timeout
        with self._arrived:
            while True:
                for index, (sid, name, params) in enumerate(self._events):
                    if name == method and (session is None or sid == session) and match(params):
                        del self._events[index]
                        return params
                left = deadline - time.monotonic()
                if self._closed or left <= 0:
                    raise ProtocolError(f"no {method} event")
                self._arrived.wait(left)

    def take_events(self, method, session=None):
        with self._arrived:
            taken = [p for sid, name, p in self._events
                     if name == method and (session is None or sid == session)]
            self._events = [e for e in self._events
                            if not (e[1] == method and (session is None or e[0] == session))]
        return taken

    def new_page(self):
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        return Page(self, target, session)

    def close(self):
        if self._process.poll() is None:
            try:
                self.send("Browser.close")
                self._process.wait(timeout=10)
            except (OSError, ProtocolError, subprocess.TimeoutExpired):
                self._process.kill()
                self._process.wait()
        self._out.close()
        self._log.close()
        shutil.rmtree(self._profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Page:
    def __init__(self, browser, target, session):
        self.browser = browser
        self.target = target
        self.session = session
        self.console = []
        for domain in ("Page", "Runtime"):
            self.call(f"{domain}.enable")

    def call(self, method, timeout=30, **params):
        return self.browser.call(method, self.session, timeout, **params)

    def wait_event(self, method, timeout=30, match=lambda params: True):
        return self.browser.wait_event(method, self.session, timeout, match)

    def evaluate(self, expression, timeout=30):
        answer = self.call("Runtime.evaluate", timeout, expression=expression,
                           returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in answer:
            raise ProtocolError(f"{expression}: {answer['exceptionDetails'].get('text')}: "
                                f"{answer['result'].get('description', '')}")
        return answer["result"].get("value")

    def console_lines(self):
        """The console's lines so far, as text."""
        for params in self.browser.take_events("Runtime.consoleAPICalled", self.session):
            self.console.append(" ".join(str(a.get("value", a.get("description", "")))
                                         for a in params.get("args", [])))
        return self.console

    def emulate(self, width, height, scale, touch):
        """A screen of width x height CSS pixels at `scale` device pixels each; with `touch`,
        a phone held sideways, taken by touch."""
        metrics = dict(width=width, height=height, deviceScaleFactor=scale, mobile=touch)
        if touch:
            metrics["screenOrientation"] = {"type": "landscapePrimary", "angle": 90}
        self.call("Emulation.setDeviceMetricsOverride", **metrics)
        self.call("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5)
        if touch:
            self.call("Emulation.setEmitTouchEventsForMouse", enabled=True,
                      configuration="mobile")

    def navigate(self, url, timeout=30):
        self.call("Page.navigate", url=url)
        self.wait_event("Page.loadEventFired", timeout)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png",
                         captureBeyondViewport=False)["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    # Input in CSS pixels.
    def touch(self, phase, x, y):
        kind = {"down": "touchStart", "move": "touchMove", "up": "touchEnd"}[phase]
        points = [] if phase == "up" else [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def mouse(self, phase, x, y, held=False):
        """The left button pressed, moved (`held` down or not) or released at x, y."""
        kind = {"down": "mousePressed", "move": "mouseMoved", "up": "mouseReleased"}[phase]
        button = phase != "move" or held
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y,
                  button="left" if button else "none",
                  buttons=1 if phase == "down" or (phase == "move" and held) else 0,
                  clickCount=1 if phase != "move" else 0)

    def insert_text(self, text):
        """Text as an on-screen keyboard commits it, into the focused element."""
        self.call("Input.insertText", text=text)

    def key(self, key, code, key_code, text=""):
        """A key pressed and released on a physical keyboard."""
        down = dict(type="keyDown" if text else "rawKeyDown", key=key, code=code,
                    windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code)
        if text:
            down.update(text=text, unmodifiedText=text)
        self.call("Input.dispatchKeyEvent", **down)
        self.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                  windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code)
