#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT
"""Rewrites a .zip package in place so that the same contents always give
the same bytes, whoever packs them, wherever and whenever: members sorted
by path, folders before what they hold; every member's time the one given,
in UTC; folders and programs (files that any one may run) 0755, other
files 0644, whatever the packer's umask.
"""

import argparse
import io
import time
import zipfile

FOLDER_MODE = 0o755
PROGRAM_MODE = 0o755
FILE_MODE = 0o644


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


def repack_zip(path, when):
    # A zip's times are local times of no zone, from 1980 on: written as UTC.
    date_time = time.gmtime(max(when, 315532800))[:6]
    with zipfile.ZipFile(path) as packed:
        members = [(i, packed.read(i)) for i in packed.infolist()]
    present = {i.filename for i, _ in members if i.is_dir()}
    members += [
        (zipfile.ZipInfo(folder), b"") for folder in sorted(folders_above(i.filename for i, _ in members) - present)
    ]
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
    parser.add_argument("--time", type=int, required=True, help="every member's time, in seconds since 1970")
    parser.add_argument("package", nargs="+", help="a .zip, rewritten in place")
    args = parser.parse_args()
    for package in args.package:
        repack_zip(package, args.time)


if __name__ == "__main__":
    main()
