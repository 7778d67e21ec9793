#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

"""Runs the commands that a document marks NAME, as a reader would, and
checks what they print.

The commands are the code block that follows the line <!-- run: NAME -->
(indented as a list item may be); they run in sh, a line at a time as a
reader types them, stopping after the first line that fails, in the folder
DIR, where the text says to stand. When a
```text block follows at once, it is what they print, standard output and
error together, exactly, in the C locale, whose words the block shows;
else standard error must be empty. Beside that,
each --matches regular expression must match what they print, no --lacks
one may, and they must end with --status (0 unless given).

    --crlf          every line must end in CR LF, which a text block shows as LF
    --stderr RE     standard error may hold what RE matches, whole (git's words, say)
    --merged        standard output and error are read together, with no text block
    --fresh         DIR is made anew, empty
    --clone REPO    DIR is made anew, a clone of the repository REPO
    --line N        only the block's line N (from 1) runs
    --home DIR      HOME for the commands (~ in them)
    --c-locale      the commands run in the C locale, so that what they print can be
                    read whatever the caller's (a warning, say)
    --instead F=T   the commands' F is replaced by T, as written: what the check runs in
                    the place of part of them
    --clone-from P  the repository that a `git clone` of the commands names is the
                    path P, quoted for sh (the document names its published address)
    --says RE       RE's first group, found in DOC, is a line of what they print: a claim
                    of the document's, held to what the commands print
    --skip-on RE    when they fail printing what RE matches, the check cannot run here
                    (Debian's archive out of reach, say): it ends with status 77

    documented.py DOC NAME DIR [options]
"""

import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys


def blocks(doc, name):
    """The commands marked NAME, and what the document says they print (or None)."""
    lines = open(doc, encoding="utf-8").read().split("\n")
    mark = f"<!-- run: {name} -->"
    try:
        at = next(i for i, line in enumerate(lines) if line.strip() == mark)
    except StopIteration:
        sys.exit(f"{doc} marks no code block {mark}")

    def block(start):
        """The fenced block that starts at or after line `start`, with the line after it."""
        i = start
        while i < len(lines) and not lines[i].strip().startswith("```"):
            if lines[i].strip():
                return None, start
            i += 1
        if i == len(lines):
            return None, start
        indent = lines[i].index("`")
        fence = lines[i].strip()
        body = []
        i += 1
        while i < len(lines) and lines[i].strip() != "```":
            body.append(lines[i][indent:])
            i += 1
        return (fence, "".join(line + "\n" for line in body)), i + 1

    found, after = block(at + 1)
    if found is None:
        sys.exit(f"{doc}: no code block follows {mark}")
    printed, _ = block(after)
    return found[1], printed[1] if printed and printed[0] == "```text" else None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("doc")
    parser.add_argument("name")
    parser.add_argument("dir")
    parser.add_argument("--status", type=int, default=0)
    parser.add_argument("--matches", action="append", default=[])
    parser.add_argument("--lacks", action="append", default=[])
    parser.add_argument("--crlf", action="store_true")
    parser.add_argument("--clone-from")
    parser.add_argument("--instead", action="append", default=[])
    parser.add_argument("--stderr", default="")
    parser.add_argument("--merged", action="store_true")
    parser.add_argument("--fresh", action="store_true")
    parser.add_argument("--clone")
    parser.add_argument("--line", type=int)
    parser.add_argument("--home")
    parser.add_argument("--c-locale", action="store_true")
    parser.add_argument("--says", action="append", default=[])
    parser.add_argument("--skip-on")
    args = parser.parse_args()

    commands, printed = blocks(args.doc, args.name)
    if args.clone_from:
        commands = re.sub(r"(git clone) [^ \n]+", lambda m: f"{m.group(1)} {shlex.quote(args.clone_from)}", commands)
    for pair in args.instead:
        old, new = pair.split("=", 1)
        commands = commands.replace(old, new)
    text = open(args.doc, encoding="utf-8").read()
    for claim in args.says:
        found = re.search(claim, text)
        if not found:
            sys.exit(f"{args.doc} does not say {claim!r}")
        args.matches.append("(^|\n)" + re.escape(found.group(1)) + "\n")
    if args.fresh or args.clone:
        shutil.rmtree(args.dir, ignore_errors=True)
    if args.clone:
        subprocess.run(["git", "clone", "-q", args.clone, args.dir], check=True)
    os.makedirs(args.dir, exist_ok=True)
    env = dict(os.environ)
    if args.home:
        os.makedirs(args.home, exist_ok=True)
        env["HOME"] = os.path.abspath(args.home)
    if args.c_locale or printed is not None:
        env["LC_ALL"] = "C"
    lines = commands.rstrip("\n").split("\n")
    if args.line:
        lines = lines[args.line - 1 : args.line]
    print(f"In {args.dir}:\n" + "\n".join(lines), flush=True)
    together = printed is not None or args.merged
    script = "".join(f'{line}\nstatus=$?; [ "$status" -eq 0 ] || exit "$status"\n' for line in lines[:-1]) + lines[-1]
    ran = subprocess.run(
        ["sh", "-c", script],
        cwd=args.dir,
        env=env,
        stdout=subprocess.PIPE,
        stderr=subprocess.STDOUT if together else subprocess.PIPE,
    )
    out = ran.stdout.decode(errors="replace")
    err = "" if together else ran.stderr.decode(errors="replace")
    sys.stdout.write(out + err)

    if ran.returncode != 0 and args.skip_on and re.search(args.skip_on, out + err):
        print(f"{args.doc}'s commands {args.name} cannot run here, as they say above")
        sys.exit(77)

    wrong = []
    if ran.returncode != args.status:
        wrong.append(f"they ended with {ran.returncode}, not {args.status}")
    if args.crlf:
        if re.search(r"(^|[^\r])\n", out):
            wrong.append("a line ends in LF alone, not CR LF")
        out = out.replace("\r\n", "\n")
    if printed is not None and out != printed:
        wrong.append(f"they printed what is above, not what {args.doc} shows:\n{printed}")
    if not re.fullmatch(args.stderr, err):
        wrong.append("they wrote to standard error")
    wrong += [f"what they printed does not match {r!r}" for r in args.matches if not re.search(r, out)]
    wrong += [f"what they printed holds {m.group(0)!r}" for r in args.lacks for m in [re.search(r, out)] if m]
    if wrong:
        sys.exit(f"{args.doc}'s commands {args.name}: " + "; ".join(wrong))
    print(f"{args.doc}'s commands {args.name} ran as it says")


if __name__ == "__main__":
    main()
