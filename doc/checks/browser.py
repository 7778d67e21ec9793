# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

"""Headless Chromium for the page's checks, driven by Selenium through
Debian's chromedriver.

Everything the browser writes (its profile, crash reports, caches and
temporary files) goes into one folder of the check's own, removed when the
browser closes, so that neither the user's home nor TMPDIR keeps anything,
and a TMPDIR that does not exist, or whose path is long, makes no
difference. chromedriver and the browser run in a session of their own, so
that a Ctrl-C at the terminal reaches this check alone, which then closes
them; a SIGTERM or SIGHUP ends the check as a Ctrl-C does, and so does the
end of the CTest that runs it. When the browser does not start, the check
says what it wrote.
"""

import functools
import os
import shutil
import signal
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service


ENDING = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)


def end_by_signal(number, _frame):
    """The first of these signals ends the check, as a Ctrl-C does; any that
    come after it (the end of a run is often seen twice: as a signal, and as
    CTest gone) are ignored, so that they cannot cut the closing short."""
    for each in ENDING:
        signal.signal(each, signal.SIG_IGN)
    if number == signal.SIGINT:
        raise KeyboardInterrupt
    sys.exit(128 + number)


def parent_of(pid):
    """The number of process pid's parent, or 0 when it has gone."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return int(stat.read().rsplit(")", 1)[1].split()[1])
    except (OSError, IndexError, ValueError):
        return 0


def started(pid):
    """When process pid started, in clock ticks since boot, or None when it
    has gone: with its number, it names one process for good."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[19]
    except (OSError, IndexError):
        return None


@functools.cache
def watch_the_run():
    """Ends this check as a SIGTERM does once the CTest that runs it has
    gone: CTest, ended alone, leaves its tests running. run.sh names that
    CTest (PAIR_QUEUE_CTEST, its number and start), as it started while the
    CTest was surely there; run otherwise, the check watches its parent and
    grandparent. One watch, however many browsers the check opens."""
    named = os.environ.get("PAIR_QUEUE_CTEST", "").split()
    parent = os.getppid()
    grandparent = parent_of(parent)

    def there():
        if len(named) == 2:
            return started(named[0]) == named[1]
        return os.getppid() == parent and parent_of(parent) == grandparent

    def watch():
        # The signals are the main thread's to take, so that its blocking
        # them holds.
        signal.pthread_sigmask(signal.SIG_BLOCK, ENDING)
        while there():
            time.sleep(0.5)
        os.kill(os.getpid(), signal.SIGTERM)

    threading.Thread(target=watch, daemon=True).start()


def children():
    """The numbers of this process's children that are still there."""
    return [int(name) for name in os.listdir("/proc") if name.isdigit() and parent_of(name) == os.getpid()]


def close(process, folder):
    """Ends whatever is left of the browser (chromedriver's session: it and
    every process it started), then removes the folder, even when a signal
    cuts the first try short. A signal in chromedriver's start can come
    before Selenium knows its process: then it is this check's only child,
    and whatever children the check has end."""
    leaders = [process.pid] if process is not None else children()
    for pid in leaders:
        try:
            os.killpg(pid, signal.SIGKILL)
        except ProcessLookupError:
            # Not yet the leader of a session of its own.
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
    if process is not None:
        process.wait()
    else:
        for pid in leaders:
            try:
                os.waitpid(pid, 0)
            except ChildProcessError:
                pass
    try:
        shutil.rmtree(folder, ignore_errors=True)
    except BaseException:
        shutil.rmtree(folder, ignore_errors=True)
        raise


def short_folder():
    """A new folder of the browser's own, on a short path: Chromium keeps
    sockets there, whose paths may hold at most 107 bytes."""
    for parent in (os.environ.get("TMPDIR"), "/tmp", "/dev/shm"):
        if parent and os.path.isdir(parent) and os.access(parent, os.W_OK | os.X_OK) and len(parent) <= 40:
            return tempfile.mkdtemp(prefix="page-check-", dir=parent)
    sys.exit("browser.py: no folder with a short path to write in: not TMPDIR, /tmp nor /dev/shm")


class Browser:
    """A headless Chromium with one page, by Selenium; a context manager."""

    def __init__(self, width=1280, height=800, javascript=True):
        for number in ENDING:
            signal.signal(number, end_by_signal)
        # Whatever ends the start (a failure, Ctrl-C, a signal), the folder
        # goes: no signal is taken between its making and the try.
        signal.pthread_sigmask(signal.SIG_BLOCK, ENDING)
        self.service = None
        self.folder = short_folder()
        try:
            signal.pthread_sigmask(signal.SIG_UNBLOCK, ENDING)
            watch_the_run()
            self.log = os.path.join(self.folder, "chromium.log")
            chromium = os.environ.get("PAIR_QUEUE_TOOL_CHROMIUM", "/usr/bin/chromium")
            chromedriver = os.environ.get("PAIR_QUEUE_TOOL_CHROMEDRIVER", "/usr/bin/chromedriver")
            # Chromium started through a script that keeps what it writes on its
            # standard error, which chromedriver does not hand on.
            wrapper = os.path.join(self.folder, "chromium")
            with open(wrapper, "w") as script:
                script.write('#!/bin/sh\nexec "$PAIR_QUEUE_BROWSER" "$@" 2>>"$PAIR_QUEUE_BROWSER_LOG"\n')
            os.chmod(wrapper, 0o755)
            options = webdriver.ChromeOptions()
            options.binary_location = wrapper
            for flag in (
                "--headless",
                "--disable-gpu",
                "--disable-quic",
                "--no-first-run",
                "--disable-background-networking",
                "--disable-component-update",
                "--disable-sync",
                "--disable-dev-shm-usage",
                f"--user-data-dir={os.path.join(self.folder, 'profile')}",
                f"--window-size={width},{height}",
                "--enable-logging=stderr",
            ):
                options.add_argument(flag)
            if not javascript:
                options.add_experimental_option("prefs", {"profile.managed_default_content_settings.javascript": 2})
            # Chromium's sandbox will not start as root; a user's browser keeps it.
            if os.geteuid() == 0:
                options.add_argument("--no-sandbox")
            env = dict(
                os.environ,
                TMPDIR=self.folder,
                HOME=self.folder,
                PAIR_QUEUE_BROWSER=chromium,
                PAIR_QUEUE_BROWSER_LOG=self.log,
                XDG_CONFIG_HOME=os.path.join(self.folder, "config"),
                XDG_CACHE_HOME=os.path.join(self.folder, "cache"),
            )
            self.service = Service(
                chromedriver,
                env=env,
                popen_kw={"start_new_session": True},
            )
            try:
                self.driver = webdriver.Chrome(service=self.service, options=options)
            except WebDriverException as failure:
                said = open(self.log, errors="replace").read()[-3000:] if os.path.exists(self.log) else ""
                sys.exit(
                    f"browser.py: {chromium} did not start under {chromedriver}: {failure.msg}\n"
                    f"What they wrote:\n{said}"
                )
        except BaseException:
            close(getattr(self.service, "process", None), self.folder)
            raise

    def __enter__(self):
        return self.driver

    def __exit__(self, *_):
        try:
            self.driver.quit()
        finally:
            close(getattr(self.service, "process", None), self.folder)
