# The fuzz targets need clang's libFuzzer, while the console builds with this
# build's compiler: with clang on the machine, fuzz/ is built as a sub-build
# and each target runs for a short time as a test, so that a regression of
# the command-node parser or the document round trip fails the tests.
find_program(QUELLIX_CLANG clang)
find_program(QUELLIX_CLANGXX clang++)
if(NOT QUELLIX_CLANG OR NOT QUELLIX_CLANGXX)
  message(STATUS "clang not found: the fuzz targets are not built")
  return()
endif()

set(QUELLIX_FUZZ_SMOKE_SECONDS 20 CACHE STRING "Seconds each fuzz target runs in the tests")
set(fuzz_dir "${CMAKE_BINARY_DIR}/fuzz")
include(ExternalProject)
ExternalProject_Add(fuzzers
  SOURCE_DIR "${CMAKE_SOURCE_DIR}/fuzz"
  BINARY_DIR "${fuzz_dir}"
  CMAKE_ARGS -DCMAKE_C_COMPILER=${QUELLIX_CLANG} -DCMAKE_CXX_COMPILER=${QUELLIX_CLANGXX}
             -DCMAKE_BUILD_TYPE=RelWithDebInfo
             -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
             -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

foreach(target nodeprep document)
  add_test(NAME fuzz_${target}_smoke
           COMMAND "${CMAKE_SOURCE_DIR}/fuzz/run.sh" "${fuzz_dir}/fuzz_${target}"
                   ${QUELLIX_FUZZ_SMOKE_SECONDS} "${fuzz_dir}/smoke_${target}")
  set_tests_properties(fuzz_${target}_smoke PROPERTIES TIMEOUT 300)
endforeach()
