# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Writes HEADER, which holds the page's template (TEMPLATE), its engine
# (ENGINE) and the program's source (SOURCE) as string literals, for
# heap_picture to write the page from: the page shows the program's own
# lines, as they are when it is built.
# Run as: cmake -DTEMPLATE=<queue_page.html.in> -DENGINE=<heap_engine.js> -DSOURCE=<main.cpp>
#               -DHEADER=<queue_page_parts.h> -P embed.cmake

cmake_minimum_required(VERSION 3.25)

set(parts "")
foreach(part IN ITEMS TEMPLATE ENGINE SOURCE)
    file(READ ${${part}} text)
    string(FIND "${text}" ")part\"" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "${${part}} holds )part\", which would end its literal")
    endif()
    list(APPEND parts "${part}")
    set(${part}_text "${text}")
endforeach()
file(WRITE ${HEADER}.new "// Written by doc/embed.cmake from doc/queue_page.html.in, doc/heap_engine.js and src/main.cpp.\n"
    "#pragma once\n#include <string_view>\nnamespace parts {\n"
    "constexpr std::string_view kTemplate = R\"part(${TEMPLATE_text})part\";\n"
    "constexpr std::string_view kEngine = R\"part(${ENGINE_text})part\";\n"
    "constexpr std::string_view kProgram = R\"part(${SOURCE_text})part\";\n"
    "} // namespace parts\n")
file(COPY_FILE ${HEADER}.new ${HEADER} ONLY_IF_DIFFERENT)
file(REMOVE ${HEADER}.new)
