# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Draws SVG from the graph that PROGRAM writes, with dot, and gives the
# picture as a whole a title and a description for screen readers, as the
# first children of its svg element: dot writes the graph's title deeper
# down, on a group, and no description.
# Run as: cmake -DPROGRAM=<heap_picture> -DSECOND=<second> -DSVG=<heap.svg> -P heap_svg.cmake

cmake_minimum_required(VERSION 3.25)

# Graphviz is looked for as the picture is drawn, so that one installed
# after the build was configured is found too.
find_program(dot dot NO_CACHE)
if(NOT dot)
    message(FATAL_ERROR "The picture is drawn by Graphviz's dot, which is not installed (on Debian: apt-get install "
                        "graphviz)")
endif()
execute_process(COMMAND ${PROGRAM} dot ${SECOND} OUTPUT_FILE ${SVG}.gv COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${dot} -Tsvg ${SVG}.gv OUTPUT_VARIABLE svg COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${SVG}.gv)

set(title "The heap of pair_queue's priority queue after its twenty pushes, just before the copy")
set(description "A binary tree of the twenty pairs that pair_queue's std::priority_queue holds after its twenty \
pushes, just before the copy, in the run of the README's sample: the vector the queue keeps is a heap, slot 0 at the top and the children \
of slot k in slots 2k+1 and 2k+2. Each node shows its pair, its slot in the vector, and the place at which the pair \
is printed, from 1 to 20, with a star and a double border where that place is not the slot's order among the \
slots; no pair is greater than the pairs below it, and the smallest, {0,99}, is at the top. Beside the tree, a table \
lists the vector slot by slot, which is not in the order of the output.")
string(REGEX REPLACE "(<svg [^>]*>\n)" "\\1<title>${title}</title>\n<desc>${description}</desc>\n" described "${svg}")
if(described STREQUAL svg)
    message(FATAL_ERROR "dot drew no svg element to put the title and description in:\n${svg}")
endif()
file(WRITE ${SVG} "${described}")
