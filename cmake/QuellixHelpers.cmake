# quellix_subsystem(<name> SOURCES ... DEPENDS ...)
# One static library per subsystem folder, includable as <folder>/<file>.h.
function(quellix_subsystem name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# quellix_shared_plugin(<target> <file base name> SOURCES ...)
# A run-time loaded library written into the application directory with
# exactly the file name <base>.so (no "lib" prefix), only its entry points
# exported.
function(quellix_shared_plugin target base)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE commnode_api)
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME "${base}" SUFFIX ".so" AUTOMOC OFF
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY "${QUELLIX_APP_DIR}")
endfunction()

# quellix_test(<name> SOURCES ... DEPENDS ...)
# A QtTest program run by CTest; QUELLIX_TEST_MAIN puts it on the offscreen
# platform.
function(quellix_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE test_support Qt6::Test ${ARG_DEPENDS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()
