#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

"""Runs a command as in a user's desktop session, and checks that it keeps
to itself: DISPLAY names a display of its own (an X server, Xvfb, that
logs every client that connects), and HOME an empty folder. The command
must end with status 0, no client may have connected to the display (a
window, shown or hidden, on the user's desktop), HOME must be left empty
(menus, file types, caches written into the user's home), and Wine must
leave no folder of its server's in /tmp (wine-XXXXXX or .wine-UID of this
user's, new since the command started), as Debian 13's Wine does unless it
is told otherwise.

    desktop.py HOME -- COMMAND...

Xvfb is started here, not by xvfb-run: xvfb-run -a takes the first display
number whose lock file it does not see, so two runs at once may pick the
same one and one of them fails; Xvfb's own -displayfd takes a free one and
says which.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile


def wine_folders_in_tmp():
    """The folders that Debian's Wine keeps its servers' sockets in, in /tmp,
    of this user's."""
    try:
        names = os.listdir("/tmp")
    except OSError:
        return set()
    found = set()
    for name in names:
        path = os.path.join("/tmp", name)
        if name.startswith(("wine-", ".wine-")) and os.path.isdir(path) and os.stat(path).st_uid == os.getuid():
            found.add(path)
    return found


def main():
    if len(sys.argv) < 4 or sys.argv[2] != "--":
        sys.exit(__doc__)
    home, command = os.path.abspath(sys.argv[1]), sys.argv[3:]
    shutil.rmtree(home, ignore_errors=True)
    os.makedirs(home)
    wine_before = wine_folders_in_tmp()
    xvfb = os.environ.get("PAIR_QUEUE_TOOL_XVFB", "Xvfb")
    with tempfile.TemporaryFile() as log:
        read_end, write_end = os.pipe()
        server = subprocess.Popen(
            [xvfb, "-displayfd", str(write_end), "-audit", "4", "-nolisten", "tcp"],
            pass_fds=[write_end],
            stdout=subprocess.DEVNULL,
            stderr=log,
            start_new_session=True,
        )
        os.close(write_end)
        with os.fdopen(read_end) as answer:
            display = answer.readline().strip()
        if not display:
            server.kill()
            sys.exit("desktop.py: Xvfb gave no display")
        try:
            env = dict(os.environ, DISPLAY=f":{display}", HOME=home)
            status = subprocess.run(command, env=env).returncode
        finally:
            server.send_signal(signal.SIGTERM)
            server.wait()
        log.seek(0)
        connected = [line for line in log.read().decode(errors="replace").splitlines() if "connected" in line]
    left = sorted(
        os.path.relpath(os.path.join(folder, name), home)
        for folder, folders, files in os.walk(home)
        for name in folders + files
    )
    wine_left = sorted(wine_folders_in_tmp() - wine_before)
    wrong = []
    if status != 0:
        wrong.append(f"the command ended with {status}")
    if connected:
        wrong.append("it connected to the desktop's display:\n  " + "\n  ".join(connected))
    if left:
        wrong.append("it wrote in HOME:\n  " + "\n  ".join(left))
    if wine_left:
        wrong.append("Wine left its server's folders in /tmp:\n  " + "\n  ".join(wine_left))
    if wrong:
        sys.exit("desktop.py: " + "\n".join(wrong))
    print(f"desktop.py: on display :{display}, with HOME {home}: no window, nothing written in HOME, no Wine in /tmp")


if __name__ == "__main__":
    main()
