# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Writes HEADER, which holds the page's parts as string literals, for
# heap_picture to write the page from: its markup (MARKUP), its style
# (STYLE), its script's parts in the order they run (SCRIPTS, a list), the
# engine (ENGINE) and the program's source (SOURCE), so that the page
# shows the program's own lines, as they are when it is built. Each part
# of the style and the script begins with a comment of its own, up to its
# first empty line, which the page leaves out.
# Run as: cmake -DMARKUP=<queue.html.in> -DSTYLE=<style.css> "-DSCRIPTS=<a.js;b.js;...>"
#               -DENGINE=<heap_engine.js> -DSOURCE=<main.cpp> -DHEADER=<queue_page_parts.h> -P embed.cmake

cmake_minimum_required(VERSION 3.25)

# The literal of the file $1, without its opening comment where $2 says so.
function(literal file strip out)
    file(READ ${file} text)
    string(FIND "${text}" ")part\"" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "${file} holds )part\", which would end its literal")
    endif()
    if(strip)
        string(FIND "${text}" "\n\n" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${file} has no opening comment ended by an empty line")
        endif()
        math(EXPR at "${at} + 2")
        string(SUBSTRING "${text}" ${at} -1 text)
    endif()
    set(${out} "R\"part(${text})part\"" PARENT_SCOPE)
endfunction()

literal(${MARKUP} NO markup)
literal(${STYLE} YES style)
literal(${ENGINE} NO engine)
literal(${SOURCE} NO program)
set(scripts "")
list(LENGTH SCRIPTS count)
foreach(script IN LISTS SCRIPTS)
    literal(${script} YES part)
    string(APPEND scripts "    ${part},\n")
endforeach()
file(WRITE ${HEADER}.new "// Written by doc/embed.cmake from the page's parts, doc/heap_engine.js and src/main.cpp.\n"
    "#pragma once\n#include <array>\n#include <string_view>\nnamespace parts {\n"
    "constexpr std::string_view kMarkup = ${markup};\n"
    "constexpr std::string_view kStyle = ${style};\n"
    "constexpr std::array<std::string_view, ${count}> kScripts{\n${scripts}};\n"
    "constexpr std::string_view kEngine = ${engine};\n"
    "constexpr std::string_view kProgram = ${program};\n"
    "} // namespace parts\n")
file(COPY_FILE ${HEADER}.new ${HEADER} ONLY_IF_DIFFERENT)
file(REMOVE ${HEADER}.new)
