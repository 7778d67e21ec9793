#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

"""Checks that every Debian package the documents tell a reader to install,
and every package that debian/control builds with, is on the one list of
packages (.ci/tools), which CI installs and the checks take their tools'
packages from: a package named anywhere else and not there would be one
that CI never installs, and so never tries.

    package_list.py LIST CONTROL DOCUMENT...
"""

import re
import sys


def listed(path):
    """The packages of the list: a word each, without the commands a
    package=command,... gives, or the ? of one installed where missing."""
    words = set()
    for line in open(path, encoding="utf-8"):
        if line.strip() and not line.startswith("#"):
            words |= {word.lstrip("?").split("=")[0] for word in line.split()}
    return words


def installed_by(path):
    """The packages that an `apt-get install` of the document names, with
    the line of each: its words that are neither options nor files, up to
    the end of the command (its line, or its code's closing `)."""
    named = []
    lines = open(path, encoding="utf-8").read().split("\n")
    for number, line in enumerate(lines, 1):
        # Code in a sentence may go on to the next line, up to its closing `.
        if not line.lstrip().startswith("```") and line.count("`") % 2 == 1 and number < len(lines):
            line += " " + lines[number].split("`")[0]
        for command in re.findall(r"apt-get install ([^`&|;)]*)", line):
            for word in command.split():
                if not word.startswith("-") and "/" not in word and not word.endswith(".deb"):
                    named.append((word, f"{path}:{number}"))
    return named


def built_with(path):
    """The packages of debian/control's Build-Depends, each without its
    version or build profile; debhelper-compat is debhelper's."""
    text = open(path, encoding="utf-8").read()
    field = re.search(r"^Build-Depends:((?:\n? .*)*)", text, re.M)
    if not field:
        sys.exit(f"{path} has no Build-Depends")
    names = [
        re.match(r"\s*([a-z0-9][a-z0-9+.-]*)", part).group(1) for part in field.group(1).split(",") if part.strip()
    ]
    return [("debhelper" if name == "debhelper-compat" else name, f"{path}, Build-Depends") for name in names]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    packages = listed(sys.argv[1])
    named = built_with(sys.argv[2])
    for document in sys.argv[3:]:
        named += installed_by(document)
    missing = [f"{where} names {package}" for package, where in named if package not in packages]
    if missing:
        sys.exit(f"packages not on {sys.argv[1]}, the one list:\n" + "\n".join(missing))
    print(f"the {len(named)} packages that {len(sys.argv) - 2} files name are all on {sys.argv[1]}")


if __name__ == "__main__":
    main()
