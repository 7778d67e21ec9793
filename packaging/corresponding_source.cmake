# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Fetches into DIR the exact source of every library under the GNU Lesser
# General Public License that the static link took in, as LGPL_LIST names
# them ("name version" a line, written with the notices): the files of
# Debian's source package, each checked by apt against the signed Sources
# index, to be published beside the package. Fails naming each file it
# could not fetch, and where it asked for it.
# Run as: cmake -DAPT_DIR=<dir> -DLGPL_LIST=<file> -DDIR=<dir> -P corresponding_source.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/debian_source.cmake)

file(STRINGS ${LGPL_LIST} linked)
foreach(line IN LISTS linked)
    string(REPLACE " " ";" line "${line}")
    list(GET line 0 name)
    list(GET line 1 version)
    debian_source_fetch(${APT_DIR} ${name} ${version} ${DIR})
    message(STATUS "${name} ${version}: its source package is in ${DIR}")
endforeach()
