#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

"""Plays the page that shows the queue at work in a real browser, headless
Chromium (browser.py), and holds what it shows to the heap's own laws and
to an oracle of the check's own (heap_oracle: std::push_heap and
std::pop_heap on the same pairs), not to the page's generator:

- every move goes between a slot and its parent (but a pop's one move of
  the top to the last slot), a pair enters at the new end and leaves from
  the end, and a held pair goes into a hole; one move a frame;
- after each step the vector is a heap, and the one the oracle gives; the
  pushed pair rests where the page says; the popped pair is the oracle's;
- the slots marked as changed are those whose pair changed;
- the tree as drawn puts node k under node (k-1)/2, joined by an edge;
- Play advances one move at a time; Back undoes Forward;
- the output so far is the first lines of the README's sample, and the
  vector's table is the tree's;
- at 320, 390, 640 (1280 at 200 %) and 1280 pixels the whole tree is seen
  without scrolling sideways, its pairs readable; focus is never lost;
- axe-core finds no violation, in light and dark; without JavaScript the
  page shows the heap and the output.

It leaves screenshots of a push, a pop and the tie at 320, 390 and 1280
pixels in SHOTS, for a person to look at. With --plant, it plants each
kind of fault in a copy of the page in turn, and fails unless it catches
every one; with --start, it only opens the page and reads its first frame
(that the browser starts, under any TMPDIR).

    page.py PAGE ORACLE SECOND README AXE SHOTS [--plant|--start]
"""

import base64
import json
import os
import re
import subprocess
import sys
import tempfile
import time
import urllib.request

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import Browser

SHOWN = r"""
const svg = document.getElementById("tree");
const ctm = svg.getScreenCTM();
const centre = (e) => { const r = e.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; };
const point = (x, y) => { const p = new DOMPoint(x, y).matrixTransform(ctm); return [p.x, p.y]; };
const shown = (e) => e.style.display !== "none";
return {
  frame: Number(document.body.dataset.frame), step: Number(document.body.dataset.step),
  move: Number(document.body.dataset.move), hash: location.hash, layout: svg.dataset.layout,
  pairs: [...svg.querySelectorAll("g.pair")].filter((g) => !g.classList.contains("gone")).map((g) => ({
    id: Number(g.dataset.id), place: g.dataset.slot, text: g.querySelector(".pair-text").textContent,
    classes: [...g.classList].sort().join(" "), changed: g.querySelector(".mark").textContent === "\u2605",
    at: centre(g.querySelector("rect")), tall: g.querySelector(".pair-text").getBoundingClientRect().height })),
  slots: [...svg.querySelectorAll("g.slot")].filter(shown).map((g) => ({ k: Number(g.dataset.slot),
    at: centre(g.querySelector("rect")) })),
  edges: [...svg.querySelectorAll("line.edge")].filter(shown).map((l) => ({ child: Number(l.dataset.child),
    parent: Number(l.dataset.parent), from: point(Number(l.getAttribute("x1")), Number(l.getAttribute("y1"))),
    to: point(Number(l.getAttribute("x2")), Number(l.getAttribute("y2"))) })),
  caption: document.getElementById("tree-caption").textContent,
  treeWords: document.getElementById("tree-words").textContent,
  what: document.getElementById("what").textContent,
  output: document.getElementById("output").textContent,
  table: [...document.querySelectorAll("#vector tbody tr")].map((r) => [...r.cells].map((c) => c.textContent)),
  disabled: [...document.querySelectorAll("#controls button")].filter((b) => b.disabled).map((b) => b.id).sort(),
  focused: document.activeElement ? document.activeElement.tagName + "#" + document.activeElement.id : "",
  scrollWidth: document.documentElement.scrollWidth, width: window.innerWidth,
  treeRight: svg.getBoundingClientRect().right,
};
"""

# The faults that the check must catch, each planted by one change to the
# page: (what it does, the text it replaces, what replaces it).
FAULTS = [
    (
        "an edge drawn to the wrong parent",
        "const q = shape.at(Math.floor((k - 1) / 2));",
        "const q = shape.at(Math.floor(k / 2));",
    ),
    ("Play skipping a move", "show(index + 1, true);", "show(index + 2, true);"),
    (
        "the words naming another resting slot",
        'until it rests in " + slot(s.rest) + "',
        'until it rests in " + slot(s.rest + 1) + "',
    ),
    (
        "a changed slot left unmarked",
        "const changed = atEnd && k >= 0 && before[k] !== n;",
        "const changed = atEnd && k > 0 && before[k] !== n;",
    ),
    ("Back going back two moves", "back: () => index - 1,", "back: () => index - 2,"),
    ("the output a line short", "t.line <= f.printed", "t.line < f.printed"),
    (
        "a pair moved past its parent",
        "slots[m.from] = null;\n      slots[m.to] = m.id;",
        "slots[m.from] = null;\n      slots[m.to > 2 ? Math.floor((m.to - 1) / 2) : m.to] = m.id;",
    ),
]


def pair(p):
    return "{%d,%d}" % tuple(p)


def parent(k):
    return (k - 1) // 2


class Caught(Exception):
    """What the page shows against a law, where it shows it."""


class Check:
    def __init__(self, driver, oracle, sample, stop_at_first):
        self.driver = driver
        self.oracle = oracle
        self.sample = sample
        self.stop_at_first = stop_at_first
        self.failures = []
        self.value = {}
        for line in oracle:
            for p, ident in line["vector"]:
                self.value[ident] = p

    def fail(self, where, what):
        self.failures.append(f"{where}: {what}")
        if self.stop_at_first:
            raise Caught(self.failures[-1])

    def shown(self):
        return self.driver.execute_script(SHOWN)

    def key(self, name):
        self.driver.find_element(By.TAG_NAME, "body").send_keys(name)

    # --- one frame -------------------------------------------------------------

    def frame(self, s, where):
        """The laws that hold in every frame."""
        o = self.oracle[s["step"]]
        places = {}
        for p in s["pairs"]:
            if p["text"] != pair(self.value[p["id"]]):
                self.fail(where, f"pair {p['id']} shows {p['text']}, not {pair(self.value[p['id']])}")
            if p["place"] in places:
                self.fail(where, f"two pairs in {p['place']}")
            places[p["place"]] = p["id"]
        # The tree as drawn: every slot k under (k - 1) / 2, joined by an edge.
        at = {sl["k"]: sl["at"] for sl in s["slots"]}
        edges = {(e["child"], e["parent"]): e for e in s["edges"]}
        axis = 1 if s["layout"] == "down" else 0
        for k in at:
            if k == 0:
                continue
            e = edges.get((k, parent(k)))
            if e is None or parent(k) not in at:
                self.fail(where, f"no edge joins c[{k}] to its parent c[{parent(k)}]")
                continue
            ends = sorted([e["from"], e["to"]], key=lambda p: p[axis])
            if any(abs(a - b) > 1.5 for a, b in zip(ends[0], at[parent(k)])) or any(
                abs(a - b) > 1.5 for a, b in zip(ends[1], at[k])
            ):
                self.fail(where, f"the edge of c[{k}] does not run from c[{parent(k)}] to c[{k}]")
            if at[k][axis] <= at[parent(k)][axis]:
                self.fail(where, f"c[{k}] is not drawn below c[{parent(k)}]")
        # Pairs where their slots are, once still.
        for p in s["pairs"]:
            if p["place"] not in ("", "hand") and int(p["place"]) in at:
                if any(abs(a - b) > 1.5 for a, b in zip(p["at"], at[int(p["place"])])):
                    self.fail(where, f"pair {p['id']} is not drawn in its slot, c[{p['place']}]")
        # The table is the tree.
        slots = {int(k): v for k, v in places.items() if k not in ("", "hand")}
        now = [row[2] for row in s["table"]]
        tree = [pair(self.value[slots[k]]) if k in slots else "hole" for k in range(len(now))]
        if any(n for n in now) and [n for n in now if n] != tree[: len([n for n in now if n])]:
            self.fail(where, f"the vector's table says {now}, the tree {tree}")
        # The output so far, and whose vector it is.
        pops_before = sum(1 for line in self.oracle[: s["step"]] if line["op"] == "pop")
        printed = pops_before + (1 if o["op"] == "pop" else 0)
        if s["output"] != "".join(line + "\n" for line in self.sample[:printed]):
            self.fail(where, f"its output so far is {s['output']!r}, not the sample's first {printed} lines")
        queue = "pq" if o["op"] in ("start", "push") else "cpq"
        if not s["caption"].startswith(queue + "'s"):
            self.fail(where, f"the tree is named {s['caption']!r}, not {queue}'s")
        if not s["pairs"] and "empty" not in s["treeWords"]:
            self.fail(where, "the tree is empty, and the page does not say so")
        return slots

    def move(self, before, after, where):
        """Between two frames, one move at the most, and one the heap allows."""
        o = self.oracle[after["step"]]
        place = lambda frame: {p["id"]: p["place"] for p in frame["pairs"]}  # noqa: E731
        a, b = place(before), place(after)
        moved = sorted(i for i in set(a) | set(b) if a.get(i) != b.get(i))
        if len(moved) > 1:
            self.fail(where, f"{len(moved)} pairs moved at once: {moved}")
            return
        if not moved:
            return
        i = moved[0]
        src, dst = a.get(i), b.get(i)
        size = len(after["slots"])
        if src is None:
            if o["op"] != "push" or dst != str(size - 1):
                self.fail(where, f"pair {i} entered c[{dst}], not the new end of a push")
        elif dst is None:
            if o["op"] != "pop" or src != str(len(before["slots"]) - 1):
                self.fail(where, f"pair {i} left from c[{src}], not the end of a pop")
        elif dst == "hand":
            if src != str(size - 1):
                self.fail(where, f"pair {i} was taken from c[{src}], not the last slot")
        elif src == "hand":
            if dst in a.values():
                self.fail(where, f"the held pair {i} went into c[{dst}], which was no hole")
        else:
            f, t = int(src), int(dst)
            top_to_last = o["op"] == "pop" and f == 0 and t == size - 1
            if not (t == parent(f) or f == parent(t) or top_to_last):
                self.fail(where, f"pair {i} moved from c[{f}] to c[{t}], which are not parent and child")

    def step_end(self, s, slots, where):
        """After a step: the oracle's heap, the marks, the words."""
        o = self.oracle[s["step"]]
        ids = [slots.get(k) for k in range(len(o["vector"]))]
        want = [ident for _, ident in o["vector"]]
        if ids != want or len(slots) != len(want):
            self.fail(where, f"its vector is {ids}, not the oracle's {want}")
        values = [self.value[i] for i in want]
        if any(values[parent(k)] > values[k] for k in range(1, len(values))):
            self.fail(where, "the oracle's vector is no heap")
        before = [ident for _, ident in self.oracle[s["step"] - 1]["vector"]] if s["step"] > 0 else []
        marked = sorted(int(p["place"]) for p in s["pairs"] if p["changed"])
        changed = sorted(k for k in range(len(want)) if k >= len(before) or before[k] != want[k])
        if o["op"] in ("push", "pop") and marked != changed:
            self.fail(where, f"it marks {marked} as changed, not {changed}")
        if o["op"] == "push":
            said = re.search(
                r"rests in c\[(\d+)\]|goes into c\[(0)\], the top|in at the end, c\[(\d+)\], and rests there", s["what"]
            )
            rest = next((int(g) for g in said.groups() if g is not None), None) if said else None
            if rest != o["rest"]:
                self.fail(where, f"its words, {s['what']!r}, do not say that it rests in c[{o['rest']}]")
        if o["op"] == "pop":
            said = f"pop cpq's top, {pair(self.value[o['id']])}, printed as line {o['line']}"
            if said not in s["what"]:
                self.fail(where, f"its words, {s['what']!r}, do not say {said!r}")

    # --- the walks -------------------------------------------------------------

    def walk(self):
        """Every frame, forward one move at a time, each undone by Back and done again."""
        self.driver.get("about:blank")
        self.driver.get(self.url)
        frames = [self.shown()]
        self.frame(frames[0], "frame 0")
        while "forward" not in frames[-1]["disabled"]:
            i = len(frames)
            self.key(Keys.ARROW_RIGHT)
            s = self.shown()
            where = f"frame {i} (step {s['step']}, move {s['move']})"
            if s["frame"] != i:
                self.fail(where, f"Forward went to frame {s['frame']}, not {i}")
            s["slots_of"] = self.frame(s, where)
            self.move(frames[-1], s, where)
            self.key(Keys.ARROW_LEFT)
            if strip(self.shown()) != strip(frames[-1]):
                self.fail(where, "Back did not show the frame before again")
            self.key(Keys.ARROW_RIGHT)
            if strip(self.shown()) != strip(s):
                self.fail(where, "Forward after Back did not show the same frame")
            if frames[-1]["step"] != s["step"]:
                end = frames[-1]
                self.step_end(end, end.get("slots_of", {}), f"the end of step {end['step']}")
            frames.append(s)
        self.step_end(frames[-1], frames[-1].get("slots_of", {}), f"the end of step {frames[-1]['step']}")
        if len(frames) < 2 or frames[-1]["step"] != len(self.oracle) - 1:
            self.fail("the last frame", f"it ends at step {frames[-1]['step']}, not {len(self.oracle) - 1}")
        return frames

    def play(self):
        """Play, at its fastest, shows every frame in turn."""
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})
        self.driver.get("about:blank")
        self.driver.get(self.url + "#step=0")
        self.driver.execute_script(
            'const speed = document.getElementById("speed"); speed.value = speed.max;'
            'speed.dispatchEvent(new Event("input"));'
            "window.seen = []; new MutationObserver(() => window.seen.push(Number(document.body.dataset.frame)))"
            '.observe(document.body, { attributes: true, attributeFilter: ["data-frame"] });'
        )
        self.driver.find_element(By.ID, "play").click()
        deadline = time.time() + 30
        while time.time() < deadline and len(self.driver.execute_script("return window.seen")) < 40:
            time.sleep(0.1)
        self.driver.find_element(By.ID, "play").click()
        seen = self.driver.execute_script("return window.seen")
        self.driver.execute_cdp_cmd(
            "Emulation.setEmulatedMedia", {"features": [{"name": "prefers-reduced-motion", "value": "reduce"}]}
        )
        jumps = [(a, b) for a, b in zip([0] + seen, seen) if b != a + 1]
        if len(seen) < 40 or jumps:
            self.fail("Play", f"it showed the frames {seen[:50]}, not one move at a time")

    def focus(self):
        """The focus never falls to the page when its button can act no more."""
        self.driver.get("about:blank")
        self.driver.get(self.url + "#step=0")
        for button, end in (("forward", Keys.END), ("back", Keys.HOME)):
            self.driver.find_element(By.ID, button).click()
            self.driver.find_element(By.ID, button).send_keys(end)
            s = self.shown()
            if not s["focused"].startswith("BUTTON#") or s["focused"][7:] in s["disabled"]:
                self.fail(f"{end!r} with {button} focused", f"the focus fell to {s['focused']}")

    def screens(self, axe, shots):
        """Every width, light and dark: the tree whole, readable; axe-core; screenshots."""
        source = open(axe, encoding="utf-8").read()
        os.makedirs(shots, exist_ok=True)
        moments = {"push": "#step=9&move=4", "pop": "#step=23&move=5", "tie": "#step=37&move=3"}
        for width in (1280, 640, 390, 320):
            self.driver.set_window_size(width, 900)
            for scheme in ("light", "dark"):
                self.driver.execute_cdp_cmd(
                    "Emulation.setEmulatedMedia",
                    {
                        "features": [
                            {"name": "prefers-color-scheme", "value": scheme},
                            {"name": "prefers-reduced-motion", "value": "reduce"},
                        ]
                    },
                )
                for name, moment in moments.items():
                    self.driver.get("about:blank")
                    self.driver.get(self.url + moment)
                    s = self.shown()
                    where = f"{width} px, {scheme}, the {name}"
                    if s["scrollWidth"] > s["width"] or s["treeRight"] > s["width"]:
                        self.fail(where, f"the page is {s['scrollWidth']} px wide in a window of {s['width']}")
                    small = [p["text"] for p in s["pairs"] if p["tall"] < 11]
                    if small:
                        self.fail(where, f"pairs are drawn less than 11 px tall: {small}")
                    self.driver.execute_script(source)
                    found = self.driver.execute_async_script(
                        "axe.run(document, { resultTypes: ['violations'] })"
                        ".then((r) => arguments[arguments.length - 1](r.violations.map((v) => v.id + ': ' + v.help + "
                        "' (' + v.nodes.map((n) => n.target.join(' ')).slice(0, 3).join(', ') + ')')))"
                    )
                    for violation in found:
                        self.fail(where, f"axe-core: {violation}")
                    if width != 640 and scheme == "light":
                        # The whole page, beyond the window too.
                        size = self.driver.execute_cdp_cmd("Page.getLayoutMetrics", {})["cssContentSize"]
                        clip = {"x": 0, "y": 0, "width": size["width"], "height": size["height"], "scale": 1}
                        shot = self.driver.execute_cdp_cmd(
                            "Page.captureScreenshot", {"format": "png", "captureBeyondViewport": True, "clip": clip}
                        )
                        with open(os.path.join(shots, f"queue-{name}-{width}px.png"), "wb") as out:
                            out.write(base64.b64decode(shot["data"]))


def strip(s):
    """What a frame shows, but where the focus is."""
    return {k: v for k, v in s.items() if k not in ("focused", "slots_of")}


def without_javascript(chromium_page, sample):
    """Without JavaScript, the page shows the heap's picture and the output."""
    with Browser(javascript=False) as driver:
        driver.get(chromium_page)
        boxes = driver.find_elements(By.CSS_SELECTOR, "noscript svg g, main > svg g")
        pres = [p.text for p in driver.find_elements(By.CSS_SELECTOR, "pre") if p.text.strip()]
        if len(boxes) != 20 or not pres or pres[0].split("\n") != sample:
            return [f"without JavaScript it shows {len(boxes)} slots and {pres[:1]}, not the heap and the output"]
    return []


def check(page, oracle, sample, axe, shots, stop_at_first):
    url = "file://" + urllib.request.pathname2url(os.path.abspath(page))
    with Browser() as driver:
        driver.execute_cdp_cmd(
            "Emulation.setEmulatedMedia", {"features": [{"name": "prefers-reduced-motion", "value": "reduce"}]}
        )
        c = Check(driver, oracle, sample, stop_at_first)
        c.url = url
        frames = []
        try:
            c.play()
            frames = c.walk()
            c.focus()
            c.screens(axe, shots)
        except Caught:
            pass
    if not c.failures:
        c.failures += without_javascript(url, sample)
    return c.failures, len(frames)


def main():
    page, oracle_program, second, readme, axe, shots = sys.argv[1:7]
    plant = "--plant" in sys.argv[7:]
    if "--start" in sys.argv[7:]:
        with Browser() as driver:
            driver.get("file://" + urllib.request.pathname2url(os.path.abspath(page)))
            shown = driver.execute_script(SHOWN)
        if shown["frame"] != 0 or shown["step"] != 0:
            sys.exit(f"{page} opened at frame {shown['frame']}, not 0")
        print(f"{page} opened in the browser, at its first frame")
        return
    oracle = [
        json.loads(line)
        for line in subprocess.run(
            [oracle_program, second], check=True, stdout=subprocess.PIPE, text=True
        ).stdout.splitlines()
    ]
    text = open(readme, encoding="utf-8").read()
    sample = re.search(r"\n\$ build/release/pair_queue\n((?:\{[^\n]*\n)+)```", text).group(1).splitlines()
    if not plant:
        failures, frames = check(page, oracle, sample, axe, shots, False)
        if failures:
            sys.exit("the page breaks the heap's laws:\n" + "\n".join(failures[:40]))
        print(
            f"{page}: all {frames} frames, forward and back, Play, the focus, four widths in light and dark, "
            f"axe-core and the page without JavaScript keep the heap's laws; screenshots in {shots}"
        )
        return
    source = open(page, encoding="utf-8").read()
    missed = []
    with tempfile.TemporaryDirectory() as folder:
        for name, old, new in FAULTS:
            if source.count(old) != 1:
                sys.exit(f"page.py: the page no longer holds, once, what the fault '{name}' changes: {old!r}")
            planted = os.path.join(folder, "queue.html")
            with open(planted, "w", encoding="utf-8") as out:
                out.write(source.replace(old, new))
            failures, _ = check(planted, oracle, sample, axe, os.path.join(folder, "shots"), True)
            print(f"planted {name}: " + (f"caught, {failures[0]}" if failures else "NOT caught"))
            if not failures:
                missed.append(name)
    if missed:
        sys.exit("the check did not catch: " + ", ".join(missed))
    print(f"every one of the {len(FAULTS)} faults planted in the page was caught")


if __name__ == "__main__":
    main()
