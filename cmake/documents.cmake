# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# The documents that go where the program goes: the README, the heap's page
# (doc/heap.md), its picture and the page that plays the run, side by side
# in the install's folder of documents (a doc/ in it would be a doc/doc/).
# Each Markdown document is installed with its links made to work where it
# lands: a link to a file that goes with it names it there (the licence by
# the name it is installed by), and one to a file that does not becomes
# plain words that name it as a file of the source, which a reader of the
# installed document has no link to follow to.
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
        if(NOT document MATCHES "\\.md$")
            install(FILES ${PROJECT_SOURCE_DIR}/${document} DESTINATION ${folder})
            continue()
        endif()
        cmake_path(GET document PARENT_PATH at)
        cmake_path(GET document FILENAME name)
        file(READ ${PROJECT_SOURCE_DIR}/${document} text)
        # Each link's words and target, in turn (a list would split at the
        # text's ;).
        set(rest "${text}")
        while(rest MATCHES "\\[([^]]*)\\]\\(([^) ]+)\\)(.*)$")
            set(words "${CMAKE_MATCH_1}")
            set(target "${CMAKE_MATCH_2}")
            set(rest "${CMAKE_MATCH_3}")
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
                set(there "${licence}")
            elseif(path IN_LIST pair_queue_documents)
                cmake_path(GET path FILENAME there)
            else()
                string(REPLACE "[${words}](${target})" "${words} (${path} in the source)" text "${text}")
                continue()
            endif()
            string(REPLACE "](${target})" "](${there}${anchor})" text "${text}")
        endwhile()
        # Written again only when it changes, so that an install again finds it
        # up to date.
        file(WRITE ${written}/${name}.new "${text}")
        configure_file(${written}/${name}.new ${written}/${name} COPYONLY)
        install(FILES ${written}/${name} DESTINATION ${folder})
    endforeach()
endfunction()
