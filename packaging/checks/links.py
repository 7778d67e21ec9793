#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

"""Follows every link of every document that a package installs (its
Markdown and HTML files), where the package puts them: a relative link
must name a file of the package, and an anchor a heading of its document.
A link anywhere else is reported too, the project's address included:
an installed document leads only to what is installed beside
it, and names the source's other documents in plain words, as files of
the source (SOURCE), each of which must be there.

    links.py PACKAGE SOURCE

PACKAGE is a tarball (.tar.gz), a zip (.zip) or a Debian package (.deb).
"""

import io
import os
import posixpath
import re
import subprocess
import sys
import tarfile
import zipfile


def files_of(package):
    """Each file of the package, by its path, with its bytes."""
    if package.endswith(".zip"):
        with zipfile.ZipFile(package) as z:
            return {i.filename: z.read(i) for i in z.infolist() if not i.is_dir()}
    if package.endswith(".deb"):
        tar = subprocess.run(["dpkg-deb", "--fsys-tarfile", package], capture_output=True, check=True).stdout
        archive = tarfile.open(fileobj=io.BytesIO(tar))
    else:
        archive = tarfile.open(package)
    with archive:
        return {posixpath.normpath(i.name): archive.extractfile(i).read() for i in archive.getmembers() if i.isfile()}


def anchors(markdown):
    """The anchors of a Markdown document's headings, as GitHub makes them."""
    found = set()
    for heading in re.findall(r"^#+ +(.+?) *$", markdown, re.M):
        slug = re.sub(r"[^\w\- ]", "", heading.lower()).replace(" ", "-")
        found.add(slug)
    return found


def links(name, text):
    """The targets of a document's links (Markdown's, and HTML's href and src)."""
    if name.endswith(".md"):
        # Code is no link: fenced blocks and spans are left out.
        text = re.sub(r"```.*?```", "", text, flags=re.S)
        text = re.sub(r"`[^`]*`", "", text)
        return re.findall(r"\]\(([^) ]+)\)", text)
    return re.findall(r"""\b(?:href|src)=["']([^"']+)["']""", text)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-3].strip())
    package, source = sys.argv[1:]
    files = files_of(package)
    documents = sorted(n for n in files if n.endswith((".md", ".html")))
    if not documents:
        sys.exit(f"{package} holds no document")
    dead = []
    followed = 0
    for name in documents:
        text = files[name].decode("utf-8")
        for target in links(name, text):
            followed += 1
            path, _, anchor = target.partition("#")
            if re.match(r"^[a-z]+:", target):
                dead.append(f"{name}: {target} points outside the package and the project")
                continue
            at = posixpath.normpath(posixpath.join(posixpath.dirname(name), path)) if path else name
            if at not in files:
                dead.append(f"{name}: {target} names {at}, which the package does not hold")
            elif anchor and at.endswith(".md") and anchor not in anchors(files[at].decode("utf-8")):
                dead.append(f"{name}: {target}: {at} has no heading #{anchor}")
        if name.endswith(".md"):
            for named in re.findall(r"\(([^()\s]+) in the source\)", text):
                followed += 1
                if not os.path.isfile(os.path.join(source, named)):
                    dead.append(f"{name}: it names {named} in the source, which the repository does not hold")
    if dead:
        sys.exit(f"{package}: dead links:\n" + "\n".join(dead))
    print(f"{package}: the {followed} links of its {len(documents)} documents all lead where they should")


if __name__ == "__main__":
    main()
