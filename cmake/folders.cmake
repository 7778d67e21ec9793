# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Refuses, before anything is made of it, a source or build folder whose
# path CMake cannot take: a ; is a list's separator to CMake, a # a comment
# in what it writes for CTest, and $(NAME) a build tool's variable, which
# CMake writes unquoted into Ninja's rules. Included before project().

foreach(folder IN ITEMS SOURCE BINARY)
    string(TOLOWER "${folder}" kind)
    foreach(code IN ITEMS 35 59)
        string(ASCII ${code} character)
        string(FIND "${CMAKE_${folder}_DIR}" "${character}" at)
        if(NOT at EQUAL -1)
            message(FATAL_ERROR "The ${kind} folder's path holds a '${character}', which CMake cannot take in a path: "
                                "${CMAKE_${folder}_DIR}")
        endif()
    endforeach()
    if(CMAKE_${folder}_DIR MATCHES "[$][(][A-Za-z0-9_]*[)]")
        message(FATAL_ERROR "The ${kind} folder's path holds '${CMAKE_MATCH_0}', which CMake takes for a build "
                            "tool's variable: ${CMAKE_${folder}_DIR}")
    endif()
endforeach()

# A build folder that cannot be written: a checkout of another user's, or a
# source package unpacked under /usr/src, is built from a copy of one's own.
# (Where the build folder does not exist yet, CMake itself stops before
# this, unable to make it.)
# A file made anew: the times of one made before could be set by its owner
# without the right to write.
string(RANDOM LENGTH 12 probe)
set(probe ${CMAKE_BINARY_DIR}/CMakeFiles/writable-${probe})
execute_process(COMMAND ${CMAKE_COMMAND} -E touch ${probe} RESULT_VARIABLE cannot_write OUTPUT_QUIET ERROR_QUIET)
file(REMOVE ${probe})
if(cannot_write)
    message(FATAL_ERROR "The build folder ${CMAKE_BINARY_DIR} cannot be written: build from a copy of the sources "
                        "of your own, as the README says")
endif()
