#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

"""Plays the page that shows the queue at work in a real browser, headless
Chromium (browser.py), by keyboard, and checks at each step what it shows against the
program's own list of steps (heap_picture steps): the step in the address,
the vector slot by slot, the slots marked as changed, the words that say
what the step did, and the output so far, which must be the first lines of
the README's sample. Then the buttons, a link to a step, and a screenshot
of one step at a phone's width and a desktop's, kept in SHOTS for a person
to look at.

    page.py PAGE STEPS_PROGRAM SECOND README SHOTS
"""

import json
import os
import re
import subprocess
import sys
import urllib.request

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import Browser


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
    words = {
        "start": ["pq is empty"],
        "push": [f"push {pair(step.get('pair', [0, 0]))} into pq", f"c[{step.get('rest')}]"],
        "copy": ["copy of pq"],
        "pop": [f"pop cpq's top, {pair(step.get('pair', [0, 0]))}, printed as line {step.get('line')}"],
    }
    if "top" in step:
        words["pop"].append(f"{pair(step['top'])} took its place at the top")
    for w in words[step["op"]] + [f"Step {n}"]:
        if w not in said:
            wrong.append(f"its words, {said!r}, do not say {w!r}")
    disabled = (["first", "back"] if n == 0 else []) + (["forward", "last"] if n == last else [])
    if shown["disabled"] != disabled:
        wrong.append(f"the buttons disabled are {shown['disabled']}, not {disabled}")
    return wrong


def main():
    page, program, second, readme, shots = sys.argv[1:6]
    steps = [
        json.loads(line)
        for line in subprocess.run(
            [program, "steps", second], check=True, stdout=subprocess.PIPE, text=True
        ).stdout.splitlines()
    ]
    text = open(readme, encoding="utf-8").read()
    sample = re.search(r"\n\$ build/release/pair_queue\n((?:\{[^\n]*\n)+)```", text).group(1).splitlines()
    last = len(steps) - 1
    url = "file://" + urllib.request.pathname2url(os.path.abspath(page))
    failures = []
    with Browser() as driver:

        def shown():
            return json.loads(driver.execute_script("return " + SHOWN))

        def key(name):
            driver.find_element(By.TAG_NAME, "body").send_keys(name)

        def open_page(address):
            # By way of an empty page, so that an address that differs from
            # the one shown only in its fragment is loaded anew.
            driver.get("about:blank")
            driver.get(address)

        open_page(url)
        # Every step, forward by the right arrow, then back by the left.
        for i, step in enumerate(steps):
            if i > 0:
                key(Keys.ARROW_RIGHT)
            failures += [f"step {i}, forward: {w}" for w in check(step, shown(), sample, last)]
        key(Keys.ARROW_RIGHT)
        failures += [f"past the last step: {w}" for w in check(steps[last], shown(), sample, last)]
        for i in range(last - 1, -1, -1):
            key(Keys.ARROW_LEFT)
            failures += [f"step {i}, back: {w}" for w in check(steps[i], shown(), sample, last)]
        # End and Home, and the buttons.
        for name, keys, want in (("End", Keys.END, last), ("Home", Keys.HOME, 0)):
            key(keys)
            failures += [f"{name}: {w}" for w in check(steps[want], shown(), sample, last)]
        for button, want in (("last", last), ("back", last - 1), ("first", 0), ("forward", 1)):
            driver.find_element(By.ID, button).click()
            failures += [f"the {button} button: {w}" for w in check(steps[want], shown(), sample, last)]
        # A link to a step opens at that step; the one where the two equal
        # pairs part is the one to look at.
        shown_step = next(s["step"] for s in steps if s["op"] == "pop" and s.get("line") == 17)
        open_page(f"{url}#step={shown_step}")
        failures += [f"a link to step {shown_step}: {w}" for w in check(steps[shown_step], shown(), sample, last)]
        os.makedirs(shots, exist_ok=True)
        for width in (390, 1280):
            driver.set_window_size(width, 900)
            driver.save_screenshot(os.path.join(shots, f"queue-step-{shown_step}-{width}px.png"))
    if failures:
        sys.exit("the page does not show the run as it is:\n" + "\n".join(failures[:40]))
    print(
        f"{page}: all {len(steps)} steps, forward and back by keyboard, End, Home, the buttons and a link, as the "
        f"queue had them; screenshots of step {shown_step} at 390 and 1280 px in {shots}"
    )


main()
