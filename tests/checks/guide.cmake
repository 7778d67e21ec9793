# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks that the guide's map of the house names every folder of the
# checkout SOURCE_DIR that holds a tracked file, as `folder/`.
# Run as: cmake -DGIT=<git> -DSOURCE_DIR=<dir> -P guide.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${GIT} ls-files WORKING_DIRECTORY ${SOURCE_DIR}
    OUTPUT_VARIABLE files COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" files "${files}")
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
if(unnamed)
    list(JOIN unnamed ", " unnamed)
    message(FATAL_ERROR "CONTRIBUTING.md's map does not name: ${unnamed}")
endif()
list(LENGTH folders count)
message(STATUS "CONTRIBUTING.md's map names all ${count} folders")
