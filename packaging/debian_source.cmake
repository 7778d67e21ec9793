# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Debian's source packages, as Debian's own tools fetch them: apt, with a
# configuration of its own in APT_DIR (its own deb-src entries for the
# suites the host's apt sources name, its own lists and cache), which
# leaves the host's apt untouched. apt checks every file against the
# Sources index, which is signed.
#
# debian_source_files(APT_DIR PACKAGE VERSION OUT) sets the lists
# OUT_names, OUT_sizes, OUT_sha256s and OUT_uris to the files of source
# package PACKAGE at VERSION, as the index gives them, one item a file;
# debian_source_fetch(APT_DIR PACKAGE VERSION DIR) downloads them into DIR,
# and fails naming each file it could not fetch and where it asked for it.
# apt's output is read in the C locale.

# The configuration, and the index, made once in APT_DIR.
function(debian_source_apt apt_dir)
    if(EXISTS ${apt_dir}/apt.conf)
        return()
    endif()
    file(MAKE_DIRECTORY ${apt_dir}/sources ${apt_dir}/lists/partial ${apt_dir}/cache/archives/partial)
    # The host's sources, as deb-src: deb822 files and one-line lists.
    file(GLOB deb822 /etc/apt/sources.list.d/*.sources)
    file(GLOB lists /etc/apt/sources.list.d/*.list)
    if(EXISTS /etc/apt/sources.list)
        list(APPEND lists /etc/apt/sources.list)
    endif()
    foreach(file IN LISTS deb822)
        file(READ ${file} text)
        string(REGEX REPLACE "(^|\n)Types:[^\n]*" "\\1Types: deb-src" text "${text}")
        get_filename_component(name ${file} NAME)
        file(WRITE ${apt_dir}/sources/${name} "${text}")
    endforeach()
    foreach(file IN LISTS lists)
        file(STRINGS ${file} lines REGEX "^deb[ \t]")
        list(TRANSFORM lines REPLACE "^deb[ \t]" "deb-src ")
        list(JOIN lines "\n" text)
        get_filename_component(name ${file} NAME_WE)
        file(WRITE ${apt_dir}/sources/${name}.list "${text}\n")
    endforeach()
    # The host's settings (a proxy, say) still count; only where apt keeps
    # its sources, lists and downloads is this build's own. A build may run
    # under a clock moved on (reprotest), where a suite's Release file
    # would look expired: its signature is still checked.
    file(WRITE ${apt_dir}/apt.conf.new
        "Dir::State::Lists \"${apt_dir}/lists\";\n"
        "Dir::Cache \"${apt_dir}/cache\";\n"
        "Dir::Etc::SourceList \"/dev/null\";\n"
        "Dir::Etc::SourceParts \"${apt_dir}/sources\";\n"
        "APT::Sandbox::User \"root\";\n"
        "Acquire::Check-Valid-Until \"false\";\n"
        "Acquire::Check-Date \"false\";\n"
        "Acquire::Retries \"0\";\n")
    # A source that could not be fetched is an error (apt-get update would
    # only warn, and exit 0), and then nothing is kept: the next run asks
    # again.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C APT_CONFIG=${apt_dir}/apt.conf.new apt-get -q --error-on=any update
                    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE said)
    if(failed)
        file(REMOVE_RECURSE ${apt_dir})
        string(STRIP "${said}" said)
        message(FATAL_ERROR "Debian's archive could not be reached, and the release package's NOTICE names the "
                            "source of the libraries linked in as its signed Sources index gives them. Building, "
                            "testing and installing the program need no archive; make the package (cpack) or "
                            "fetch the sources (corresponding_source) again once it can be reached. "
                            "apt-get update said: ${said}")
    endif()
    file(RENAME ${apt_dir}/apt.conf.new ${apt_dir}/apt.conf)
endfunction()

function(debian_source_files apt_dir package version out)
    debian_source_apt(${apt_dir})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C APT_CONFIG=${apt_dir}/apt.conf
                            apt-get -q source --print-uris ${package}=${version}
                    WORKING_DIRECTORY ${apt_dir} RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
    string(REGEX MATCHALL "'[^'\n]+' [^ \n]+ [0-9]+ SHA256:[0-9a-f]+" found "${said}")
    if(failed OR NOT found)
        message(FATAL_ERROR "Debian's Sources index has no source package ${package} ${version}: ${said}")
    endif()
    foreach(part uri name size sha256)
        set(${part}s "")
    endforeach()
    foreach(line IN LISTS found)
        string(REGEX MATCH "^'([^']+)' ([^ ]+) ([0-9]+) SHA256:([0-9a-f]+)$" line "${line}")
        list(APPEND uris "${CMAKE_MATCH_1}")
        list(APPEND names "${CMAKE_MATCH_2}")
        list(APPEND sizes "${CMAKE_MATCH_3}")
        list(APPEND sha256s "${CMAKE_MATCH_4}")
    endforeach()
    foreach(part uri name size sha256)
        set(${out}_${part}s "${${part}s}" PARENT_SCOPE)
    endforeach()
endfunction()

function(debian_source_fetch apt_dir package version dir)
    debian_source_files(${apt_dir} ${package} ${version} files)
    file(MAKE_DIRECTORY ${dir})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C APT_CONFIG=${apt_dir}/apt.conf
                            apt-get -q source --download-only ${package}=${version}
                    WORKING_DIRECTORY ${dir} RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
    set(missing "")
    foreach(name uri IN ZIP_LISTS files_names files_uris)
        if(NOT EXISTS ${dir}/${name})
            string(APPEND missing "\n  ${name}, asked for at ${uri}")
        endif()
    endforeach()
    if(missing OR failed)
        message(FATAL_ERROR "the source package ${package} ${version} could not be fetched whole; missing:${missing}")
    endif()
endfunction()
