#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

"""Plays the page that shows the queue at work in a real browser, headless
Chromium, by keyboard, and checks at each step what it shows against the
program's own list of steps (heap_picture steps): the step in the address,
the vector slot by slot, the slots marked as changed, the words that say
what the step did, and the output so far, which must be the first lines of
the README's sample. Then the buttons, a link to a step, and a screenshot
of one step at a phone's width and a desktop's, kept in SHOTS for a person
to look at.

    page.py CHROMIUM PAGE STEPS_PROGRAM README SHOTS
"""

import base64
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

try:
    import websocket  # Debian's python3-websocket
except ImportError:
    if "CI" in os.environ:
        sys.exit("page.py needs python3-websocket, which CI installs")
    print(
        f"Skipped: this check needs python3-websocket for {sys.executable}"
        " (on Debian: apt-get install python3-websocket, and build with"
        " -DPAIR_QUEUE_PYTHON3=/usr/bin/python3 if that is another python3)"
    )
    sys.exit(0)


class Browser:
    """Headless Chromium with one page, driven over the DevTools protocol."""

    def __init__(self, chromium):
        self.profile = tempfile.mkdtemp(prefix="page-check-")
        self.socket = None
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--remote-debugging-port=0",
                 f"--user-data-dir={self.profile}", "about:blank"]
        # Chromium's sandbox will not start as root; a user's browser keeps it.
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")
        # Its crash reports and caches in the profile too, not in the
        # user's home.
        environment = dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.profile, "config"),
                           XDG_CACHE_HOME=os.path.join(self.profile, "cache"))
        # In a session of its own, so that it ends with every process it
        # started, however this check ends.
        self.process = subprocess.Popen([chromium, *flags], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        env=environment, start_new_session=True)
        try:
            self.connect(chromium)
        except BaseException:
            self.close()
            raise

    def connect(self, chromium):
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        for _ in range(300):
            if os.path.exists(port_file) and open(port_file).read().count("\n") >= 1:
                break
            if self.process.poll() is not None:
                raise SystemExit(f"{chromium} ended with {self.process.returncode} before it listened")
            time.sleep(0.1)
        else:
            raise SystemExit(f"{chromium} did not listen within 30 s")
        port = open(port_file).read().split("\n")[0]
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10) as answer:
            pages = [t for t in json.load(answer) if t["type"] == "page"]
        self.socket = websocket.create_connection(pages[0]["webSocketDebuggerUrl"], timeout=30)
        self.next_id = 0
        self.events = []
        self.call("Page.enable")
        self.call("Runtime.enable")

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise SystemExit(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def wait_for(self, event):
        deadline = time.time() + 30
        while time.time() < deadline:
            for i, message in enumerate(self.events):
                if message.get("method") == event:
                    del self.events[: i + 1]
                    return
            self.events.append(json.loads(self.socket.recv()))
        raise SystemExit(f"no {event} within 30 s")

    def open(self, url):
        # By way of an empty page, so that a URL that differs from the one
        # shown only in its fragment is loaded anew, not scrolled to.
        for address in ("about:blank", url):
            self.events.clear()
            self.call("Page.navigate", url=address)
            self.wait_for("Page.loadEventFired")

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise SystemExit(f"the page failed: {result['exceptionDetails']}")
        return result["result"].get("value")

    def key(self, key, code, key_code):
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=key_code)

    def screenshot(self, width, path):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=900, deviceScaleFactor=1, mobile=width < 600)
        shot = self.call("Page.captureScreenshot", format="png", captureBeyondViewport=True)
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    def close(self):
        if self.socket is not None:
            self.socket.close()
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
            self.process.wait(timeout=10)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            pass
        # Whatever of its session is left.
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


SHOWN = """JSON.stringify({
  step: document.body.dataset.step,
  hash: location.hash,
  counter: document.getElementById("counter").textContent,
  what: document.getElementById("what").textContent,
  vector: [...document.querySelectorAll("#vector tbody tr")].map((r) => [...r.cells].map((c) => c.textContent)),
  tree: [...document.querySelectorAll("#tree g.node")].map((g) => [Number(g.dataset.slot),
        g.querySelector("text").textContent, g.classList.contains("changed"), g.textContent.includes("\\u2605")]),
  output: document.getElementById("output").textContent,
  disabled: ["first", "back", "forward", "last"].filter((id) => document.getElementById(id).disabled)
})"""


def pair(p):
    return "{%d,%d}" % tuple(p)


def check(step, shown, sample, last):
    """The differences between what the page shows and the step, in words."""
    wrong = []
    n = step["step"]
    if shown["step"] != str(n) or shown["hash"] != f"#step={n}" or shown["counter"] != f"Step {n} of {last}":
        wrong.append(f"it shows step {shown['step']} ({shown['counter']!r}, address {shown['hash']!r})")
    marked = [k for k in range(len(step["c"])) if k in step["changed"]]
    rows = [[f"c[{k}]", pair(p), "changed" if k in marked else ""] for k, p in enumerate(step["c"])]
    if shown["vector"] != rows:
        wrong.append(f"its vector is {shown['vector']}, not {rows}")
    nodes = [[k, pair(p), k in marked, k in marked] for k, p in enumerate(step["c"])]
    if shown["tree"] != nodes:
        wrong.append(f"its tree is {shown['tree']}, not {nodes}")
    output = "".join(line + "\n" for line in sample[: step["printed"]])
    if shown["output"] != output:
        wrong.append(f"its output so far is {shown['output']!r}, not the sample's first {step['printed']} lines")
    said = shown["what"]
    words = {"start": ["pq is empty"],
             "push": [f"push {pair(step.get('pair', [0, 0]))} into pq", f"c[{step.get('rest')}]"],
             "copy": ["copy of pq"],
             "pop": [f"pop cpq's top, {pair(step.get('pair', [0, 0]))}, printed as line {step.get('line')}"]}
    if "top" in step:
        words["pop"].append(f"{pair(step['top'])} took its place at the top")
    for w in words[step["op"]] + [f"Step {n}"]:
        if w not in said:
            wrong.append(f"its words, {said!r}, do not say {w!r}")
    disabled = (["first", "back"] if n == 0 else []) + (["forward", "last"] if n == last else [])
    if shown["disabled"] != disabled:
        wrong.append(f"the buttons disabled are {shown['disabled']}, not {disabled}")
    return wrong


def end_by_signal(number, _frame):
    sys.exit(128 + number)


def main():
    chromium, page, program, readme, shots = sys.argv[1:6]
    # Chromium, in a session of its own, gets no signal sent to this
    # check's process group: a SIGTERM or a SIGHUP (a job cancelled, a
    # terminal closed) ends the check as a Ctrl-C does, closing the browser.
    for number in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, end_by_signal)
    steps = [json.loads(line) for line in subprocess.run([program, "steps"], check=True, stdout=subprocess.PIPE,
                                                         text=True).stdout.splitlines()]
    text = open(readme, encoding="utf-8").read()
    sample = re.search(r"\n\$ build/release/pair_queue\n((?:\{[^\n]*\n)+)```", text).group(1).splitlines()
    last = len(steps) - 1
    url = "file://" + urllib.request.pathname2url(os.path.abspath(page))
    browser = Browser(chromium)
    failures = []
    try:
        browser.open(url)
        # Every step, forward by the right arrow, then back by the left.
        for i, step in enumerate(steps):
            if i > 0:
                browser.key("ArrowRight", "ArrowRight", 39)
            failures += [f"step {i}, forward: {w}" for w in check(step, json.loads(browser.evaluate(SHOWN)), sample, last)]
        browser.key("ArrowRight", "ArrowRight", 39)
        failures += [f"past the last step: {w}" for w in check(steps[last], json.loads(browser.evaluate(SHOWN)), sample, last)]
        for i in range(last - 1, -1, -1):
            browser.key("ArrowLeft", "ArrowLeft", 37)
            failures += [f"step {i}, back: {w}" for w in check(steps[i], json.loads(browser.evaluate(SHOWN)), sample, last)]
        # End and Home, and the buttons.
        for key, code, number, want in (("End", "End", 35, last), ("Home", "Home", 36, 0)):
            browser.key(key, code, number)
            failures += [f"{key}: {w}" for w in check(steps[want], json.loads(browser.evaluate(SHOWN)), sample, last)]
        for button, want in (("last", last), ("back", last - 1), ("first", 0), ("forward", 1)):
            browser.evaluate(f'document.getElementById("{button}").click()')
            failures += [f"the {button} button: {w}" for w in check(steps[want], json.loads(browser.evaluate(SHOWN)), sample, last)]
        # A link to a step opens at that step; the one where the two equal
        # pairs part is the one to look at.
        shown_step = next(s["step"] for s in steps if s["op"] == "pop" and s.get("line") == 17)
        browser.open(f"{url}#step={shown_step}")
        failures += [f"a link to step {shown_step}: {w}"
                     for w in check(steps[shown_step], json.loads(browser.evaluate(SHOWN)), sample, last)]
        os.makedirs(shots, exist_ok=True)
        for width in (390, 1280):
            browser.screenshot(width, os.path.join(shots, f"queue-step-{shown_step}-{width}px.png"))
    finally:
        browser.close()
    if failures:
        sys.exit("the page does not show the run as it is:\n" + "\n".join(failures[:40]))
    print(f"{page}: all {len(steps)} steps, forward and back by keyboard, End, Home, the buttons and a link, as the "
          f"queue had them; screenshots of step {shown_step} at 390 and 1280 px in {shots}")


main()
