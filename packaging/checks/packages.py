#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

"""Checks a binary package that CPack made: what it holds, their modes and
owners, and its notices.

    packages.py ARCHIVE linux|windows

Every member is root's (uid and gid 0), folders and the program 0755, other
files 0644. It holds the program, its README (on Windows a README.txt too),
its licence and NOTICE, the heap's page, its picture and the page that
plays the run (on Linux the manual page too), and nothing but them and the
notices: one
copyright file a Debian source package that NOTICE names, each the very
file a Debian package of that source ships, and every licence in
/usr/share/common-licenses that those files point to, each as it stands
there. NOTICE names the C and C++ runtimes: glibc and GCC on Linux, the
MinGW-w64 runtime and GCC on Windows. On Windows every line of its text
files (.txt and .md) ends in CR LF, and the copyright files and licences are
Debian's with their lines so ended.
"""

import glob
import os
import re
import sys
import tarfile
import zipfile


def members(archive):
    """(name, is_folder, mode, uid, gid, bytes or None) for each member."""
    if archive.endswith(".zip"):
        with zipfile.ZipFile(archive) as z:
            for i in z.infolist():
                mode = (i.external_attr >> 16) & 0o7777
                yield i.filename.rstrip("/"), i.is_dir(), mode, 0, 0, None if i.is_dir() else z.read(i)
    else:
        with tarfile.open(archive) as t:
            for i in t.getmembers():
                data = t.extractfile(i).read() if i.isfile() else None
                yield i.name, i.isdir(), i.mode, i.uid, i.gid, data


def fail(message):
    sys.exit(f"{sys.argv[1]}: {message}")


def main():
    archive, platform = sys.argv[1], sys.argv[2]
    top = os.path.basename(archive).rsplit(".", 2 if archive.endswith(".tar.gz") else 1)[0]
    windows = platform == "windows"
    if windows:
        docs, suffix = "", ".txt"
        fixed = {
            "pair_queue.exe",
            "README.txt",
            "README.md",
            "LICENSE.txt",
            "NOTICE.txt",
            "heap.md",
            "heap.svg",
            "queue.html",
        }
        program = "pair_queue.exe"
        runtimes = ("gcc-mingw-w64", "mingw-w64")
    else:
        docs, suffix = "share/doc/pair_queue/", ""
        fixed = {"bin/pair_queue", "share/man/man1/pair_queue.1"} | {
            docs + f for f in ("README.md", "LICENSE", "NOTICE", "heap.md", "heap.svg", "queue.html")
        }
        program = "bin/pair_queue"
        runtimes = ("glibc", "gcc-")

    files = {}
    for name, folder, mode, uid, gid, data in members(archive):
        if not name.startswith(top + "/") and name != top:
            fail(f"{name} is not under {top}/")
        inner = name[len(top) + 1 :]
        wanted = 0o755 if folder or inner == program else 0o644
        if (uid, gid) != (0, 0) or mode != wanted:
            fail(f"{name} is {oct(mode)}, owned by {uid}:{gid}, not {oct(wanted)} by root")
        if not folder:
            files[inner] = data

    notice = files.get(docs + "NOTICE" + suffix)
    if notice is None:
        fail("it holds no NOTICE")
    named = re.findall(r"^- ([a-z0-9][a-z0-9+.-]+) [^ :]+: ", notice.decode(), re.M)
    for runtime in runtimes:
        if not any(n == runtime or (runtime.endswith("-") and n.startswith(runtime)) for n in named):
            fail(f"its NOTICE names no {runtime.rstrip('-')}: it names {', '.join(named) or 'nothing'}")

    # Each source package's copyright file, as one of its packages ships it.
    expected = set(fixed)
    licences = set()
    # The text as Debian ships it, its lines ended as the package's are.
    as_packed = (lambda text: text.replace(b"\n", b"\r\n")) if windows else (lambda text: text)
    shipped = {}
    for path in glob.glob("/usr/share/doc/*/copyright"):
        with open(path, "rb") as f:
            shipped.setdefault(as_packed(f.read()), path)
    for source in named:
        member = f"{docs}copyright/{source}{suffix}"
        expected.add(member)
        text = files.get(member)
        if text is None:
            fail(f"its NOTICE names {source}, but it holds no {member}")
        if text not in shipped:
            fail(f"{member} is no Debian package's copyright file as installed here")
        licences |= set(re.findall(r"/usr/share/common-licenses/([A-Za-z0-9+-]+(?:\.[0-9]+)*)", text.decode()))
    for licence in licences:
        member = f"{docs}common-licenses/{licence}{suffix}"
        expected.add(member)
        with open(f"/usr/share/common-licenses/{licence}", "rb") as f:
            if files.get(member) != as_packed(f.read()):
                fail(f"{member} is not /usr/share/common-licenses/{licence} as it stands")

    # On Windows, every line of every text file ends in CR LF.
    if windows:
        for name, data in files.items():
            if name.endswith((".txt", ".md")) and data.replace(b"\r\n", b"").count(b"\n"):
                fail(f"{name} has lines that end in LF alone, not CR LF")

    if set(files) != expected:
        extra, lacking = sorted(set(files) - expected), sorted(expected - set(files))
        fail(f"it holds {extra or 'nothing'} beyond what it should, and lacks {lacking or 'nothing'}")
    print(
        f"{archive}: {len(files)} files, all root's with their modes; its NOTICE names {', '.join(named)}, "
        f"with their copyright files and {len(licences)} licences, as Debian ships them"
    )


main()
