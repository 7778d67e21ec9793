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
engine plays, each after one pass to warm up. Prints a Markdown table of
the median, the 95th percentile and the worst, in milliseconds.

    bench/page.py [--rate N] [--page PAGE]
"""

import argparse
import os
import re
import sys
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "doc", "checks"))

from browser import Browser  # noqa: E402

# One pass over every move of the run shown, from its first frame: the
# time of each, its handler and the layout it forces.
MOVES = r"""
const times = [];
const last = () => document.getElementById("forward").disabled;
while (!last()) {
  const t0 = performance.now();
  document.dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowRight", bubbles: true }));
  void document.documentElement.offsetHeight;
  document.getElementById("tree").getBoundingClientRect();
  times.push(performance.now() - t0);
}
return times;
"""


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def measure(driver, url, rate):
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
    driver.get("about:blank")
    driver.get(url)
    driver.execute_script(MOVES)  # the warm-up pass
    driver.get("about:blank")
    driver.get(url)
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})
    times = driver.execute_script(MOVES)
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rate", type=float, default=4, help="how many times slower the CPU runs (4)")
    parser.add_argument("--page", default=os.path.join(ROOT, "doc", "queue.html"))
    args = parser.parse_args()
    url = "file://" + urllib.request.pathname2url(os.path.abspath(args.page))
    # The second of the run that the page holds as recorded.
    with open(args.page, encoding="utf-8") as page:
        second = re.search(r'"second":([0-9]+),', page.read()).group(1)
    runs = [
        ("the README's run, as recorded", ""),
        ("the Windows program's run in the same second, by the engine", "#program=windows&second=" + second),
    ]
    print("| run | CPU | moves | median (ms) | 95th percentile (ms) | worst (ms) |")
    print("|---|---|---:|---:|---:|---:|")
    with Browser() as driver:
        driver.execute_cdp_cmd(
            "Emulation.setDeviceMetricsOverride", {"width": 390, "height": 700, "deviceScaleFactor": 1, "mobile": False}
        )
        driver.execute_cdp_cmd(
            "Emulation.setEmulatedMedia", {"features": [{"name": "prefers-reduced-motion", "value": "reduce"}]}
        )
        for name, address in runs:
            for rate in (args.rate, 1):
                times = measure(driver, url + address, rate)
                cpu = f"{rate:g}x slower" if rate != 1 else "as it is"
                print(
                    f"| {name} | {cpu} | {len(times)} | {percentile(times, 0.5):.2f} | "
                    f"{percentile(times, 0.95):.2f} | {max(times):.2f} |"
                )


if __name__ == "__main__":
    main()
