# Each module of src/ (a folder directly under it) names the headers other modules may include: its public
# face. Everything else in the folder is the module's own. The `module_boundaries` test fails when a file of
# one module includes a header another module keeps to itself, so internals cannot leak by accident: to use
# one from outside, make it public here first, where the module's owner sees the change.

# Declares headers of `module` (paths relative to src/<module>/) as public.
function(tw_public_headers module)
    set_property(GLOBAL APPEND PROPERTY TW_MODULES ${module})
    set_property(GLOBAL APPEND PROPERTY TW_PUBLIC_HEADERS_${module} ${ARGN})
endfunction()

# Writes what the modules declared and adds the test that checks every include of src/ against it.
function(tw_add_module_boundaries_test)
    get_property(modules GLOBAL PROPERTY TW_MODULES)
    list(REMOVE_DUPLICATES modules)
    set(content "set(TW_MODULES ${modules})\n")
    foreach(module IN LISTS modules)
        get_property(headers GLOBAL PROPERTY TW_PUBLIC_HEADERS_${module})
        string(APPEND content "set(TW_PUBLIC_HEADERS_${module} ${headers})\n")
    endforeach()
    set(declared ${CMAKE_BINARY_DIR}/module_public_headers.cmake)
    file(WRITE ${declared} "${content}")
    add_test(NAME module_boundaries
             COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src -DDECLARED=${declared}
                     -P ${PROJECT_SOURCE_DIR}/cmake/CheckModuleBoundaries.cmake)
    set_tests_properties(module_boundaries PROPERTIES LABELS unit)
endfunction()
