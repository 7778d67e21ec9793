#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

"""Checks the release tarball's NOTICE against Debian's signed Sources
index, asked anew by an apt of this check's own (in WORK, with the host's
sources as deb-src entries, and the host's apt untouched): it names the
glibc that the static program links in, at the version installed here, and
that version's source files, with the sizes and SHA-256 the index gives.
Then the target corresponding_source fetches them into TREE: each file it
fetched must be the one the index names; each the mirror does not serve,
the target must name as it fails.

    notice.py TREE WORK
"""

import glob
import hashlib
import os
import pwd
import re
import shutil
import subprocess
import sys
import tarfile

# Every tool's output is read in the C locale.
C = dict(os.environ, LC_ALL="C")


def run(*command):
    return subprocess.run(command, env=C, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def apt_of_our_own(work):
    """An apt configuration in WORK that asks the host's sources for sources."""
    shutil.rmtree(work, ignore_errors=True)
    for folder in ("lists/partial", "cache/archives/partial", "sources"):
        os.makedirs(os.path.join(work, folder))
    for sources in glob.glob("/etc/apt/sources.list.d/*.sources"):
        with open(sources) as text:
            entries = re.sub(r"(?m)^Types:.*$", "Types: deb-src", text.read())
        with open(os.path.join(work, "sources", os.path.basename(sources)), "w") as out:
            out.write(entries)
    conf = os.path.join(work, "apt.conf")
    user = pwd.getpwuid(os.geteuid()).pw_name
    with open(conf, "w") as out:
        out.write(
            f'Dir::State::Lists "{work}/lists";\nDir::State::status "/var/lib/dpkg/status";\n'
            f'Dir::Cache "{work}/cache";\nDir::Etc::SourceList "/dev/null";\n'
            f'Dir::Etc::SourceParts "{work}/sources";\nAPT::Sandbox::User "{user}";\n'
        )
    return conf


def main():
    tree, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    tarball = glob.glob(os.path.join(tree, "pair_queue-*-Linux.tar.gz"))[0]
    with tarfile.open(tarball) as packed:
        member = next(m for m in packed.getmembers() if m.name.endswith("/share/doc/pair_queue/NOTICE"))
        notice = packed.extractfile(member).read().decode()
    named_version = re.search(r"^- glibc ([^:]+):", notice, re.M).group(1)
    linked = run("dpkg-query", "-W", "-f", "${source:Version}", "libc6-dev").stdout.strip()
    if named_version != linked:
        sys.exit(f"the NOTICE names glibc {named_version}, not {linked}, the version linked in")
    named = sorted(re.findall(r"^  - (glibc_[^,]+), ([0-9]+) bytes,\n    SHA-256 ([0-9a-f]+)$", notice, re.M))

    conf = apt_of_our_own(work)
    C["APT_CONFIG"] = conf
    updated = run("apt-get", "-q", "update")
    if updated.returncode != 0:
        sys.exit(f"apt-get update failed:\n{updated.stdout}")
    asked = run("apt-get", "-q", "source", "--print-uris", f"glibc={linked}")
    indexed = sorted(re.findall(r"^'[^']+' ([^ ]+) ([0-9]+) SHA256:([0-9a-f]+)$", asked.stdout, re.M))
    del C["APT_CONFIG"]
    if not indexed or indexed != named:
        sys.exit(f"the NOTICE names:\n{named}\nbut the index gives:\n{indexed}\n{asked.stdout}")
    print(f"the NOTICE names glibc {linked}'s source files as the signed index does:")
    for name, size, sha256 in named:
        print(f"  {name}, {size} bytes, {sha256}")

    fetched = run("cmake", "--build", tree, "--target", "corresponding_source")
    for name, _, sha256 in named:
        path = os.path.join(tree, name)
        if os.path.exists(path):
            with open(path, "rb") as data:
                if hashlib.sha256(data.read()).hexdigest() != sha256:
                    sys.exit(f"{path} is not the file the index names")
            print(f"fetched and checked: {name}")
        elif fetched.returncode != 0 and f"{name}, asked for at" in fetched.stdout:
            print(f"the mirror does not serve {name}, and corresponding_source says so and fails")
        else:
            sys.exit(f"{fetched.stdout}\n{name} was not fetched, and the target did not say so")
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
