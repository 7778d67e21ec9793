# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Writes PAGE, the page that plays the README's run, of SECOND, move by
# move, as PROGRAM (heap_picture page SECOND --readme) writes it.
# Run as: cmake -DPROGRAM=<heap_picture> -DSECOND=<second> -DPAGE=<queue.html> -P queue_page.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${PROGRAM} page ${SECOND} --readme OUTPUT_FILE ${PAGE}.new COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${PAGE}.new ${PAGE})
