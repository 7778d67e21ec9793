# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Removes the coverage counts (.gcda files) below DIR, so that a report speaks
# of one run of the suite alone.
# Run as: cmake -DDIR=<dir> -P reset.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE counts ${DIR}/*.gcda)
if(counts)
    file(REMOVE ${counts})
endif()
