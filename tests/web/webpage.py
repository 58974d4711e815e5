"""Drives the browser build in headless Chromium over the DevTools protocol, as a phone would:
a 390 x 844 portrait screen at pixel ratio 3 with touch, real touch events on the canvas.

Used by tests/web/test_web.py. Needs /usr/bin/chromium and python3-websocket (Debian).
"""
import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket

CHROMIUM = os.environ.get("UNSPOOL_CHROMIUM", "/usr/bin/chromium")
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                             ".js": "text/javascript"})

    def log_message(self, *args):
        pass


class Site:
    """The built site on a free port of 127.0.0.1, for the life of the object."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Browser:
    """One headless Chromium with its own profile (its storage outlives pages, not the object)."""

    def __init__(self, profile=None):
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="unspool-chromium-")
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        self.process = subprocess.Popen(
            [CHROMIUM, "--headless=new", "--no-sandbox", "--disable-gpu", "--use-angle=swiftshader",
             "--enable-unsafe-swiftshader", "--no-first-run", "--no-default-browser-check",
             "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
             "--autoplay-policy=no-user-gesture-required", "--remote-debugging-port=0",
             "--user-data-dir=" + self.profile, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 30
        while time.time() < deadline:
            if os.path.exists(port_file):
                lines = open(port_file).read().split()
                if lines:
                    self.port = int(lines[0])
                    return
            time.sleep(0.05)
        self.close()
        raise RuntimeError("Chromium did not start (no DevToolsActivePort)")

    def page(self):
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % self.port))
        page = next(t for t in targets if t["type"] == "page")
        return Page(page["webSocketDebuggerUrl"])

    def kill(self):
        """Ends Chromium at once (SIGKILL): no page is told; the profile stays."""
        self.process.kill()
        self.process.wait()

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    """One tab: commands, the console and exceptions it reported, touches and screenshots."""

    def __init__(self, ws_url):
        self.ws = websocket.create_connection(ws_url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.console = []     # (type, text)
        self.exceptions = []  # text
        for domain in ("Runtime", "Page", "Log"):
            self.send(domain + ".enable")
        self.send("Emulation.setDeviceMetricsOverride", **PHONE)
        self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def _event(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append((params.get("type"), text))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            self.exceptions.append(details.get("exception", {}).get("description") or details.get("text"))
        elif method == "Log.entryAdded":
            entry = params.get("entry", {})
            self.console.append(("log-" + entry.get("level", ""), entry.get("text", "")))

    def send(self, method, **params):
        self.next_id += 1
        wanted = self.next_id
        self.ws.send(json.dumps({"id": wanted, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == wanted:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self._event(message)

    def pump(self, seconds):
        """Takes the events that arrive within `seconds`."""
        end = time.time() + seconds
        self.ws.settimeout(0.05)
        try:
            while time.time() < end:
                try:
                    self._event(json.loads(self.ws.recv()))
                except websocket.WebSocketTimeoutException:
                    pass
        finally:
            self.ws.settimeout(60)

    def eval(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("page script failed: %s" % result["exceptionDetails"].get("text"))
        return result.get("result", {}).get("value")

    def goto(self, url):
        self.send("Page.navigate", url=url)

    def reload(self):
        self.send("Page.reload", ignoreCache=False)

    def probe(self, element=""):
        """The game's state (App/WebMain.cpp: Probe); {} while the page is (re)loading."""
        try:
            text = self.eval("typeof Module !== 'undefined' && Module.calledRun ? "
                             "Module.ccall('unspool_web_probe', 'string', ['string'], [%s]) : '{}'" % json.dumps(element))
        except RuntimeError as error:
            if "navigated" in str(error) or "context" in str(error).lower():
                return {}
            raise
        return json.loads(text or "{}")

    def wait_for(self, condition, timeout=60, what="a condition"):
        end = time.time() + timeout
        while time.time() < end:
            state = self.probe()
            if condition(state):
                return state
            self.pump(0.1)
        raise AssertionError("timed out waiting for %s; last state %s" % (what, json.dumps(self.probe())[:600]))

    def tap(self, x, y, hold=0.08):
        point = [{"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 1}]
        self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        self.pump(hold)
        self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        self.pump(0.05)

    def drag(self, points, step=0.03, touches=1):
        """A drag with one finger, or `touches` fingers moving apart (a pinch) along `points`."""
        def fingers(p):
            if touches == 1:
                return [{"x": p[0], "y": p[1], "id": 1}]
            return [{"x": p[0][0], "y": p[0][1], "id": 1}, {"x": p[1][0], "y": p[1][1], "id": 2}]
        self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=fingers(points[0]))
        for p in points[1:]:
            self.pump(step)
            self.send("Input.dispatchTouchEvent", type="touchMove", touchPoints=fingers(p))
        self.pump(step)
        self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        self.pump(0.05)

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        return path

    def errors(self):
        """Console errors and uncaught exceptions so far, and the game's own error log lines."""
        found = ["exception: %s" % e for e in self.exceptions]
        for kind, text in self.console:
            if kind in ("error", "assert", "log-error") or text.startswith("[error]"):
                found.append("%s: %s" % (kind, text))
        return found

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass
