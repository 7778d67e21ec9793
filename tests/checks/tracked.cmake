# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# What the checkout SOURCE_DIR tracks, for the checks of the repository:
# what it tracks, never what happens to lie in it (git, as
# PAIR_QUEUE_TOOL_GIT).
#
# tracked_files(OUT [PATTERN...])  the tracked files, relative to SOURCE_DIR
#                                  (those git's PATTERNs match, if given)
# tracked_scripts(OUT REGEX)       those whose first line matches REGEX

function(tracked_files out)
    execute_process(COMMAND $ENV{PAIR_QUEUE_TOOL_GIT} ls-files -- ${ARGN} WORKING_DIRECTORY ${SOURCE_DIR}
        OUTPUT_VARIABLE files COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[^\n]+" files "${files}")
    set(${out} "${files}" PARENT_SCOPE)
endfunction()

function(tracked_scripts out regex)
    tracked_files(files)
    set(scripts "")
    foreach(file IN LISTS files)
        if(NOT IS_SYMLINK ${SOURCE_DIR}/${file})
            file(STRINGS ${SOURCE_DIR}/${file} first LIMIT_COUNT 1)
            if(first MATCHES "${regex}")
                list(APPEND scripts ${file})
            endif()
        endif()
    endforeach()
    set(${out} "${scripts}" PARENT_SCOPE)
endfunction()
