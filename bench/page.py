#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

"""What one move of the page (doc/queue.html) costs in a browser: headless
Chromium, as wide as a phone (390 by 700 px), its CPU slowed as a
phone-class CPU runs (Chromium's own throttling, 4x by default), with
reduced motion, so that no transition runs beside the measure. In the page,
each move is a key press (the page's own keydown handler, Forward) and the
style and layout that it forces, timed together by performance.now(); every
move of a run is timed, for the README's run and for a run that the page's
engine plays, each after one pass to warm up (with --short, one pass of
each at full speed and none to warm up, to check that the benchmark works).
Prints a Markdown table of the median, the 95th percentile and the worst,
in milliseconds. With --passes N, each run is measured so N times over;
the table takes the moves of all N passes together, and gives beside them
the lowest and the highest 95th percentile of one pass alone, to show how
far a pass can be from the next.

With --writes-alone, each run is measured once more without the page's
script: the writes that its moves make to the page (the texts, attributes
and children they change, as a MutationObserver sees them) are recorded,
then made again move by move from the first frame, each followed by the
style and layout that it forces. What is left is what the browser spends
on what a move changes, whatever script computes it. --leave-out SELECTOR
leaves out the writes inside the elements that match, to show what theirs
cost; --only SELECTOR makes those alone.

The moves of a pass are made one after the other in one task, with no
frame between them. With --frames, each is shown in a frame before the
next is made, as between two key presses of a person. With --floors, the
page's floors (bench/page_floor.html) are measured too: the least that a
move could change, drawn three ways; and a loop of script that changes
nothing, to show how much the slowdown slows script alone.

With --ratio, the README's run and the floor of three texts in fixed
boxes and a tree drawn in a canvas are measured in turns, in one browser,
pass after pass (--passes, 8 unless said), each after its warming pass and
each move shown in a frame before the next: the table gives each one's
median and 95th percentile over all its passes, and the page's move as so
many floors' moves, at both.

    bench/page.py [--rate N] [--page PAGE] [--short] [--passes N] [--frames] [--floors]
                  [--writes-alone [--leave-out SELECTOR | --only SELECTOR]]
    bench/page.py --ratio [--rate N] [--page PAGE] [--passes N]
"""

import argparse
import os
import re
import sys
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "doc", "checks"))

from browser import Browser  # noqa: E402

# Before each script that makes moves: a key pressed, as the page's own
# keydown handler takes it; whether the run is at its last move; the style
# and layout that a move forces, as the timing takes them;
# and between two moves, with arguments[0] true, the frame that shows the
# first and the tasks queued before it, as between two key presses of a
# person, else nothing, the moves made one after the other in one task.
BETWEEN = r"""
const done = arguments[arguments.length - 1];
const press = (key) => document.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true }));
const last = () => document.getElementById("forward").disabled;
const forced = () => {
  void document.documentElement.offsetHeight;
  document.getElementById("tree").getBoundingClientRect();
};
const between = arguments[0] ? () => new Promise((shown) => requestAnimationFrame(() => setTimeout(shown, 0))) :
  () => undefined;
"""

# A run has fewer moves than this; a page that makes more never ends.
MOST = 5000

# One pass over every move of the run shown, from its first frame: the
# time of each, its handler and the layout it forces; none when the run
# does not end within arguments[1] moves.
MOVES = r"""
(async () => {
  const times = [];
  while (!last()) {
    if (times.length === arguments[1]) {
      done(null);
      return;
    }
    const t0 = performance.now();
    press("ArrowRight");
    forced();
    times.push(performance.now() - t0);
    await between();
  }
  done(times);
})();
"""


# Each move's writes, recorded by a MutationObserver: for each text,
# attribute and list of children that the move changed, what it left
# there. The run is then back at its first frame; none are kept when it
# does not end within arguments[1] moves.
RECORD = r"""
const moves = [];
const observer = new MutationObserver(() => {});
observer.observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
while (!last()) {
  if (moves.length === arguments[1]) {
    done(null);
    return;
  }
  press("ArrowRight");
  const changed = new Map();
  for (const r of observer.takeRecords()) {
    const key = r.type === "attributes" ? r.attributeName : r.type;
    changed.set(r.target, (changed.get(r.target) || new Set()).add(key));
  }
  const writes = [];
  for (const [node, keys] of changed) {
    for (const key of keys) {
      writes.push([node, key, key === "characterData" ? node.data : key === "childList" ? [...node.childNodes] :
        node.getAttribute(key)]);
    }
  }
  moves.push(writes);
}
observer.disconnect();
window.recordedMoves = moves;
press("Home");
done(true);
"""

# The recorded writes made again, move by move from the first frame, and
# the time of each move's, with the style and layout that they force. With
# a selector (arguments[1]), those inside an element that matches are left
# out, or with arguments[2] true, made alone. The run is then back at its
# first frame.
REPLAY = r"""
const [selector, inside] = [arguments[1], arguments[2]];
// (A node no longer in the page, whose parent is gone, is inside nothing.)
const chosen = (node) => {
  const element = node.nodeType === Node.ELEMENT_NODE ? node : node.parentNode;
  return selector === "" || (element !== null && element.closest(selector) !== null) === inside;
};
const moves = window.recordedMoves.map((writes) => writes.filter(([node]) => chosen(node)));
(async () => {
  const times = [];
  for (const writes of moves) {
    const t0 = performance.now();
    for (const [node, key, value] of writes) {
      if (key === "characterData") {
        node.data = value;
      } else if (key === "childList") {
        // As the page changes children: at the end, or all at once.
        const now = [...node.childNodes];
        let kept = 0;
        while (kept < now.length && kept < value.length && now[kept] === value[kept]) {
          kept++;
        }
        if (kept === now.length) {
          node.append(...value.slice(kept));
        } else if (kept === value.length) {
          now.slice(kept).forEach((child) => child.remove());
        } else {
          node.replaceChildren(...value);
        }
      } else if (value === null) {
        node.removeAttribute(key);
      } else {
        node.setAttribute(key, value);
      }
    }
    forced();
    times.push(performance.now() - t0);
    await between();
  }
  press("Home");
  done(times);
})();
"""


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def slowed(driver, rate, script, *args):
    """What script gives, run with the CPU slowed rate times."""
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})
    result = driver.execute_async_script(BETWEEN + script, *args)
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
    return result


def ended(result, url):
    """result, unless the page's run did not end."""
    if result is None:
        sys.exit(f"{url}: the run did not end within {MOST} moves")
    return result


def measure(driver, url, rate, frames, warm):
    if warm:
        driver.get("about:blank")
        driver.get(url)
        ended(driver.execute_async_script(BETWEEN + MOVES, frames, MOST), url)
    driver.get("about:blank")
    driver.get(url)
    return ended(slowed(driver, rate, MOVES, frames, MOST), url)


def measure_writes(driver, url, rate, frames, warm, selector, inside):
    driver.get("about:blank")
    driver.get(url)
    ended(driver.execute_async_script(BETWEEN + RECORD, frames, MOST), url)
    if warm:
        driver.execute_async_script(BETWEEN + REPLAY, frames, selector, inside)
    return slowed(driver, rate, REPLAY, frames, selector, inside)


def browser():
    """Chromium as the benchmark runs it: as wide as a phone, reduced motion."""
    opened = Browser()
    driver = opened.__enter__()
    driver.execute_cdp_cmd(
        "Emulation.setDeviceMetricsOverride", {"width": 390, "height": 700, "deviceScaleFactor": 1, "mobile": False}
    )
    driver.execute_cdp_cmd(
        "Emulation.setEmulatedMedia", {"features": [{"name": "prefers-reduced-motion", "value": "reduce"}]}
    )
    return opened, driver


def ratio(page, floor, args):
    """The page's moves and the floor's, in turns, and the one over the other."""
    opened, driver = browser()
    try:
        driver.set_script_timeout(300)
        moves = {"page": [], "floor": []}
        for _ in range(args.passes):
            for name, address in (("page", page), ("floor", floor)):
                moves[name] += measure(driver, address, args.rate, True, True)
    finally:
        opened.__exit__(None, None, None)
    at = {name: (percentile(times, 0.5), percentile(times, 0.95)) for name, times in moves.items()}
    mine, ground = at["page"], at["floor"]
    print(
        f"| a move, {args.passes} passes of each in turns, CPU {args.rate:g}x slower | median (ms) | 95th percentile (ms) |"
    )
    print("|---|---:|---:|")
    print(f"| the page, the README's run | {mine[0]:.2f} | {mine[1]:.2f} |")
    print(f"| the floor: three texts and a canvas | {ground[0]:.2f} | {ground[1]:.2f} |")
    print(f"| the page's move, in floors' moves | {mine[0] / ground[0]:.2f} | {mine[1] / ground[1]:.2f} |")


def positive(text):
    """A count of at least 1."""
    if not text.isdigit() or int(text) < 1:
        raise argparse.ArgumentTypeError(f"not a count of 1 or more: {text!r}")
    return int(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rate", type=float, default=4, help="how many times slower the CPU runs (4)")
    parser.add_argument("--page", default=os.path.join(ROOT, "doc", "queue.html"))
    parser.add_argument("--frames", action="store_true", help="show each move in a frame before the next")
    parser.add_argument("--short", action="store_true", help="one pass at full speed, to check that all works")
    parser.add_argument("--passes", type=positive, help="how many times each run is measured (1; 8 with --ratio)")
    parser.add_argument("--ratio", action="store_true", help="the page's move against the canvas floor's, in turns")
    parser.add_argument("--floors", action="store_true", help="measure the page's floors (bench/page_floor.html) too")
    parser.add_argument("--writes-alone", action="store_true", help="measure the moves' writes without the script too")
    part = parser.add_mutually_exclusive_group()
    part.add_argument("--leave-out", default="", metavar="SELECTOR", help="leave out the writes inside these elements")
    part.add_argument("--only", default="", metavar="SELECTOR", help="make only the writes inside these elements")
    args = parser.parse_args()
    if (args.leave_out or args.only) and not args.writes_alone:
        parser.error("--leave-out and --only need --writes-alone")
    if args.ratio and (args.short or args.floors or args.writes_alone or args.frames):
        parser.error("--ratio goes with --rate, --page and --passes alone")
    if args.passes is None:
        args.passes = 8 if args.ratio else 1
    url = "file://" + urllib.request.pathname2url(os.path.abspath(args.page))
    floor = "file://" + urllib.request.pathname2url(os.path.join(ROOT, "bench", "page_floor.html"))
    if args.ratio:
        ratio(url, floor + "#canvas", args)
        return
    # The second of the run that the page holds as recorded.
    with open(args.page, encoding="utf-8") as page:
        second = re.search(r'"second":([0-9]+),', page.read()).group(1)
    runs = [
        ("the README's run, as recorded", url, True),
        (
            "the Windows program's run in the same second, by the engine",
            url + "#program=windows&second=" + second,
            True,
        ),
    ]
    if args.floors:
        runs += [
            ("the floor: a move's words alone", floor + "#text", False),
            ("the floor: the tree as SVG, the strip as HTML", floor + "#svg", False),
            ("the floor: the tree and the strip in a canvas", floor + "#canvas", False),
            ("a loop of script that changes nothing", floor + "#script", False),
        ]
    each = " 95th percentile of a pass (ms) |" if args.passes > 1 else ""
    print("| run | CPU | moves | median (ms) | 95th percentile (ms) | worst (ms) |" + each)
    print("|---|---|---:|---:|---:|---:|" + ("---:|" if each else ""))
    with Browser() as driver:
        # A slowed pass with a frame after each move takes some seconds.
        driver.set_script_timeout(60 if args.short else 300)
        driver.execute_cdp_cmd(
            "Emulation.setDeviceMetricsOverride", {"width": 390, "height": 700, "deviceScaleFactor": 1, "mobile": False}
        )
        driver.execute_cdp_cmd(
            "Emulation.setEmulatedMedia", {"features": [{"name": "prefers-reduced-motion", "value": "reduce"}]}
        )
        warm = not args.short
        kinds = [("", lambda address, rate: measure(driver, address, rate, args.frames, warm))]
        if args.writes_alone:
            selector = args.only or args.leave_out
            inside = bool(args.only)
            alone = ", its writes alone" + (
                f", those in {selector} only" if inside else f" but those in {selector}" if selector else ""
            )
            kinds.append(
                (
                    alone,
                    lambda address, rate: measure_writes(driver, address, rate, args.frames, warm, selector, inside),
                )
            )
        for name, address, page in runs:
            for kind, timed in kinds if page else kinds[:1]:
                for rate in (1,) if args.short else (args.rate, 1):
                    passes = [timed(address, rate) for _ in range(args.passes)]
                    times = [t for one in passes for t in one]
                    cpu = f"{rate:g}x slower" if rate != 1 else "as it is"
                    highs = sorted(percentile(one, 0.95) for one in passes)
                    print(
                        f"| {name}{kind} | {cpu} | {len(times)} | {percentile(times, 0.5):.2f} | "
                        f"{percentile(times, 0.95):.2f} | {max(times):.2f} |"
                        + (f" {highs[0]:.2f}\u2013{highs[-1]:.2f} |" if each else "")
                    )


if __name__ == "__main__":
    main()
