# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks that every tracked C and C++ file of the checkout SOURCE_DIR
# follows .clang-format, or with FIX=YES formats them all in place.
# Run as: cmake -DSOURCE_DIR=<dir> [-DFIX=YES] -P format.cmake (with PAIR_QUEUE_TOOL_GIT and
#         PAIR_QUEUE_TOOL_CLANG_FORMAT set)

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/tracked.cmake)
tracked_files(files *.cpp *.h *.c *.hpp)
if(FIX)
    set(mode -i)
else()
    set(mode --dry-run -Werror)
endif()
execute_process(COMMAND $ENV{PAIR_QUEUE_TOOL_CLANG_FORMAT} ${mode} ${files} WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "clang-format: these files are not formatted as .clang-format says (cmake --build "
                        "--preset NAME --target format-fix formats them)")
endif()
list(LENGTH files count)
message(STATUS "clang-format: all ${count} C and C++ files follow .clang-format")
