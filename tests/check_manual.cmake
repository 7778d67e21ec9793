# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks a manual page: groff reads it without a single warning; as man(1)
# shows it on an 80-column terminal, with lines 78 columns long, no line is
# wider than the terminal and no word is broken across two lines; whatis(1)
# shows its NAME line whole; and its sections come in the order of
# man-pages(7).
# Run as: cmake -DGROFF=<groff> -DPAGE=<page.1> -P check_manual.cmake

cmake_minimum_required(VERSION 3.25)

# The tools' output is read in the C locale, whatever the user's.
set(ENV{LC_ALL} C)

execute_process(COMMAND ${GROFF} -man -ww -z ${PAGE} RESULT_VARIABLE failed ERROR_VARIABLE warnings)
if(failed OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "${PAGE}: groff -man -ww warns:\n${warnings}")
endif()

execute_process(COMMAND ${GROFF} -man -Tascii -rLL=78n -P-cbou ${PAGE}
    RESULT_VARIABLE failed OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
if(failed OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "${PAGE}: groff cannot render it:\n${warnings}")
endif()
string(REPEAT "[^\n]" 81 too_wide)
if(text MATCHES "${too_wide}[^\n]*")
    message(FATAL_ERROR "${PAGE}: a line is wider than 80 columns:\n${CMAKE_MATCH_0}")
endif()
if(text MATCHES "[^\n]*[A-Za-z]-\n[^\n]*")
    message(FATAL_ERROR "${PAGE}: a word is broken across lines:\n${CMAKE_MATCH_0}")
endif()

# whatis shows "name (1)", padded to 20 columns, " - " and the description,
# cut at 80 columns.
file(READ ${PAGE} source)
if(NOT source MATCHES "\n\\.SH NAME\n([^\n]*) \\\\- ([^\n]*)\n")
    message(FATAL_ERROR "${PAGE}: no NAME line of the form \"name \\- description\"")
endif()
set(name "${CMAKE_MATCH_1} (1)")
string(LENGTH "${name}" name_width)
string(LENGTH "${CMAKE_MATCH_2}" description_width)
if(name_width LESS 20)
    set(name_width 20)
endif()
math(EXPR whatis_width "${name_width} + 3 + ${description_width}")
if(whatis_width GREATER 80)
    message(FATAL_ERROR "${PAGE}: whatis would cut the NAME line, ${whatis_width} columns wide")
endif()

string(REGEX MATCHALL "\n\\.SH [^\n]*" headings "${source}")
string(REPLACE "\n.SH " "" headings "${headings}")
string(REPLACE "\"" "" headings "${headings}")
set(order "NAME;SYNOPSIS;DESCRIPTION;EXIT STATUS;NOTES;EXAMPLES;COPYRIGHT;SEE ALSO")
if(NOT headings STREQUAL order)
    message(FATAL_ERROR "${PAGE}: its sections are ${headings}, not ${order}")
endif()

message(STATUS "${PAGE}: no warning from groff; every line fits in 80 columns, no word is broken; "
               "whatis shows its NAME line whole; its sections are in order")
