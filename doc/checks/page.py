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

PROGRAM is the tests' copy of the Linux program, whose clock
PAIR_QUEUE_TEST_TIME pins.

    page.py PAGE ORACLE SECOND README AXE SHOTS SOURCE PROGRAM [--plant|--start]
"""

import base64
import json
import os
import re
import subprocess
import sys
import tempfile
import time
import types
import urllib.request

from selenium.common.exceptions import WebDriverException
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
  intro: document.getElementById("intro").textContent,
  said: document.getElementById("address-message").textContent,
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

# What the page throws, gathered in every document the check opens.
ERRORS = "window.thrown = []; window.addEventListener('error', (e) => window.thrown.push(e.message));"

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
        'const made = s.comparisons + " comparison"',
        'const made = (s.comparisons + 1) + " comparison"',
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
        "open(program, Number(t), null, []);",
        "open(program, Number(t) + 1, null, []);",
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
        'right: e.greater ? "left" : "right" };',
        'right: e.greater ? "right" : "left" };',
        "guess",
    ),
    (
        "input the page cannot take, taken",
        "      if (!inRange(t)) {",
        '      if (t === "") {',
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
    ("a link's program read as linux", "      program = fields.program;", '      program = "linux";', "addresses"),
    ("a step out of range taken as it is", "if (!(step >= 0 && step < steps)) {", "if (false) {", "addresses"),
    (
        "a pop's words telling the textbook's sift-down",
        '" The hole ends in the leaf " + slot(ends.leaf) + "; the held pair climbs from there, as in a push, and rests in "',
        '" The held pair goes to the top and sinks, swapped with its smaller child, until both children are greater "',
        "walk",
    ),
    (
        "the most comparisons of a push one too many",
        "const pushBound = (n) => depthOf(n - 1);",
        "const pushBound = (n) => depthOf(n);",
        "walk",
    ),
    ("an answer that it rests always right", 'right: e.greater ? "down" : "rest" };', 'right: "rest" };', "guess"),
    (
        "a question's answer told while it waits",
        "(asking ? sayStepAsked(s) : sayStep(s))",
        "(sayStep(s))",
        "guess",
    ),
    (
        "the verdict left under the next question",
        '  // The last verdict goes with the question it answered.\n  setText($("verdict"), "");',
        "",
        "guess",
    ),
    (
        "focus handed to a control that goes back",
        '$("where").focus();',
        '$(index === last ? "back" : "forward").focus();',
        "focus",
    ),
    ("a wide pair drawn in a node too narrow for it", "const COMPACT = 7;", "const COMPACT = 30;", "screens"),
    (
        "Back leaving the page after a push of one's own",
        'history.pushState({ own: true }, "", address);',
        'history.replaceState({ own: true }, "", address);',
        "own_pairs",
    ),
    (
        "the program of one's pairs pushing another",
        'lines.push(q + ".push(" + pair(s.pair) + "); // yours");',
        'lines.push(q + ".push(" + pair([s.pair[1], s.pair[0]]) + "); // yours");',
        "own_pairs",
    ),
]


# Where → is held down for 300 moves: the README's run has 331.
HELD = "#step=0"


def pair(p):
    return "{%d,%d}" % tuple(p)


def parent(k):
    return (k - 1) // 2


def pop_bound(n):
    """The most comparisons that libstdc++'s pop_heap makes on a heap of n
    pairs: the hole sinks from the top through the n - 1 pairs left, one
    comparison at each slot whose two children are both below the last (a
    slot with one child moves it up unasked, as its __adjust_heap does),
    then the held pair climbs from where the hole ended, one a level; the
    most of all the ways down."""
    length, best = n - 1, 0

    def sink(hole, made):
        nonlocal best
        if hole < (length - 1) // 2:
            sink(2 * hole + 1, made + 1)
            sink(2 * hole + 2, made + 1)
        else:
            end = 2 * hole + 1 if length % 2 == 0 and hole == (length - 2) // 2 else hole
            best = max(best, made + (end + 1).bit_length() - 1)

    if length > 0:
        sink(0, 0)
    return best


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
        # The moves from slot to slot seen in each step walked, in order.
        self.moves_of = {}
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
        try:
            return self.driver.execute_async_script(SETTLED + "const read = () => {" + SHOWN + "};" + "settled(read);")
        except WebDriverException as e:
            # No page that can be read (the browser left it, say): no part
            # can go on.
            self.failures.append(f"{self.driver.current_url}: the page could not be read: {e.msg}")
            raise Caught(self.failures[-1])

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
        """The page afresh, at a moment of its address; what the page left
        threw, if anything, fails the check."""
        self.thrown()
        self.driver.get("about:blank")
        self.driver.get(self.url + moment)

    def thrown(self):
        thrown = self.driver.execute_script("return window.thrown || []")
        if thrown:
            self.fail(self.driver.execute_script("return location.hash") or "the page", f"it threw {thrown[:3]}")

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
            self.moves_of.setdefault(after["step"], []).append((f, t))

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
        if o["op"] == "pop" and len(want) > 1:
            # The hole's way down ends in a leaf, and the held pair (the last
            # pair before the pop) climbs from there to where it rests.
            rest = want.index(before[-1])
            said = re.search(
                r"ends in the leaf c\[(\d+)\]; the held pair climbs .* rests in c\[(\d+)\]", s["stepWords"]
            )
            sinks = [f for f, t in self.moves_of.get(s["step"], []) if f != 0 and t == parent(f)]
            leaf = sinks[-1] if sinks else None
            if not said or int(said.group(2)) != rest or (leaf is not None and int(said.group(1)) != leaf):
                self.fail(
                    where,
                    f"its words, {s['stepWords']!r}, do not say that the hole ends in the leaf c[{leaf}] "
                    f"and the held pair rests in c[{rest}]",
                )
        if o["op"] in ("push", "pop"):
            counted = re.search(r"made (\d+) comparisons?;", s["stepWords"])
            if not counted or int(counted.group(1)) != o["comparisons"]:
                self.fail(where, f"its words, {s['stepWords']!r}, do not say the {o['comparisons']} comparisons made")
            # The most a heap of that size can make, as the library counts them.
            if o["op"] == "push":
                n, most = len(want), len(want).bit_length() - 1
                said = re.search(
                    r"leaves (\d+) pairs? in the heap makes at most \u230alog\u2082 \d+\u230b = (\d+)\.", s["stepWords"]
                )
            else:
                n, most = len(before), pop_bound(len(before))
                said = re.search(r"a pop from a heap of (\d+) pairs? makes at most (\d+),", s["stepWords"])
            if not said or (int(said.group(1)), int(said.group(2))) != (n, most) or o["comparisons"] > most:
                self.fail(where, f"its words, {s['stepWords']!r}, do not say that a heap of {n} makes at most {most}")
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
        """A second typed in the page, for either program, plays that run,
        named as typed: one past 2^32 too, whose lines are those that the
        program prints in that second under its tests' clock; what is not a
        second says so and changes nothing."""
        past = 2**32 + 1234
        runs = (("linux", 1234567890), ("windows", int(self.readme_second)), ("windows", 4294967295), ("linux", past))
        for program, second in runs:
            self.visit()
            self.fill("second", str(second))
            self.driver.find_element(By.CSS_SELECTOR, f"#program option[value='{program}']").click()
            self.driver.find_element(By.ID, "open-second").click()
            where = f"the {program} program's second {second}"
            s = self.shown()
            if f"program={program}&second={second}&" not in s["hash"] or f"in the second {second}" not in s["intro"]:
                self.fail(where, f"the address, {s['hash']}, or the words, {s['intro']!r}, do not name the run")
            if program == "linux":
                self.use(run_oracle(self.oracle_program, second % 2**32))
            else:
                self.use(windows_run(self.oracle_program, second))
            self.steps(where)
            if second == past:
                printed = subprocess.run(
                    [self.program],
                    env=dict(os.environ, PAIR_QUEUE_TEST_TIME=str(second)),
                    check=True,
                    stdout=subprocess.PIPE,
                    text=True,
                ).stdout
                if self.shown()["output"] != printed:
                    self.fail(where, f"its output is {self.shown()['output']!r}, the program's {printed!r}")
            self.use(self.readme_oracle)
        for bad in ("12x", "", "-5", "1e9"):
            self.visit("#step=3")
            before = self.shown()
            self.fill("second", bad)
            self.driver.find_element(By.ID, "open-second").click()
            self.check_refused(before, "second-message", f"the second {bad!r}")

    def addresses(self):
        """Addresses the page cannot read whole, a dozen and more: each opens
        the nearest moment it can, names above the page what it could not
        read, throws nothing, and every control then works. A link's program
        is the program it opens: a Windows link opens the Windows run."""
        for moment, named in (
            ("#step=-1", "step=-1"),
            ("#step=999", "step=999"),
            ("#step=x", "step=x"),
            ("#step=3&move=99", "move=99"),
            ("#step=3&move=-2", "move=-2"),
            ("#move=4", "move=4"),
            ("#program=macos&step=2", "program=macos"),
            ("#second=12ab&step=2", "second=12ab"),
            ("#second=-5", "second=-5"),
            ("#keep=13&then=3_x.pop", "3_x"),
            ("#keep=13&then=99999999999_1", "99999999999_1"),
            ("#keep=zz&then=3_71", "keep=zz"),
            ("#keep=13&then=pop.pop.pop.pop.pop.pop.pop.pop.pop.pop.pop.pop.pop.pop", "pop an empty one"),
            ("#guess=maybe", "guess=maybe"),
            ("#colour=red&step=1", "colour=red"),
            ("#step=5&move=%E2%88%92", "move="),
        ):
            self.visit(moment)
            s = self.shown()
            where = f"the address {moment}"
            if named not in s["said"]:
                self.fail(where, f"the page said {s['said']!r}, naming nothing of {named!r}")
            # Every control works: from the moment shown, to the end and back.
            for control in ("last", "back", "first", "next-step", "forward"):
                button = self.driver.find_element(By.ID, control)
                if button.get_attribute("disabled"):
                    continue
                before = self.shown()["frame"]
                button.click()
                if self.shown()["frame"] == before:
                    self.fail(where, f"{control} did nothing, at frame {before}")
        # The program of a link is the link's.
        second = int(self.readme_second)
        self.visit(f"#program=windows&second={second}&step=1")
        s = self.shown()
        first = pair(msvcrt_draws(second)[0])
        if [p["text"] for p in s["pairs"] if p["place"] == "0"] != [first] or "Windows" not in s["intro"]:
            self.fail("a Windows link", f"it shows {[p['text'] for p in s['pairs']]} ({s['intro']!r}), not {first}")

    def own_page(self):
        """The page that the own-page command writes, of a second of its own,
        says whose run it is: the second and the program, never the
        README's. (It differs from the README's page, of the same second,
        in its data's readme alone, and in the words its brief names the run
        by.)"""
        with open(urllib.request.url2pathname(self.url[len("file://") :]), encoding="utf-8") as page:
            words = page.read()
        own = words.replace('"readme":true', '"readme":false').replace(
            "The README's run is played", f"The run of the second {self.readme_second} is played"
        )
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "queue-own.html")
            with open(path, "w", encoding="utf-8") as out:
                out.write(own)
            self.driver.get("about:blank")
            self.driver.get("file://" + urllib.request.pathname2url(path))
            s = self.shown()
            page = self.driver.execute_script("return document.body.innerText")
        named = f"The run of pair_queue's Linux program in the second {self.readme_second}"
        if not s["intro"].startswith(named) or "README" in page:
            said = re.findall(r"[^.]*README[^.]*\.", page)[:2]
            self.fail("a page of one's own", f"it says {s['intro']!r}, and {said}")

    def played_out(self):
        """Once Play, which a push of one's own starts, has stopped."""
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and self.driver.find_element(By.ID, "play").text != "Play":
            time.sleep(0.05)
        return self.shown()

    def push_own(self, words):
        self.fill("own-pairs", words)
        self.driver.find_element(By.ID, "own-push").click()

    def own_pairs(self):
        """Pairs of one's own, typed one or several at once, pushed, popped and
        cleared from a step of the run, each step held to the oracle and its
        moves to the heap's laws; input the page cannot take says so and
        changes nothing; a push from the middle of the run is undone, by the
        page's Undo and by the browser's Back, to where the learner was; and
        the C++ program that the page gives of the pairs, built and run,
        prints the lines that the page shows."""
        self.visit("#step=12")
        for words, why in (
            ("x,1", "a letter"),
            (",5", "nothing for first"),
            ("2147483648,0", "too great"),
            ("1,-2147483649", "too small"),
            ("3 4", "no comma"),
            ("", "nothing"),
        ):
            before = self.shown()
            self.push_own(words)
            self.check_refused(before, "own-message", f"the pairs {words!r}, {why}")
        self.visit("#step=20")
        before = self.shown()
        self.push_own("1,1")
        self.check_refused(before, "own-message", "a push into a queue of twenty")
        self.visit("#step=42")
        before = self.shown()
        self.driver.find_element(By.ID, "own-pop").click()
        self.check_refused(before, "own-message", "a pop of an empty queue")
        # Undone, by Undo or by Back, it is the run again where the learner was.
        for undo in ("Undo", "the browser's Back"):
            self.visit("#step=12&move=2")
            before = self.shown()
            self.push_own("3,71")
            pushed = self.played_out()
            if undo == "Undo":
                self.driver.find_element(By.ID, "own-undo").click()
            else:
                self.driver.back()
            if self.driver.current_url.split("#")[0] != self.url.split("#")[0]:
                self.fail(
                    f"a push from step 12 of the run, then {undo}", f"it left the page for {self.driver.current_url}"
                )
                continue
            after = self.shown()
            if (pushed["step"], after["frame"], after["steps"], after["hash"]) != (
                13,
                before["frame"],
                before["steps"],
                before["hash"],
            ):
                self.fail(
                    f"a push from step 12 of the run, then {undo}",
                    f"it went from {before['hash']} to {pushed['hash']}, then to {after['hash']}",
                )
        base = self.readme_oracle[:13]
        commands = [f"set {p[0]} {p[1]} {i}" for p, i in base[-1]["vector"]]
        ops = [
            ("push", "3,71", [(3, 71)]),
            ("pop", None, None),
            ("push", "7,60 7,60", [(7, 60), (7, 60)]),
            ("clear", None, None),
            ("push", "\u22125,2147483647 {-5,-2147483648}", [(-5, 2147483647), (-5, -2147483648)]),
            ("pop", None, None),
        ]
        self.visit("#step=12")
        self.driver.execute_script(
            'const speed = document.getElementById("speed"); speed.value = speed.max;'
            'speed.dispatchEvent(new Event("input"));'
        )
        known = base
        pops = 0
        for n, (op, words, pairs) in enumerate(ops):
            was = len(known)
            if op == "push":
                # A pair of one's own is known by the next number after all
                # that the steps so far have shown.
                ident = max(i for o in known for _, i in o["vector"])
                for p in pairs:
                    ident += 1
                    commands.append(f"push {p[0]} {p[1]} {ident}")
                self.push_own(words)
            else:
                pops += op == "pop"
                commands.append(op)
                self.driver.find_element(By.ID, f"own-{op}").click()
            own = run_oracle(self.oracle_program, commands)
            for o in own:
                o["own"] = True
            known = [dict(o) for o in base] + own
            self.use(known)
            where = f"your own {op} {words or ''} (number {n + 1} of yours)"
            # It plays its moves to the last new step's end; then they are
            # walked one at a time from the first new step's start.
            end = self.played_out()
            if end["step"] != len(self.oracle) - 1 or "forward" not in end["disabled"]:
                self.fail(where, f"it played to step {end['step']}, move {end['move']}, not to the new steps' end")
            self.driver.execute_script(
                "location.hash = location.hash.replace(/&step=.*$/, '&step=' + arguments[0] + '&move=0')", was
            )
            first = self.shown()
            if first["step"] != was or first["move"] != 0:
                self.fail(where, f"its address did not lead back to its start, but to {first['hash']}")
            frames = [first]
            frames[0]["slots_of"] = self.frame(first, where)
            while "forward" not in frames[-1]["disabled"]:
                self.key(Keys.ARROW_RIGHT)
                s = self.shown()
                s["slots_of"] = self.frame(s, where)
                self.move(frames[-1], s, where)
                if frames[-1]["step"] != s["step"]:
                    self.step_end(frames[-1], frames[-1]["slots_of"], where)
                frames.append(s)
            self.step_end(frames[-1], frames[-1]["slots_of"], where)
        # The page's program of the pairs prints the lines of their pops.
        code = self.driver.find_element(By.ID, "own-program").get_attribute("textContent")
        printed = self.shown()["output"].splitlines()[-pops:]
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "yours.cpp")
            with open(source, "w", encoding="utf-8") as out:
                out.write(code)
            compiler = os.environ.get("PAIR_QUEUE_TOOL_GXX", "g++")
            built = subprocess.run(
                [compiler, "-std=c++17", "-Wall", "-Wextra", "-Werror", "-o", os.path.join(folder, "yours"), source],
                capture_output=True,
                text=True,
            )
            ran = (
                subprocess.run([os.path.join(folder, "yours")], capture_output=True, text=True)
                if built.returncode == 0
                else None
            )
        if ran is None or ran.returncode != 0 or ran.stdout.splitlines() != printed:
            self.fail(
                "the program of your pairs",
                f"built, it said {built.stderr[-800:]!r}; run, it printed "
                f"{ran.stdout if ran else None!r}, where the page shows {printed}",
            )
        self.use(self.readme_oracle)

    def own_in_view(self):
        """At 390 x 844 and at 1280 x 900, the pairs of one's own are typed
        and pushed where the tree is in view: the new pair lands where the
        learner is looking."""
        for width, height in ((390, 844), (1280, 900)):
            self.driver.execute_cdp_cmd(
                "Emulation.setDeviceMetricsOverride",
                {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False},
            )
            self.visit("#step=12")
            self.driver.execute_script("document.getElementById('own-pairs').scrollIntoView({ block: 'nearest' })")
            self.push_own("3,71")
            self.played_out()
            out = self.driver.execute_script(
                "const bar = document.getElementById('controls').getBoundingClientRect().bottom;"
                "const pairs = [...document.querySelectorAll('#tree g.pair')];"
                "const last = pairs.reduce((a, g) => (Number(g.dataset.id) > Number(a.dataset.id) ? g : a));"
                "return [['the field', document.getElementById('own-pairs')], ['the pair pushed', last]]"
                "  .filter(([, e]) => { const r = e.getBoundingClientRect(); return r.top < bar - 1 ||"
                "    r.bottom > innerHeight + 1; }).map(([name]) => name);"
            )
            if out:
                self.fail(f"{width} x {height} px, a push of your own", f"these are out of view: {out}")
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def check_refused(self, before, message, where):
        after = self.shown()
        said = self.driver.find_element(By.ID, message).text
        if not said or state(after) != state(before):
            self.fail(where, f"the page said {said!r} and went from {before['hash']} to {after['hash']}")

    def guess(self):
        """The guess mode, kept by the address, asks before each comparison,
        and nothing on the page gives the answer while the question waits
        (nor is the last verdict left under it); the heap's own rule (the
        smaller child rises, the right one of two equal; a parent moves down
        when it is greater than the held pair) says which answer is right:
        for both kinds of question, whichever way the heap goes, a right and
        a wrong answer each get the verdict that rule gives, and the score
        counts them."""
        wanted = {
            (kind, truth, given)
            for kind, truths in (("held", ("down", "rest")), ("child", ("left", "right")))
            for truth in truths
            for given in (True, False)
        }
        # Through the pushes, whose questions are all of the held pair, then
        # through the pops; the score is the run's, each page's afresh.
        for start, until, asks in (("#guess=1&step=1", 21, "held"), ("#guess=1&step=21", len(self.oracle), "child")):
            self.visit(start)
            asked = right = 0
            for _ in range(400):
                shown = self.shown()
                if not any(w[0] == asks for w in wanted) or "forward" in shown["disabled"] or shown["step"] >= until:
                    break
                if "guess=1" not in shown["hash"]:
                    self.fail("the guess mode", f"its address, {shown['hash']}, does not keep the mode")
                answers = self.driver.execute_script(
                    'return document.getElementById("guess").hidden ? [] :'
                    ' [...document.querySelectorAll("#answers button")].map((b) => b.dataset.answer)'
                )
                if not answers:
                    self.key(Keys.ARROW_RIGHT)
                    continue
                where = f"the guess at step {shown['step']}, move {shown['move']}"
                at = {int(p["place"]): self.value[p["id"]] for p in shown["pairs"] if p["place"] not in ("", "hand")}
                held = [self.value[p["id"]] for p in shown["pairs"] if p["place"] == "hand"]
                hole = next((k for k in range(len(shown["slots"])) if k not in at), None)
                if hole is None or not held:
                    self.fail(where, "a question is asked with no hole or no held pair")
                    break
                if sorted(answers) == ["left", "right"]:
                    kind, first, second = "child", 2 * hole + 1, 2 * hole + 2
                    truth = "left" if at[first] < at[second] else "right"
                    rises = first if truth == "left" else second
                    told = [rf"rises (in)?to c\[{hole}\]", rf"c\[{rises}\],? rises", r"tie goes", r"new top is"]
                else:
                    kind = "held"
                    truth = "down" if at[parent(hole)] > held[0] else "rest"
                    told = [
                        rf"rests in c\[{hole}\]",
                        rf"from c\[{parent(hole)}\] to its child",
                        r"until it rests",
                        r"new top",
                    ]
                # Everything on the page but the question and its answers.
                seen = self.driver.execute_script(
                    "const guess = document.getElementById('guess'); const hidden = guess.hidden;"
                    "guess.hidden = true; const t = document.body.innerText; guess.hidden = hidden; return t;"
                )
                verdict = self.driver.find_element(By.ID, "verdict").text
                for pattern in told:
                    found = re.search(pattern, seen)
                    if found:
                        self.fail(where, f"while it waits, the page tells its answer: {found.group(0)!r}")
                if verdict:
                    self.fail(where, f"the verdict of the question before, {verdict!r}, is still there")
                given = truth if (kind, truth, True) in wanted else next(a for a in answers if a != truth)
                wanted.discard((kind, truth, given == truth))
                self.driver.find_element(By.CSS_SELECTOR, f"#answers button[data-answer='{given}']").click()
                asked += 1
                right += given == truth
                after = self.shown()
                verdict = self.driver.find_element(By.ID, "verdict")
                agrees = verdict.get_attribute("class") == "right" and verdict.text.startswith("Right")
                if agrees != (given == truth) or not verdict.text:
                    self.fail(where, f"to {given!r}, when {truth!r} is right, it said {verdict.text!r}")
                score = self.driver.find_element(By.ID, "score").text
                if f"Right: {right} of {asked} " not in score + " ":
                    self.fail(where, f"after {right} right of {asked}, its score says {score!r}")
                if after["frame"] != shown["frame"] + 1:
                    self.fail(where, f"after the answer it went from frame {shown['frame']} to {after['frame']}")
                if not after["focused"].startswith("BUTTON") and after["focused"] != "P#where":
                    self.fail(where, f"the focus fell to {after['focused']}")
        if wanted:
            self.fail("the guess mode", f"it never asked so as to try {sorted(wanted)}")

    def focus(self):
        """The focus never falls to the page, nor to a control that would undo
        what the learner was doing, when its button can act no more: Enter
        pressed again and again on a step button walks on, and stays."""
        self.visit("#step=0")
        backwards = {"back", "previous-step", "first"}
        forwards = {"forward", "next-step", "last"}
        for button, end, reversing in (("forward", Keys.END, backwards), ("back", Keys.HOME, forwards)):
            self.driver.find_element(By.ID, button).click()
            self.driver.find_element(By.ID, button).send_keys(end)
            s = self.shown()
            target = s["focused"].split("#", 1)[-1]
            if s["focused"] not in ("P#where",) and (
                not s["focused"].startswith("BUTTON#") or target in s["disabled"] or target in reversing
            ):
                self.fail(f"{end!r} with {button} focused", f"the focus fell to {s['focused']}")
        for button, start, direction in (("next-step", "#step=40", 1), ("previous-step", "#step=2", -1)):
            self.visit(start)
            self.driver.find_element(By.ID, button).click()
            steps = [self.shown()["step"]]
            for _ in range(4):
                self.driver.switch_to.active_element.send_keys(Keys.ENTER)
                steps.append(self.shown()["step"])
            if any((b - a) * direction < 0 for a, b in zip(steps, steps[1:])):
                self.fail(f"Enter again and again on {button}", f"it went through the steps {steps}")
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
            "wide": ("#keep=13&then=-2147483648_-2147483648.2147483647_2147483647&step=14&move=3", False),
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
                    if seen["spilt"]:
                        self.fail(where, f"these do not fit: {seen['spilt'][:6]}")
                    # (The widest pairs take a row a slot: a tree taller than a phone's screen.)
                    if width != 640 and seen["out"] and name != "wide":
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
const wide = [document.documentElement, ...document.querySelectorAll("#code, #sketch, #output, #strip, #this-move, #what, #own, #vector")]
  .filter((e) => e.scrollWidth > e.clientWidth + 1).map((e) => e.id || e.tagName);
const svg = document.getElementById("tree");
// Each pair inside its node, each node inside the tree; each strip cell's
// and each table row's words inside them.
const box = svg.getBoundingClientRect();
const inside = (a, b) => a.left >= b.left - 0.5 && a.right <= b.right + 0.5 && a.top >= b.top - 0.5 &&
  a.bottom <= b.bottom + 0.5;
const spilt = [];
for (const g of svg.querySelectorAll("g.pair:not(.gone), g.slot")) {
  if (getComputedStyle(g).display === "none") {
    continue;
  }
  const rect = g.querySelector("rect").getBoundingClientRect();
  const words = g.querySelector(".pair-text");
  if (words && words.textContent && !inside(words.getBoundingClientRect(), rect)) {
    spilt.push(words.textContent + " out of its node");
  }
  if (!inside(rect, box)) {
    spilt.push((words ? words.textContent : "c[" + g.dataset.slot + "]") + " cut off by the tree's edge");
  }
}
for (const cell of document.querySelectorAll("#strip li:not([hidden]), #vector tbody tr:not([hidden]) td")) {
  if (cell.scrollWidth > cell.clientWidth + 1 || cell.scrollHeight > cell.clientHeight + 1) {
    spilt.push(cell.textContent + " out of its cell");
  }
}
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
return { wide, small, out, spilt };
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
    "addresses",
    "own_page",
    "own_pairs",
    "own_in_view",
    "guess",
    "walk",
    "focus",
    "screens",
]


def check(page, given, shots, stop_at_first, parts=PARTS, driver=None):
    """The failures of the parts of the check, and how many frames the walk
    saw; in the browser given, or in one of its own. What the check is given
    (the oracle and its program, the program's source and its lines of the
    README's sample, the README's second, axe-core and the program with its
    tests' clock) comes in GIVEN."""
    url = "file://" + urllib.request.pathname2url(os.path.abspath(page))
    failures = without_javascript(url, given.sample) if "without_javascript" in parts else []
    if failures and stop_at_first or parts == ["without_javascript"]:
        return failures, 0
    if driver is None:
        with Browser() as own:
            return check(page, given, shots, stop_at_first, parts, own)
    driver.execute_cdp_cmd(
        "Emulation.setEmulatedMedia", {"features": [{"name": "prefers-reduced-motion", "value": "reduce"}]}
    )
    # Whatever the page throws, in every document it opens (from a blank one,
    # as a browser given may have another page open).
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": ERRORS})
    driver.get("about:blank")
    c = Check(driver, given.oracle, given.oracle_program, given.source, stop_at_first)
    c.url = url
    c.readme_second = given.readme_second
    c.program = given.program
    c.failures += failures
    frames = []
    try:
        for part in parts[1:] if parts[0] == "without_javascript" else parts:
            if part == "walk":
                frames = c.walk()
            elif part == "screens":
                c.screens(given.axe, shots)
            else:
                getattr(c, part)()
            c.thrown()
    except Caught:
        pass
    return c.failures, len(frames)


def main():
    page, oracle_program, second, readme, axe, shots, program_source, program = sys.argv[1:9]
    plant = "--plant" in sys.argv[9:]
    if "--start" in sys.argv[9:]:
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
    given = types.SimpleNamespace(
        oracle=oracle,
        oracle_program=oracle_program,
        source=open(program_source, encoding="utf-8").read().splitlines(),
        sample=sample,
        readme_second=second,
        axe=axe,
        program=program,
    )
    if not plant:
        failures, frames = check(page, given, shots, False)
        if failures:
            sys.exit("the page breaks the heap's laws:\n" + "\n".join(failures[:40]))
        print(
            f"{page}: all {frames} frames, forward and back, Play and its pace, reduced motion, runs of both "
            f"programs, pairs of one's own, the guess mode, bad input and bad addresses, the focus, four screens "
            f"in light and dark, the widest pairs, axe-core and the page without JavaScript keep the heap's laws; "
            f"screenshots in {shots}"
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
            failures, _ = check(planted, given, os.path.join(folder, "shots"), True, [part], driver)
            print(f"planted {name}: " + (f"caught by {part}, {failures[0]}" if failures else "NOT caught"))
            if not failures:
                missed.append(name)
    if missed:
        sys.exit("the check did not catch: " + ", ".join(missed))
    print(f"every one of the {len(FAULTS)} faults planted in the page was caught")


if __name__ == "__main__":
    main()
