# Run as a script by the module_boundaries test: fails, naming each file and header, when a file under
# SOURCE_DIR includes a header of another module that the module has not declared public (tw_public_headers),
# or when a module declares a public header that does not exist.
cmake_minimum_required(VERSION 3.25)
include(${DECLARED})

set(problems "")
foreach(module IN LISTS TW_MODULES)
    foreach(header IN LISTS TW_PUBLIC_HEADERS_${module})
        if(NOT EXISTS ${SOURCE_DIR}/${module}/${header})
            string(APPEND problems "  ${module} declares ${header} public, but src/${module}/${header} does not exist\n")
        endif()
    endforeach()
endforeach()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" own ${source})
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^#include \"[a-z_]+/")
    foreach(line IN LISTS includes)
        string(REGEX MATCH "^#include \"([a-z_]+)/([^\"]+)\"" matched "${line}")
        set(module ${CMAKE_MATCH_1})
        set(header ${CMAKE_MATCH_2})
        if(module STREQUAL own OR NOT module IN_LIST TW_MODULES)
            continue()
        endif()
        if(NOT header IN_LIST TW_PUBLIC_HEADERS_${module})
            string(APPEND problems
                   "  src/${source} includes ${module}/${header}, which ${module} keeps to itself "
                   "(its public headers are listed in src/${module}/CMakeLists.txt)\n")
        endif()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "Modules reach into one another's internals:\n${problems}")
endif()
