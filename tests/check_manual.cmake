# Checks a manual page: groff reads it without a single warning, and as
# man(1) shows it on an 80-column terminal, with lines 78 columns long, no
# line is wider than the terminal.
# Run as: cmake -DGROFF=<groff> -DPAGE=<page.1> -P check_manual.cmake

cmake_minimum_required(VERSION 3.25)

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
message(STATUS "${PAGE}: no warning from groff; every line fits in 80 columns")
