# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Makes the build's binary package with CPack, in BUILD, then checks it:
# what it holds, with its modes, owners and notices (packages.py), and its
# checksum. The Linux package's NOTICE names glibc's source files as
# Debian's archive gives them: where the archive cannot be reached, the
# package cannot be made, and the check skips, saying so; under CI, which
# reaches it, it fails.
# Run as: cmake -DCPACK=<cpack> -DPYTHON=<python3> -DBUILD=<dir> -DARCHIVE=<package> -DPLATFORM=linux|windows
#               -DCHECK=<packages.py> -P package.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CPACK} --config ${BUILD}/CPackConfig.cmake WORKING_DIRECTORY ${BUILD}
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
    if(said MATCHES "Debian's archive could not be reached" AND NOT DEFINED ENV{CI})
        # CTest takes this line for a skip (SKIP_REGULAR_EXPRESSION).
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo
            "Skipped: Debian's archive cannot be reached, and the package's NOTICE names glibc's source as its "
            "index gives it: make the package once it can be reached")
        return()
    endif()
    message(FATAL_ERROR "cpack failed:\n${said}")
endif()
execute_process(COMMAND ${PYTHON} ${CHECK} ${ARCHIVE} ${PLATFORM} COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(folder ${ARCHIVE} DIRECTORY)
get_filename_component(name ${ARCHIVE} NAME)
execute_process(COMMAND sha256sum -c ${name}.sha256 WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
