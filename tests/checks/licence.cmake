# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks that every tracked file of the checkout SOURCE_DIR says its
# copyright and licence (REUSE): reuse lints a copy of the tracked files
# alone, in WORK_DIR, so that an editor's settings, notes or a build folder
# lying in the checkout count for nothing. In one process: a Ctrl-C while
# reuse's pool of workers starts leaves the pool hung, and its processes
# running, for good.
# Run as: cmake -DSOURCE_DIR=<checkout> -DWORK_DIR=<dir> -P licence.cmake (with PAIR_QUEUE_TOOL_GIT and
#         PAIR_QUEUE_TOOL_REUSE set)

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/tracked.cmake)
tracked_files(files)
file(REMOVE_RECURSE ${WORK_DIR})
foreach(file IN LISTS files)
    get_filename_component(folder "${WORK_DIR}/${file}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${SOURCE_DIR}/${file}" "${WORK_DIR}/${file}")
endforeach()
execute_process(COMMAND $ENV{PAIR_QUEUE_TOOL_REUSE} --root ${WORK_DIR} --no-multiprocessing lint
    RESULT_VARIABLE failed)
file(REMOVE_RECURSE ${WORK_DIR})
if(failed)
    message(FATAL_ERROR "reuse lint finds tracked files that do not say their copyright and licence")
endif()
