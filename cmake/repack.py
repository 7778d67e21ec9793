#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT
"""Rewrites a .tar.gz or .zip package in place so that the same contents
always give the same bytes, whoever packs them, wherever and whenever:

- members sorted by path, folders before what they hold;
- every member's time the release time: SOURCE_DATE_EPOCH when it is set,
  else the date of the latest entry of debian/changelog;
- owned by root (0:0);
- folders and programs (files that any one may run) 0755, other files 0644,
  whatever the packer's umask;
- no time or name in the gzip header; zip times in UTC.
"""

import argparse
import email.utils
import gzip
import io
import os
import sys
import tarfile
import time
import zipfile

FOLDER_MODE = 0o755
PROGRAM_MODE = 0o755
FILE_MODE = 0o644


def release_time(changelog):
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    with open(changelog, encoding="utf-8") as entries:
        for line in entries:
            # The trailer of an entry: " -- Name <address>  Date"
            if line.startswith(" -- ") and ">  " in line:
                return int(email.utils.parsedate_to_datetime(line.split(">  ", 1)[1].strip()).timestamp())
    sys.exit(f"repack: {changelog} has no dated entry")


def path_order(name):
    return name.rstrip("/").split("/")


def folders_above(names):
    """The folders above the named members, as "a/", "a/b/" and so on."""
    folders = set()
    for name in names:
        parts = name.rstrip("/").split("/")[:-1]
        folders.update("/".join(parts[:n]) + "/" for n in range(1, len(parts) + 1))
    return folders


def mode_of(is_folder, mode):
    if is_folder:
        return FOLDER_MODE
    return PROGRAM_MODE if mode & 0o111 else FILE_MODE


def repack_tar(path, when):
    members = []
    with tarfile.open(path, "r:gz") as packed:
        for m in packed.getmembers():
            if not (m.isdir() or m.isfile() or m.issym()):
                sys.exit(f"repack: {path}: {m.name} is neither a folder, a file nor a symbolic link")
            data = packed.extractfile(m).read() if m.isfile() else None
            members.append((m, data))
    # Every folder has a member of its own, so that it is made 0755 too.
    present = {m.name.rstrip("/") + "/" for m, _ in members if m.isdir()}
    for folder in sorted(folders_above(m.name for m, _ in members) - present):
        info = tarfile.TarInfo(folder.rstrip("/"))
        info.type = tarfile.DIRTYPE
        members.append((info, None))
    members.sort(key=lambda md: path_order(md[0].name))
    tar_bytes = io.BytesIO()
    with tarfile.open(fileobj=tar_bytes, mode="w", format=tarfile.PAX_FORMAT) as out:
        for m, data in members:
            info = tarfile.TarInfo(m.name)
            info.type = m.type
            info.mtime = when
            info.uid = info.gid = 0
            info.uname = info.gname = "root"
            if m.issym():
                info.linkname = m.linkname
                info.mode = 0o777
            else:
                info.mode = mode_of(m.isdir(), m.mode)
            info.size = len(data) if data is not None else 0
            out.addfile(info, io.BytesIO(data) if data is not None else None)
    with open(path, "wb") as out_file:
        with gzip.GzipFile(filename="", mode="wb", fileobj=out_file, compresslevel=9, mtime=0) as gz:
            gz.write(tar_bytes.getvalue())


def repack_zip(path, when):
    # A zip's times are local times of no zone, from 1980 on: written as UTC.
    date_time = time.gmtime(max(when, 315532800))[:6]
    with zipfile.ZipFile(path) as packed:
        members = [(i, packed.read(i)) for i in packed.infolist()]
    present = {i.filename for i, _ in members if i.is_dir()}
    members += [(zipfile.ZipInfo(folder), b"") for folder in sorted(folders_above(i.filename for i, _ in members) - present)]
    members.sort(key=lambda md: path_order(md[0].filename))
    zip_bytes = io.BytesIO()
    with zipfile.ZipFile(zip_bytes, "w") as out:
        for i, data in members:
            info = zipfile.ZipInfo(i.filename, date_time=date_time)
            info.create_system = 3  # Unix, so that the modes are read
            is_folder = i.is_dir()
            unix_mode = (0o040000 if is_folder else 0o100000) | mode_of(is_folder, i.external_attr >> 16)
            info.external_attr = unix_mode << 16 | (0x10 if is_folder else 0)  # 0x10: the DOS folder flag
            info.compress_type = zipfile.ZIP_STORED if is_folder else zipfile.ZIP_DEFLATED
            out.writestr(info, data, compresslevel=9)
    with open(path, "wb") as out_file:
        out_file.write(zip_bytes.getvalue())


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--changelog", required=True, help="debian/changelog, whose latest date is the release time")
    parser.add_argument("package", nargs="+", help="a .tar.gz or .zip, rewritten in place")
    args = parser.parse_args()
    when = release_time(args.changelog)
    for package in args.package:
        if package.endswith(".tar.gz"):
            repack_tar(package, when)
        elif package.endswith(".zip"):
            repack_zip(package, when)
        else:
            sys.exit(f"repack: {package} is neither a .tar.gz nor a .zip")


if __name__ == "__main__":
    main()
