# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks that the guide tells the layout as it is: its map names every
# folder of the checkout SOURCE_DIR that holds a tracked file, as
# `folder/`; and its table of labels names, as `label` in a row, every
# label of the tests of the build tree BUILD, as CTest lists them.
# Run as: cmake -DSOURCE_DIR=<dir> -DCTEST=<ctest> -DBUILD=<dir> -P guide.cmake (with PAIR_QUEUE_TOOL_GIT set)

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/tracked.cmake)
tracked_files(files)
file(READ ${SOURCE_DIR}/CONTRIBUTING.md guide)
set(folders "")
foreach(file IN LISTS files)
    get_filename_component(folder "${file}" DIRECTORY)
    while(folder)
        list(APPEND folders "${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
set(unnamed "")
foreach(folder IN LISTS folders)
    string(FIND "${guide}" "`${folder}/`" at)
    if(at EQUAL -1)
        list(APPEND unnamed "${folder}/")
    endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${CTEST} --test-dir ${BUILD} --print-labels
    OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "\n  [^\n]+" labels "${listing}")
list(TRANSFORM labels STRIP)
# Each label in the first cell of a row of its own table: the rows from its
# header, "| label |", to the first line that is no row.
string(FIND "${guide}" "\n| label |" start)
if(start EQUAL -1)
    message(FATAL_ERROR "CONTRIBUTING.md has no table of labels (a header \"| label |\")")
endif()
string(SUBSTRING "${guide}" ${start} -1 table)
string(REGEX MATCH "^(\n\\|[^\n]*)+" table "${table}")
foreach(label IN LISTS labels)
    if(NOT table MATCHES "\n\\| [^|\n]*`${label}`[^|\n]*\\|")
        list(APPEND unnamed "the label ${label} in a row of its own")
    endif()
endforeach()
if(unnamed)
    list(JOIN unnamed ", " unnamed)
    message(FATAL_ERROR "CONTRIBUTING.md does not name: ${unnamed}")
endif()
list(LENGTH folders count)
list(LENGTH labels label_count)
message(STATUS "CONTRIBUTING.md names all ${count} folders and all ${label_count} labels")
