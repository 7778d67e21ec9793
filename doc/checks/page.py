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
- Play advances one move at a time, at its pace, on the page's own clock
  made virtual; Back undoes Forward;
- the address, once settled, opens the frame shown, and the page writes it
  no more often than the browser honours, → held down for 300 moves
  included, and a frame after the key is let go;
- the output so far is the first lines of the README's sample, and the
  vector's table is the tree's;
- what the learner reads beside the vector, each against a record of the
  check's own: the comparison counts in the words (the oracle's), the
  highlighted lines of src/main.cpp (the lines that hold each step's
  statement, found here in SOURCE), the "before this step" column (the
  previous step's vector), Play's pace (as the speed control says it), and
  reduced motion (nothing flies);
- a second typed in the page, for the Linux program (the oracle's draws,
  by this C runtime) and for the Windows program (drawn here by the
  Microsoft C runtime's generator, written apart from the page's); pairs
  of one's own pushed, popped and cleared; the guess mode, its right and
  wrong answers, by the heap's own rule; and input the page cannot take,
  which says so and changes nothing;
- at 320, 390, 640 (1280 at 200 %) and 1280 pixels nothing scrolls
  sideways, panels included, pairs and labels are at least 12 px tall, and
  the tree, the move's words and its running lines are in view together;
  focus is never lost, every control has a name of its own, and a focused
  panel scrolls by keyboard;
- axe-core finds no violation, in light and dark; without JavaScript the
  page draws the heap as a tree, shows the output, and no control.

It leaves screenshots of the first screen, a push, a pop, the tie, pairs
of one's own and the guess mode at 320, 390 and 1280 pixels in SHOTS, for
a person to look at. With --plant, it plants each kind of fault in a copy
of the page in turn, and fails unless it catches every one; with --start,
it only opens the page and reads its first frame (that the browser starts,
under any TMPDIR).

    page.py PAGE ORACLE SECOND README AXE SHOTS SOURCE [--plant|--start]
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
  move: Number(document.body.dataset.move), hash: location.hash, address: document.body.dataset.address || "",
  layout: svg.dataset.layout,
  pairs: [...svg.querySelectorAll("g.pair")].filter((g) => !g.classList.contains("gone")).map((g) => ({
    id: Number(g.dataset.id), place: g.dataset.slot, text: g.querySelector(".pair-text").textContent,
    classes: [...g.classList].sort().join(" "), changed: g.dataset.changed === "yes",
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
  stepWords: document.getElementById("step-words") ? document.getElementById("step-words").textContent : "",
  lines: [...document.querySelectorAll("#code li.runs")].map((li) => Number(li.dataset.line)),
  frames: Number(document.body.dataset.frame), steps: document.getElementById("where").textContent,
  disabled: [...document.querySelectorAll("#controls button")].filter((b) => b.disabled).map((b) => b.id).sort(),
  focused: document.activeElement ? document.activeElement.tagName + "#" + document.activeElement.id : "",
  scrollWidth: document.documentElement.scrollWidth, width: window.innerWidth,
  treeRight: svg.getBoundingClientRect().right,
};
"""

# settled(read): calls back with read() after the tasks that the last move
# queued, once the page's address is written, or after 20 s without.
SETTLED = r"""
const done = arguments[arguments.length - 1];
const since = performance.now();
const settled = (read) => {
  const look = () => (document.body.dataset.address === "pending" && performance.now() - since < 20000 ?
    setTimeout(look, 10) : done(read()));
  setTimeout(look, 0);
};
"""

# Presses Forward, Back and Forward again for up to `count` frames, as keys
# on the page, and reads each frame after the tasks the key queued; stops
# at the last frame.
WALK = r"""
const press = (key) => document.body.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true,
  cancelable: true }));
const task = () => new Promise((resolve) => setTimeout(resolve, 0));
(async () => {
  const walked = [];
  for (let n = 0; n < count; n++) {
    const three = [];
    for (const key of ["ArrowRight", "ArrowLeft", "ArrowRight"]) {
      press(key);
      await task();
      three.push(read());
    }
    walked.push(three);
    if (three[2].disabled.includes("forward")) {
      break;
    }
  }
  done(walked);
})();
"""

# The faults that the check must catch, each planted by one change to the
# page: (what it does, the text it replaces, what replaces it, the part of
# the check that must catch it). A planted page is held to that part alone:
# the whole check holds it too, and would stop at the same failure or an
# earlier one.
FAULTS = [
    (
        "an edge drawn to the wrong parent",
        "const q = shape.at(parentOf(k));",
        "const q = shape.at(Math.floor(k / 2));",
        "walk",
    ),
    ("Play skipping a move", "show(index + 1, true);", "show(index + 2, true);", "play"),
    (
        "the words naming another resting slot",
        'until it rests in " + slot(s.rest) + "',
        'until it rests in " + slot(s.rest + 1) + "',
        "walk",
    ),
    (
        "a changed slot left unmarked",
        "const changed = atEnd && k >= 0 && before[k] !== n;",
        "const changed = atEnd && k > 0 && before[k] !== n;",
        "walk",
    ),
    ("Back going back two moves", "back: () => index - 1,", "back: () => index - 2,", "walk"),
    (
        "the output a line short",
        "n < f.printed; n++",
        "n < f.printed - 1; n++",
        "other_runs",
    ),
    (
        "a pair moved past its parent",
        "slots[m.from] = null;\n        slots[m.to] = m.id;",
        "slots[m.from] = null;\n        slots[m.to > 2 ? Math.floor((m.to - 1) / 2) : m.to] = m.id;",
        "walk",
    ),
    (
        "a comparison count one off in the words",
        '" The library made " + s.comparisons + " comparison"',
        '" The library made " + (s.comparisons + 1) + " comparison"',
        "walk",
    ),
    (
        "the highlighted line of src/main.cpp one off",
        "lines.now.includes(Number(li.dataset.line) - 1)",
        "lines.now.includes(Number(li.dataset.line))",
        "walk",
    ),
    (
        "the column before the step showing the state after it",
        'k < before.length ? named(before[k]) : ""',
        'k < s.after.length ? named(s.after[k][1]) : ""',
        "walk",
    ),
    ("Play ignoring the speed control", 'speeds[Number($("speed").value) - 1]', "speeds[2]", "play"),
    (
        "a pair flying under reduced motion",
        'e.kind === "print" && !reduced.matches && groups[e.id]',
        'e.kind === "print" && groups[e.id]',
        "stillness",
    ),
    (
        "a typed second played as the next",
        "open(program, engine.seedOf(Number(t)), null, []);",
        "open(program, engine.seedOf(Number(t) + 1), null, []);",
        "other_runs",
    ),
    (
        "the Windows program drawing Linux's pairs",
        "const steps = runSteps(program, second);",
        'const steps = runSteps("linux", second);',
        "other_runs",
    ),
    (
        "a guess judged by the wrong child",
        '? (e.greater ? "down" : "rest") : e.greater ? "left" : "right";',
        '? (e.greater ? "down" : "rest") : e.greater ? "right" : "left";',
        "guess",
    ),
    (
        "input the page cannot take, taken",
        "if (!inRange(a) || !inRange(b)) {",
        'if (a === "" || b === "") {',
        "own_pairs",
    ),
    ("two controls of one name", 'aria-label="Previous step"', 'aria-label="Next step"', "focus"),
    (
        "a focused panel's keys stepping the page",
        ' || (t instanceof Element && t.closest("[data-scrolls]"))',
        "",
        "focus",
    ),
    ("the address written after every move, however fast", "if (writes < 1) {", "if (writes < -Infinity) {", "walk"),
    (
        "a held key's every move written in the address",
        "keyHeld ? Math.max(0, lastWrite + WRITES.held - performance.now()) : 0",
        "0",
        "held_key",
    ),
    ("a control shown with JavaScript off", '<div id="app" hidden>', '<div id="app">', "without_javascript"),
]


# Where → is held down for 300 moves: the README's run has 331.
HELD = "#step=0"


def pair(p):
    return "{%d,%d}" % tuple(p)


def parent(k):
    return (k - 1) // 2


# The lines of src/main.cpp that a frame runs, by what they hold: the
# check's own record. (kind of step, whether it is the step's first frame)
STATEMENTS = {
    ("start", True): ["std::srand(", "priority_queue<", "iPair ip"],
    ("push", True): ["for (int i", "std::rand()", "std::make_pair"],
    ("push", False): ["pq.push(ip)"],
    ("copy", True): ["auto cpq = pq"],
    ("pop", True): ["while (!cpq.empty())", "std::cout"],
    ("pop", False): ["cpq.pop()"],
    ("end", True): ["return 0"],
}


def msvcrt_draws(second):
    """The Windows program's twenty pairs: the Microsoft C runtime's rand(),
    a linear congruence, written here apart from the page's engine."""
    state = second % 2**32
    drawn = []

    def rand():
        nonlocal state
        state = (state * 214013 + 2531011) % 2**32
        return (state >> 16) & 0x7FFF

    for _ in range(20):
        later = rand() % 50 + 50
        drawn.append((rand() % 50, later))
    return drawn


def run_oracle(program, commands):
    """The oracle's steps: of the program's run in a second, or of commands."""
    if isinstance(commands, int):
        out = subprocess.run([program, str(commands)], check=True, stdout=subprocess.PIPE, text=True).stdout
    else:
        out = subprocess.run(
            [program, "ops"], input="".join(c + "\n" for c in commands), check=True, stdout=subprocess.PIPE, text=True
        ).stdout
    return [json.loads(line) for line in out.splitlines()]


def windows_run(program, second):
    commands = ["start"] + [f"push {f} {s} {i + 1}" for i, (f, s) in enumerate(msvcrt_draws(second))]
    return run_oracle(program, commands + ["copy"] + ["pop"] * 20 + ["end"])


def annotate(oracle):
    """Whose vector each step shows: pq's until the copy, then cpq's; a step
    of one's own keeps the queue of the step before it."""
    queue = "pq"
    for o in oracle:
        if not o.get("own"):
            queue = "pq" if o["op"] in ("start", "push") else "cpq"
        o["queue"] = queue
    return oracle


class Caught(Exception):
    """What the page shows against a law, where it shows it."""


class Check:
    def __init__(self, driver, oracle, oracle_program, source, stop_at_first):
        self.driver = driver
        self.oracle_program = oracle_program
        self.source = source
        self.readme_oracle = oracle
        self.stop_at_first = stop_at_first
        self.failures = []
        self.use(oracle)

    def use(self, oracle):
        """The oracle that the frames shown from now on are held to."""
        self.oracle = annotate(oracle)
        self.value = {}
        for line in oracle:
            for p, ident in line["vector"]:
                self.value[ident] = p
        self.sample = [pair(self.value[o["id"]]) for o in oracle if o["op"] == "pop"]

    def fail(self, where, what):
        self.failures.append(f"{where}: {what}")
        if self.stop_at_first:
            raise Caught(self.failures[-1])

    def shown(self):
        """What the page shows once it has settled: after the tasks that the
        last move queued, and once its address is written (the page spaces
        its writes, as the browser honours only so many)."""
        return self.driver.execute_async_script(SETTLED + "const read = () => {" + SHOWN + "};" + "settled(read);")

    def walked(self, count):
        """Up to count frames forward from the one shown, each as Forward
        shows it, then Back, then Forward again: the keys pressed and each
        frame read in the page, after the tasks each key queued."""
        return self.driver.execute_async_script(
            "const [count] = arguments; const done = arguments[arguments.length - 1];"
            "const read = () => {" + SHOWN + "};" + WALK,
            count,
        )

    def count_writes(self):
        """From now on, the page's writes of its address are counted."""
        self.driver.execute_script(
            "window.written = []; const write = history.replaceState.bind(history);"
            "history.replaceState = (...a) => { window.written.push(performance.now()); return write(...a); };"
        )

    def writes(self):
        """When the page wrote its address, in ms, since count_writes()."""
        return self.driver.execute_script("return window.written")

    def address_opens(self, s, where):
        """The address, settled, opens the frame shown."""
        if s["address"] == "pending":
            self.fail(where, f"its address, {s['hash']}, was still being written 20 s after the last move")
        self.driver.get("about:blank")
        self.driver.get(self.url + s["hash"])
        opened = self.shown()
        if (opened["frame"], opened["step"], opened["move"]) != (s["frame"], s["step"], s["move"]):
            self.fail(
                where,
                f"its address, {s['hash']}, opens frame {opened['frame']} (step {opened['step']}, move "
                f"{opened['move']}), not the frame shown, {s['frame']} (step {s['step']}, move {s['move']})",
            )
        return opened

    def visit(self, moment=""):
        """The page afresh, at a moment of its address."""
        self.driver.get("about:blank")
        self.driver.get(self.url + moment)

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
        queue = o["queue"]
        if not s["caption"].startswith(queue + "'s"):
            self.fail(where, f"the tree is named {s['caption']!r}, not {queue}'s")
        if not s["pairs"] and "empty" not in s["treeWords"]:
            self.fail(where, "the tree is empty, and the page does not say so")
        # The lines of src/main.cpp that run, by the check's own record.
        want = [] if o.get("own") else STATEMENTS.get((o["op"], s["move"] == 0), STATEMENTS.get((o["op"], True)))
        texts = [self.source[n - 1] if 0 < n <= len(self.source) else "" for n in s["lines"]]
        if any(not any(w in t for w in want) for t in texts) or any(not any(w in t for t in texts) for w in want):
            self.fail(where, f"it highlights the lines {s['lines']} of src/main.cpp, not those holding {want}")
        return slots

    def move(self, before, after, where):
        """Between two frames, one move at the most, and one the heap allows."""
        o = self.oracle[after["step"]]
        place = lambda frame: {p["id"]: p["place"] for p in frame["pairs"]}  # noqa: E731
        a, b = place(before), place(after)
        moved = sorted(i for i in set(a) | set(b) if a.get(i) != b.get(i))
        if not moved:
            return
        if o["op"] == "clear":
            if any(b.get(i) is not None for i in moved) or b:
                self.fail(where, f"a clear left {sorted(b)} in the queue")
            return
        if len(moved) > 1:
            self.fail(where, f"{len(moved)} pairs moved at once: {moved}")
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
            said = f"top, {pair(self.value[o['id']])}"
            if not o.get("own"):
                said = f"pop cpq's top, {pair(self.value[o['id']])}, printed as line {o['line']}"
            if said not in s["what"]:
                self.fail(where, f"its words, {s['what']!r}, do not say {said!r}")
        if o["op"] in ("push", "pop"):
            counted = re.search(r"made (\d+) comparisons?\.", s["stepWords"])
            if not counted or int(counted.group(1)) != o["comparisons"]:
                self.fail(where, f"its words, {s['stepWords']!r}, do not say the {o['comparisons']} comparisons made")
        # The column before the step: the vector as the step before left it.
        if s["step"] > 0:
            shown_before = [row[1] for row in s["table"] if row[1]]
            previous = [pair(p) for p, _ in self.oracle[s["step"] - 1]["vector"]]
            if shown_before != previous:
                self.fail(where, f"its column before the step shows {shown_before}, not {previous}")

    # --- the walks -------------------------------------------------------------

    def walk(self):
        """Every frame, forward one move at a time, each undone by Back and
        done again; every so often, the address, once settled, opens the
        frame shown."""
        self.visit()
        frames = [self.shown()]
        self.frame(frames[0], "frame 0")
        while "forward" not in frames[-1]["disabled"]:
            self.count_writes()
            for s, back, again in self.walked(100):
                i = len(frames)
                where = f"frame {i} (step {s['step']}, move {s['move']})"
                if s["frame"] != i:
                    self.fail(where, f"Forward went to frame {s['frame']}, not {i}")
                s["slots_of"] = self.frame(s, where)
                self.move(frames[-1], s, where)
                if strip(back) != strip(frames[-1]):
                    self.fail(where, "Back did not show the frame before again")
                if strip(again) != strip(s):
                    self.fail(where, "Forward after Back did not show the same frame")
                if frames[-1]["step"] != s["step"]:
                    end = frames[-1]
                    self.step_end(end, end.get("slots_of", {}), f"the end of step {end['step']}")
                frames.append(s)
            settled = self.shown()
            written = self.writes()
            most = max(sum(1 for t in written if u <= t < u + 10000) for u in written) if written else 0
            if most > 200:
                self.fail(f"frames to {settled['frame']}", f"the page wrote its address {most} times in 10 s")
            self.address_opens(settled, f"frame {settled['frame']}, once settled")
        self.step_end(frames[-1], frames[-1].get("slots_of", {}), f"the end of step {frames[-1]['step']}")
        if len(frames) < 2 or frames[-1]["step"] != len(self.oracle) - 1:
            self.fail("the last frame", f"it ends at step {frames[-1]['step']}, not {len(self.oracle) - 1}")
        return frames

    def held_key(self):
        """→ held down for 300 moves, as a key's repeat sends them: the page
        writes its address far less often than the browser honours, and a
        frame after the key is let go, the address opens the frame shown."""
        self.visit(HELD)
        self.count_writes()
        start = self.shown()
        key = {"key": "ArrowRight", "code": "ArrowRight", "windowsVirtualKeyCode": 39, "nativeVirtualKeyCode": 39}
        began = time.monotonic()
        for n in range(300):
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", dict(key, type="rawKeyDown", autoRepeat=n > 0))
        held = time.monotonic() - began
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", dict(key, type="keyUp"))
        s = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1]; const read = () => {" + SHOWN + "};"
            "requestAnimationFrame(() => setTimeout(() => done(read()), 0));"
        )
        writes = len(self.writes())
        where = "→ held for 300 moves"
        if s["frame"] != start["frame"] + 300:
            self.fail(where, f"it went from frame {start['frame']} to {s['frame']}")
        # At the first move, every half second of the hold (however long the
        # load made it), and as the key goes up.
        if writes > 2 + held / 0.5:
            self.fail(where, f"in {held:.1f} s the page wrote its address {writes} times, not at most every 0.5 s")
        if s["address"] == "pending":
            self.fail(where, f"a frame after the key was let go, its address, {s['hash']}, was still to be written")
        self.address_opens(self.shown(), where)

    def play(self):
        """Play shows every frame in turn, one move at a time, at the pace
        that the speed control says. The page's clock is made virtual, in a
        tab of its own: its timers then run as soon as it is idle, each at
        the time it asked for, so that the pace is the page's own, however
        busy the machine."""
        paces = {}
        home = self.driver.current_window_handle
        for value in (5, 4):
            self.driver.switch_to.new_window("tab")
            self.driver.get(self.url + "#step=0")
            said = self.driver.execute_script(
                'const speed = document.getElementById("speed"); speed.value = arguments[0];'
                'speed.dispatchEvent(new Event("input"));'
                "window.seen = []; window.at = []; new MutationObserver(() => {"
                " window.seen.push(Number(document.body.dataset.frame)); window.at.push(performance.now()); })"
                '.observe(document.body, { attributes: true, attributeFilter: ["data-frame"] });'
                "return speed.getAttribute('aria-valuetext');",
                value,
            )
            self.driver.execute_cdp_cmd("Emulation.setVirtualTimePolicy", {"policy": "advance"})
            self.driver.find_element(By.ID, "play").click()
            # It plays to the last frame, and stops there.
            deadline = time.monotonic() + 120
            while time.monotonic() < deadline and self.driver.find_element(By.ID, "play").text != "Play":
                time.sleep(0.05)
            seen, at, frames = self.driver.execute_script(
                "return [window.seen, window.at,"
                ' document.getElementById("forward").disabled ? Number(document.body.dataset.frame) : -1]'
            )
            self.driver.close()
            self.driver.switch_to.window(home)
            if frames < 1 or seen != list(range(1, frames + 1)):
                self.fail("Play", f"it showed the frames {seen[:50]}, not one move at a time to the last")
            wanted = re.match(r"(\d+) ms a move", said or "")
            gaps = sorted(b - a for a, b in zip(at, at[1:]))
            if not wanted or not gaps or any(abs(g - int(wanted.group(1))) > 1 for g in (gaps[0], gaps[-1])):
                self.fail(
                    "Play",
                    f"at the speed {value}, which says {said!r}, it played moves {gaps[:1]} to "
                    f"{gaps[-1:]} ms apart",
                )
            paces[value] = gaps[len(gaps) // 2] if gaps else 0
        # A faster setting plays faster, whatever the words beside it say.
        if not paces[5] < 0.8 * paces[4]:
            self.fail("Play", f"at the speed 5 it played a move every {paces[5]:.0f} ms, at 4 every {paces[4]:.0f} ms")

    def stillness(self):
        """With reduced motion, nothing flies and nothing glides; without,
        the printed pair flies to its line (so that the check is alive)."""
        for reduce in (True, False):
            features = [{"name": "prefers-reduced-motion", "value": "reduce" if reduce else "no-preference"}]
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": features})
            self.visit("#step=21")
            self.driver.execute_script(
                "window.flew = 0; new MutationObserver((records) => { for (const r of records) for (const n of"
                ' r.addedNodes) if (n.classList && n.classList.contains("flyer")) window.flew += 1; })'
                ".observe(document.body, { childList: true });"
            )
            self.key(Keys.ARROW_RIGHT)
            flew, glide = self.driver.execute_script(
                'return [window.flew, getComputedStyle(document.querySelector("#tree .pair")).transitionDuration]'
            )
            if reduce and (flew or any(float(d.rstrip("s")) > 0 for d in glide.split(","))):
                self.fail("reduced motion", f"{flew} pairs flew, and the pairs glide for {glide}")
            if not reduce and not flew:
                self.fail("motion", "the printed pair did not fly to its line")
        self.driver.execute_cdp_cmd(
            "Emulation.setEmulatedMedia", {"features": [{"name": "prefers-reduced-motion", "value": "reduce"}]}
        )

    def steps(self, where):
        """Step by step to the last, each step's end held to the oracle."""
        s = self.shown()
        while True:
            at = f"{where}, the end of step {s['step']}"
            self.step_end(s, self.frame(s, at), at)
            if "next-step" in s["disabled"]:
                break
            self.key(Keys.PAGE_DOWN)
            s = self.shown()
        if s["step"] != len(self.oracle) - 1:
            self.fail(where, f"it ends at step {s['step']}, not {len(self.oracle) - 1}")

    def fill(self, field, words):
        box = self.driver.find_element(By.ID, field)
        box.clear()
        box.send_keys(words)

    def other_runs(self):
        """A second typed in the page, for either program, plays that run;
        what is not a second says so and changes nothing."""
        for program, second in (("linux", 1234567890), ("windows", int(self.readme_second)), ("windows", 4294967295)):
            self.visit()
            self.fill("second", str(second))
            self.driver.find_element(By.CSS_SELECTOR, f"#program option[value='{program}']").click()
            self.driver.find_element(By.ID, "open-second").click()
            where = f"the {program} program's second {second}"
            if f"program={program}&second={second}&" not in self.shown()["hash"]:
                self.fail(where, f"the address, {self.shown()['hash']}, does not name the run")
            if program == "linux":
                self.use(run_oracle(self.oracle_program, second))
            else:
                self.use(windows_run(self.oracle_program, second))
            self.steps(where)
            self.use(self.readme_oracle)
        for bad in ("12x", "", "-5", "1e9"):
            self.visit("#step=3")
            before = self.shown()
            self.fill("second", bad)
            self.driver.find_element(By.ID, "open-second").click()
            self.check_refused(before, "second-message", f"the second {bad!r}")

    def own_pairs(self):
        """Pairs of one's own, pushed, popped and cleared from a step of the
        run, each step held to the oracle and its moves to the heap's laws;
        input the page cannot take says so and changes nothing."""
        base = self.readme_oracle[:13]
        commands = [f"set {p[0]} {p[1]} {i}" for p, i in base[-1]["vector"]]
        ops = [
            ("push", (3, 71)),
            ("pop", None),
            ("push", (7, 60)),
            ("push", (7, 60)),
            ("clear", None),
            ("push", (-5, 2147483647)),
            ("push", (-5, -2147483648)),
            ("pop", None),
        ]
        self.visit("#step=12")
        for first, second, why in (
            ("x", "1", "a letter"),
            ("", "5", "nothing"),
            ("2147483648", "0", "too great"),
            ("1", "-2147483649", "too small"),
        ):
            before = self.shown()
            self.fill("own-first", first)
            self.fill("own-second", second)
            self.driver.find_element(By.ID, "own-push").click()
            self.check_refused(before, "own-message", f"the pair ({first!r}, {second!r}), {why}")
        self.visit("#step=20")
        before = self.shown()
        self.fill("own-first", "1")
        self.fill("own-second", "1")
        self.driver.find_element(By.ID, "own-push").click()
        self.check_refused(before, "own-message", "a push into a queue of twenty")
        self.visit("#step=42")
        before = self.shown()
        self.driver.find_element(By.ID, "own-pop").click()
        self.check_refused(before, "own-message", "a pop of an empty queue")
        self.visit("#step=12")
        self.driver.execute_script(
            'const speed = document.getElementById("speed"); speed.value = speed.max;'
            'speed.dispatchEvent(new Event("input"));'
        )
        known = base
        for n, (op, p) in enumerate(ops):
            if op == "push":
                # A pair of one's own is known by the next number after all
                # that the steps so far have shown.
                ident = 1 + max(i for o in known for _, i in o["vector"])
                commands.append(f"push {p[0]} {p[1]} {ident}")
                self.fill("own-first", str(p[0]))
                self.fill("own-second", str(p[1]))
                self.driver.find_element(By.ID, "own-push").click()
            else:
                commands.append(op)
                self.driver.find_element(By.ID, f"own-{op}").click()
            own = run_oracle(self.oracle_program, commands)
            for o in own:
                o["own"] = True
            known = [dict(o) for o in base] + own
            self.use(known)
            where = f"your own {op} {p or ''} (number {n + 1} of yours)"
            # It plays its moves to the new step's end; then they are walked
            # one at a time from the step's start.
            deadline = time.time() + 20
            while time.time() < deadline and self.driver.find_element(By.ID, "play").text != "Play":
                time.sleep(0.05)
            end = self.shown()
            if end["step"] != len(self.oracle) - 1 or "forward" not in end["disabled"]:
                self.fail(where, f"it played to step {end['step']}, move {end['move']}, not to the new step's end")
            self.driver.execute_script(
                "location.hash = location.hash.replace(/&step=.*$/, '&step=' + arguments[0] + '&move=0')", end["step"]
            )
            first = self.shown()
            if first["step"] != end["step"] or first["move"] != 0:
                self.fail(where, f"its address did not lead back to its start, but to {first['hash']}")
            frames = [first]
            self.frame(first, where)
            while "forward" not in frames[-1]["disabled"]:
                self.key(Keys.ARROW_RIGHT)
                s = self.shown()
                self.frame(s, where)
                self.move(frames[-1], s, where)
                frames.append(s)
            self.step_end(frames[-1], self.frame(frames[-1], where), where)
        self.use(self.readme_oracle)

    def check_refused(self, before, message, where):
        after = self.shown()
        said = self.driver.find_element(By.ID, message).text
        if not said or state(after) != state(before):
            self.fail(where, f"the page said {said!r} and went from {before['hash']} to {after['hash']}")

    def guess(self):
        """The guess mode asks before each comparison; the heap's rule
        (the smaller child rises, the right one of two equal; a parent moves
        down when it is greater than the held pair) says which answer is
        right, and the page must agree, say so, and go on by one move."""
        self.visit("#step=21")
        self.driver.find_element(By.ID, "guess-mode").click()
        asked = 0
        while asked < 8:
            shown = self.shown()
            if "forward" in shown["disabled"]:
                break
            answers = self.driver.execute_script(
                'return document.getElementById("guess").hidden ? [] :'
                ' [...document.querySelectorAll("#answers button")].map((b) => b.dataset.answer)'
            )
            if not answers:
                self.key(Keys.ARROW_RIGHT)
                continue
            asked += 1
            where = f"the guess at step {shown['step']}, move {shown['move']}"
            at = {int(p["place"]): self.value[p["id"]] for p in shown["pairs"] if p["place"] not in ("", "hand")}
            held = [self.value[p["id"]] for p in shown["pairs"] if p["place"] == "hand"]
            hole = next((k for k in range(len(shown["slots"])) if k not in at), None)
            if hole is None or not held:
                self.fail(where, "a question is asked with no hole or no held pair")
                continue
            if sorted(answers) == ["left", "right"]:
                left, right = at[2 * hole + 1], at[2 * hole + 2]
                truth = "left" if left < right else "right"
            else:
                truth = "down" if at[parent(hole)] > held[0] else "rest"
            wrong = next(a for a in answers if a != truth)
            given = truth if asked % 2 else wrong
            self.driver.find_element(By.CSS_SELECTOR, f"#answers button[data-answer='{given}']").click()
            after = self.shown()
            verdict = self.driver.find_element(By.ID, "verdict")
            agrees = verdict.get_attribute("class") == "right" and verdict.text.startswith("Right")
            if agrees != (given == truth) or not verdict.text:
                self.fail(where, f"to {given!r}, when {truth!r} is right, it said {verdict.text!r}")
            if after["frame"] != shown["frame"] + 1:
                self.fail(where, f"after the answer it went from frame {shown['frame']} to {after['frame']}")
            if not after["focused"].startswith("BUTTON"):
                self.fail(where, f"the focus fell to {after['focused']}")
        if asked < 4:
            self.fail("the guess mode", f"it asked {asked} questions in the first pops, not at each comparison")

    def focus(self):
        """The focus never falls to the page when its button can act no more."""
        self.visit("#step=0")
        for button, end in (("forward", Keys.END), ("back", Keys.HOME)):
            self.driver.find_element(By.ID, button).click()
            self.driver.find_element(By.ID, button).send_keys(end)
            s = self.shown()
            if not s["focused"].startswith("BUTTON#") or s["focused"][7:] in s["disabled"]:
                self.fail(f"{end!r} with {button} focused", f"the focus fell to {s['focused']}")
        # Every control has a name of its own, as a screen reader says it.
        names = {}
        for e in self.driver.find_elements(By.CSS_SELECTOR, "button, input, select"):
            if e.is_displayed():
                names.setdefault(e.accessible_name, []).append(e.get_attribute("id"))
        alike = {name: ids for name, ids in names.items() if len(ids) > 1 or not name}
        if alike:
            self.fail("the controls", f"these share a name, or have none: {alike}")
        # A focused panel scrolls by keyboard, and the page stays where it is.
        self.visit("#step=42")
        before = self.shown()
        panel = self.driver.find_element(By.ID, "output")
        self.driver.execute_script("arguments[0].focus(); arguments[0].scrollTop = arguments[0].scrollHeight", panel)
        top = self.driver.execute_script("return arguments[0].scrollTop", panel)
        panel.send_keys(Keys.PAGE_UP)
        # The browser scrolls smoothly: until it has moved and stopped, or
        # has not moved for 30 frames.
        moved = top - self.driver.execute_async_script(
            "const [panel, top] = arguments; const done = arguments[arguments.length - 1];"
            "let seen = panel.scrollTop; let still = 0;"
            "const look = () => requestAnimationFrame(() => {"
            "  still = panel.scrollTop === seen ? still + 1 : 0; seen = panel.scrollTop;"
            "  if ((still > 1 && seen !== top) || still > 30) { done(seen); } else { look(); } });"
            "look();",
            panel,
            top,
        )
        after = self.shown()
        if moved <= 0 or state(after) != state(before):
            self.fail("the output, focused", f"Page Up scrolled it by {moved} px and went to {after['hash']}")

    def screens(self, axe, shots):
        """Every width, light and dark: nothing sideways, text readable, a
        move's tree, words and running lines in view together; axe-core;
        screenshots."""
        source = open(axe, encoding="utf-8").read()
        os.makedirs(shots, exist_ok=True)
        own = "#program=linux&second=" + self.readme_second + "&keep=13&then=3_71.7_60.pop&step=15&move=4"
        moments = {
            "first": ("", False),
            "push": ("#step=9&move=4", False),
            "pop": ("#step=23&move=5", False),
            "tie": ("#step=37&move=3", False),
            "own": (own, False),
            "guess": ("#step=21", True),
        }
        # Phones' screens and a desktop's, as wide and tall as their windows.
        for width, height in ((1280, 800), (640, 400), (390, 700), (320, 568)):
            self.driver.execute_cdp_cmd(
                "Emulation.setDeviceMetricsOverride",
                {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False},
            )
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
                for name, (moment, guessing) in moments.items():
                    self.visit(moment)
                    if guessing:
                        self.driver.find_element(By.ID, "guess-mode").click()
                        for _ in range(3):
                            self.key(Keys.ARROW_RIGHT)
                    where = f"{width} px, {scheme}, the {name}"
                    seen = self.driver.execute_script(SEEN)
                    if seen["wide"]:
                        self.fail(where, f"these scroll sideways: {seen['wide']}")
                    if seen["small"]:
                        self.fail(where, f"these are drawn less than 12 px tall: {seen['small'][:6]}")
                    if width != 640 and seen["out"]:
                        self.fail(where, f"with the tree in view, these are not: {seen['out']}")
                    self.driver.execute_script(source)
                    found = self.driver.execute_async_script(
                        "axe.run(document, { resultTypes: ['violations'] })"
                        ".then((r) => arguments[arguments.length - 1](r.violations.map((v) => v.id + ': ' + v.help + "
                        "' (' + v.nodes.map((n) => n.target.join(' ')).slice(0, 3).join(', ') + ')')))"
                    )
                    for violation in found:
                        self.fail(where, f"axe-core: {violation}")
                    if width != 640 and scheme == "light":
                        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
                        with open(os.path.join(shots, f"queue-{name}-{width}px.png"), "wb") as out:
                            out.write(base64.b64decode(shot["data"]))
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


# What the screen shows of a moment: what scrolls sideways, text under 12 px,
# and, with the tree scrolled to just under the controls, which of the
# tree, the move's words and its running lines are out of view.
SEEN = r"""
const wide = [document.documentElement, ...document.querySelectorAll("#code, #sketch, #output, #strip, #this-move, #what")]
  .filter((e) => e.scrollWidth > e.clientWidth + 1).map((e) => e.id || e.tagName);
const svg = document.getElementById("tree");
const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
const small = [];
for (const t of svg.querySelectorAll("text")) {
  if (t.textContent && t.getBBox().width > 0 && parseFloat(getComputedStyle(t).fontSize) * scale < 11.95) {
    small.push(t.textContent);
  }
}
for (const e of document.querySelectorAll("#strip li span, .running, #move, #step-words")) {
  if (e.textContent && e.getClientRects().length && parseFloat(getComputedStyle(e).fontSize) < 11.95) {
    small.push(e.textContent.slice(0, 20));
  }
}
const bar = document.getElementById("controls").getBoundingClientRect().height;
const figure = document.getElementById("tree-figure");
window.scrollTo(0, figure.getBoundingClientRect().top + window.scrollY - bar);
const out = ["tree", "move", "running-source", "running-sketch"].filter((id) => {
  const e = document.getElementById(id);
  const r = e.getBoundingClientRect();
  return !e.hidden && e.textContent && e.getClientRects().length > 0 && (r.top < bar - 1 || r.bottom > innerHeight + 1);
});
return { wide, small, out };
"""


def strip(s):
    """What a frame shows, but where the focus is and its address, which
    follows once moves pause; its pairs in the order of their numbers,
    whichever the page drew first."""
    kept = {k: v for k, v in s.items() if k not in ("focused", "slots_of", "hash", "address")}
    kept["pairs"] = sorted(s["pairs"], key=lambda p: p["id"])
    return kept


def state(s):
    """What a frame shows of the queue, wherever the page is scrolled."""
    pairs = sorted((p["id"], p["place"], p["text"], p["classes"], p["changed"]) for p in s["pairs"])
    return (s["frame"], s["hash"], pairs, s["output"], s["table"], s["what"])


def without_javascript(chromium_page, sample):
    """Without JavaScript, the page draws the heap as a tree, each slot under
    its parent, shows the output, and shows no control."""
    with Browser(javascript=False) as driver:
        driver.get(chromium_page)
        boxes = driver.find_elements(By.CSS_SELECTOR, "noscript svg g, main > svg g")
        pres = [p.text for p in driver.find_elements(By.CSS_SELECTOR, "pre") if p.text.strip()]
        if len(boxes) != 20 or not pres or pres[0].split("\n") != sample:
            return [f"without JavaScript it shows {len(boxes)} slots and {pres[:1]}, not the heap and the output"]
        at = [box.rect for box in boxes]
        centre = [(r["x"] + r["width"] / 2, r["y"] + r["height"] / 2) for r in at]
        below = [k for k in range(1, 20) if centre[k][1] <= centre[parent(k)][1] + 10]
        if len({(round(x), round(y)) for x, y in centre}) != 20 or below:
            return [f"without JavaScript its slots stand at {centre}: not each apart, under its parent ({below})"]
        dead = [e.tag_name for e in driver.find_elements(By.CSS_SELECTOR, "button, input, select") if e.is_displayed()]
        if dead:
            return [f"without JavaScript it shows controls that cannot work: {dead}"]
    return []


PARTS = [
    "without_javascript",
    "held_key",
    "play",
    "stillness",
    "other_runs",
    "own_pairs",
    "guess",
    "walk",
    "focus",
    "screens",
]


def check(
    page, oracle, oracle_program, source, sample, readme_second, axe, shots, stop_at_first, parts=PARTS, driver=None
):
    """The failures of the parts of the check, and how many frames the walk
    saw; in the browser given, or in one of its own."""
    url = "file://" + urllib.request.pathname2url(os.path.abspath(page))
    failures = without_javascript(url, sample) if "without_javascript" in parts else []
    if failures and stop_at_first or parts == ["without_javascript"]:
        return failures, 0
    if driver is None:
        with Browser() as own:
            return check(
                page, oracle, oracle_program, source, sample, readme_second, axe, shots, stop_at_first, parts, own
            )
    driver.execute_cdp_cmd(
        "Emulation.setEmulatedMedia", {"features": [{"name": "prefers-reduced-motion", "value": "reduce"}]}
    )
    c = Check(driver, oracle, oracle_program, source, stop_at_first)
    c.url = url
    c.readme_second = readme_second
    c.failures += failures
    frames = []
    try:
        for part in parts[1:] if parts[0] == "without_javascript" else parts:
            if part == "walk":
                frames = c.walk()
            elif part == "screens":
                c.screens(axe, shots)
            else:
                getattr(c, part)()
    except Caught:
        pass
    return c.failures, len(frames)


def main():
    page, oracle_program, second, readme, axe, shots, program_source = sys.argv[1:8]
    plant = "--plant" in sys.argv[8:]
    if "--start" in sys.argv[8:]:
        with Browser() as driver:
            driver.get("file://" + urllib.request.pathname2url(os.path.abspath(page)))
            shown = driver.execute_script(SHOWN)
        if shown["frame"] != 0 or shown["step"] != 0:
            sys.exit(f"{page} opened at frame {shown['frame']}, not 0")
        print(f"{page} opened in the browser, at its first frame")
        return
    oracle = run_oracle(oracle_program, int(second))
    text = open(readme, encoding="utf-8").read()
    sample = re.search(r"\n\$ build/release/pair_queue\n((?:\{[^\n]*\n)+)```", text).group(1).splitlines()
    popped = [pair(p) for p in sorted(tuple(q) for q, _ in oracle[21]["vector"])]
    if sample != popped:
        sys.exit(f"the README's sample is not the oracle's run of its second: {sample} and {popped}")
    program = open(program_source, encoding="utf-8").read().splitlines()
    args = (oracle, oracle_program, program, sample, second, axe)
    if not plant:
        failures, frames = check(page, *args, shots, False)
        if failures:
            sys.exit("the page breaks the heap's laws:\n" + "\n".join(failures[:40]))
        print(
            f"{page}: all {frames} frames, forward and back, Play and its pace, reduced motion, runs of both "
            f"programs, pairs of one's own, the guess mode, bad input, the focus, four screens in light and dark, "
            f"axe-core and the page without JavaScript keep the heap's laws; screenshots in {shots}"
        )
        return
    source = open(page, encoding="utf-8").read()
    missed = []
    # One browser for every planted page, each opened afresh.
    with tempfile.TemporaryDirectory() as folder, Browser() as driver:
        for name, old, new, part in FAULTS:
            if source.count(old) != 1:
                sys.exit(f"page.py: the page no longer holds, once, what the fault '{name}' changes: {old!r}")
            planted = os.path.join(folder, "queue.html")
            with open(planted, "w", encoding="utf-8") as out:
                out.write(source.replace(old, new))
            failures, _ = check(planted, *args, os.path.join(folder, "shots"), True, [part], driver)
            print(f"planted {name}: " + (f"caught by {part}, {failures[0]}" if failures else "NOT caught"))
            if not failures:
                missed.append(name)
    if missed:
        sys.exit("the check did not catch: " + ", ".join(missed))
    print(f"every one of the {len(FAULTS)} faults planted in the page was caught")


if __name__ == "__main__":
    main()
