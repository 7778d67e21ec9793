# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# The documents that go where the program goes: the README, and in doc/ the
# heap's page, its picture and the page that plays the run, laid out under
# the install's folder of documents as they are in the repository. Each
# Markdown document is installed with its links made to work where it
# lands: a link to a file that goes with it stays relative (to the licence
# under the name it is installed by), and a link to one that does not points
# to the project's address (project()'s HOMEPAGE_URL), with its anchor.
#
#   pair_queue_install_documents(<folder> <licence>)
#
# <folder> is the folder of documents, under the prefix; <licence> the name
# that the licence is installed by in it.

set(pair_queue_documents README.md doc/heap.md doc/heap.svg doc/queue.html)
foreach(document IN LISTS pair_queue_documents)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${document})
endforeach()

function(pair_queue_install_documents folder licence)
    set(written ${PROJECT_BINARY_DIR}/installed_documents)
    foreach(document IN LISTS pair_queue_documents)
        cmake_path(GET document PARENT_PATH at)
        # Its folder, as a normal path (./doc is doc; CMake 3.31 insists).
        set(destination "${folder}/${at}")
        cmake_path(NORMAL_PATH destination)
        string(REGEX REPLACE "(.)/$" "\\1" destination "${destination}")
        if(NOT document MATCHES "\\.md$")
            install(FILES ${PROJECT_SOURCE_DIR}/${document} DESTINATION ${destination})
            continue()
        endif()
        file(READ ${PROJECT_SOURCE_DIR}/${document} text)
        # Each link's target, in turn (a list would split at the text's ;).
        set(rest "${text}")
        while(rest MATCHES "\\]\\(([^) ]+)\\)(.*)$")
            set(target "${CMAKE_MATCH_1}")
            set(rest "${CMAKE_MATCH_2}")
            if(target MATCHES "^([a-z]+:|#)")
                continue()
            endif()
            string(REGEX MATCH "#.*$" anchor "${target}")
            string(REGEX REPLACE "#.*$" "" path "${target}")
            # The file it names, as a path from the top of the repository.
            if(at)
                set(path "${at}/${path}")
            endif()
            cmake_path(NORMAL_PATH path)
            if(path STREQUAL "LICENSE")
                set(path "${licence}")
            elseif(NOT path IN_LIST pair_queue_documents)
                string(REPLACE "](${target})" "](${PROJECT_HOMEPAGE_URL}/${path}${anchor})" text "${text}")
                continue()
            endif()
            set(path "/top/${path}")
            cmake_path(RELATIVE_PATH path BASE_DIRECTORY "/top/${at}" OUTPUT_VARIABLE relative)
            string(REPLACE "](${target})" "](${relative}${anchor})" text "${text}")
        endwhile()
        # Written again only when it changes, so that an install again finds it
        # up to date.
        file(WRITE ${written}/${document}.new "${text}")
        configure_file(${written}/${document}.new ${written}/${document} COPYONLY)
        install(FILES ${written}/${document} DESTINATION ${destination})
    endforeach()
endfunction()
