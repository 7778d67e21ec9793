#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

"""Checks that the page's browser (browser.py), cut short at each point of
its start as a Ctrl-C or a SIGTERM may cut it, leaves nothing running and
removes its folder: as soon as chromedriver is made, before Selenium has
kept its process; once chromedriver answers, before Chromium starts; and
once Chromium has started, before the check has its driver. At each, the
cut is what the check's handler of SIGTERM raises.

    browser_start_cut.py
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import browser  # noqa: E402


def cut_after(owner, name):
    """Makes owner.name (a function, or a class to make an object of) do
    its work, then end the check as SIGTERM does; returns a function that
    puts it back."""
    real = getattr(owner, name)

    def cut(*args, **kwargs):
        real(*args, **kwargs)
        raise SystemExit(143)

    setattr(owner, name, cut)
    return lambda: setattr(owner, name, real)


POINTS = [
    ("chromedriver made, before Selenium keeps it", lambda: cut_after(subprocess, "Popen")),
    ("chromedriver answering, before Chromium starts", lambda: cut_after(browser.Service, "start")),
    ("Chromium started, before the check has its driver", lambda: cut_after(browser.webdriver.Chrome, "__init__")),
]


def left(mark):
    """The processes whose environment names the browser's log under mark."""
    found = []
    for name in os.listdir("/proc"):
        try:
            with open(f"/proc/{name}/environ", "rb") as environ:
                entries = environ.read().split(b"\0")
        except OSError:
            continue
        if any(entry.startswith(b"PAIR_QUEUE_BROWSER_LOG=" + mark) for entry in entries):
            found.append(name)
    return found


def main():
    tmp = tempfile.mkdtemp(prefix="cut-", dir="/tmp")
    os.environ["TMPDIR"] = tmp
    try:
        for point, make in POINTS:
            put_back = make()
            try:
                browser.Browser()
                sys.exit(f"browser_start_cut.py: cut at {point}, the browser started all the same")
            except SystemExit as ended:
                if ended.code != 143:
                    raise
            finally:
                put_back()
            for _ in range(20):
                still = left(tmp.encode())
                if not still:
                    break
                time.sleep(0.1)
            if still:
                sys.exit(f"browser_start_cut.py: cut at {point}, the browser left processes {', '.join(still)}")
            if os.listdir(tmp):
                sys.exit(f"browser_start_cut.py: cut at {point}, the browser left in TMPDIR: {os.listdir(tmp)}")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    print(
        f"browser_start_cut.py: cut short at each of the {len(POINTS)} points of its start, the browser leaves nothing"
    )


if __name__ == "__main__":
    main()
