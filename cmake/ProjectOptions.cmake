# Compiler settings shared by every target of the project: warnings, determinism and sanitizers.
add_library(tw_options INTERFACE)
target_compile_options(tw_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
                                            -ffp-contract=off)
# GCC 12 reports std::string concatenation inside libstdc++ as overlapping memcpy (a known false positive).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(tw_options INTERFACE -Wno-restrict)
endif()
if(TW_WERROR)
    target_compile_options(tw_options INTERFACE -Werror)
endif()
if(TW_FUZZ)
    # Coverage instrumentation everywhere, so the fuzzer sees into the libraries it drives.
    target_compile_options(tw_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(TW_SANITIZE)
    target_compile_options(tw_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
    target_link_options(tw_options INTERFACE -fsanitize=address,undefined)
endif()

# tw_add_test(NAME SOURCES ... LIBS ... [LABEL unit|integration]): one GoogleTest executable registered with
# ctest. "unit" tests also run in the sanitizer build; "integration" tests drive the built binary (TW_BINARY).
function(tw_add_test name)
    cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_LABEL)
        set(ARG_LABEL unit)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE tw_options GTest::gtest_main ${ARG_LIBS})
    # Each property takes one value here (a list would be split into separate arguments), so the second
    # variable comes through ENVIRONMENT_MODIFICATION.
    gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS ${ARG_LABEL}
                                    ENVIRONMENT "TW_BINARY=$<TARGET_FILE:tibbitwendle>"
                                    ENVIRONMENT_MODIFICATION "TW_SOURCE_DIR=set:${PROJECT_SOURCE_DIR}")
endfunction()
