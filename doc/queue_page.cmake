# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Writes PAGE, the page that plays the README's run step by step, from
# TEMPLATE and the steps that PROGRAM (heap_picture steps) reads off the
# real queue, one JSON object a line: they become the page's JSON array.
# Run as: cmake -DPROGRAM=<heap_picture> -DSECOND=<second> -DTEMPLATE=<queue_page.html.in> -DPAGE=<queue.html> -P queue_page.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${PROGRAM} steps ${SECOND} OUTPUT_VARIABLE lines COMMAND_ERROR_IS_FATAL ANY)
string(STRIP "${lines}" lines)
string(REPLACE "\n" ",\n" STEPS "${lines}")
set(STEPS "[\n${STEPS}\n]")
configure_file(${TEMPLATE} ${PAGE} @ONLY)
