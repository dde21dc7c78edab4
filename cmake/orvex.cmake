# Shared helpers for the per-folder build files.

# orvex_library(NAME [DIRS subdir...] [EXCLUDE file.cpp...] [LINK libs...])
# A static library of every .cpp in the calling folder (and the named subfolders).
function(orvex_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(d ${ARG_DIRS})
    file(GLOB more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND sources ${more})
  endforeach()
  foreach(x ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${x})
  endforeach()
  if(NOT sources)
    # Header-only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    if(ARG_LINK)
      target_link_libraries(${name} INTERFACE ${ARG_LINK})
    endif()
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_LINK)
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
  endif()
endfunction()

# orvex_test(NAME [DIRS subdir...] [LINK libs...] [SERIAL])
# A GoogleTest executable of every .cpp in the calling folder (and the named subfolders); each test
# case becomes a ctest test.
# SERIAL runs its cases alone: for tests that drive a real window with timed input and would miss
# events while every core is busy with other tests.
function(orvex_test name)
  cmake_parse_arguments(ARG "SERIAL" "" "DIRS;LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(d ${ARG_DIRS})
    file(GLOB more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND sources ${more})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gmock GTest::gtest_main)
  set(serial FALSE)
  if(ARG_SERIAL)
    set(serial TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 300 RUN_SERIAL ${serial})
  # Tests of translated code (every executable linking the guest test kit) are registered a
  # second time, named ".storm", in the kit's storm mode (TAVUN_GEN_STORM=1).
  if("gen_test_kit" IN_LIST ARG_LINK)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_SUFFIX .storm
                         PROPERTIES TIMEOUT 300 RUN_SERIAL ${serial}
                                    ENVIRONMENT TAVUN_GEN_STORM=1)
  endif()
endfunction()

# orvex_find_fuzz_compiler()
# Sets ORVEX_FUZZ_CXX to a clang++ that can link libFuzzer targets here (empty when there is none)
# and ORVEX_FUZZ_FLAGS to the flags every fuzz target is compiled with. Fuzz targets are built
# with clang++ by custom commands; the rest of the tree stays on the main compiler.
function(orvex_find_fuzz_compiler)
  if(NOT DEFINED ORVEX_FUZZ_CXX_CHECKED)
    find_program(ORVEX_CLANGXX_PROGRAM NAMES clang++ clang++-14)
    set(usable "")
    if(ORVEX_CLANGXX_PROGRAM)
      set(probe ${CMAKE_BINARY_DIR}/fuzz_probe.cpp)
      file(WRITE ${probe} "#include <cstdint>\n#include <cstddef>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
      execute_process(COMMAND ${ORVEX_CLANGXX_PROGRAM} -fsanitize=fuzzer ${probe} -o ${CMAKE_BINARY_DIR}/fuzz_probe
                      RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
      if(probe_result EQUAL 0)
        set(usable ${ORVEX_CLANGXX_PROGRAM})
      else()
        message(STATUS "fuzzers: clang++ cannot link -fsanitize=fuzzer, skipped")
      endif()
    else()
      message(STATUS "fuzzers: no clang++, skipped")
    endif()
    set(ORVEX_FUZZ_CXX_CHECKED TRUE CACHE INTERNAL "")
    set(ORVEX_FUZZ_CXX "${usable}" CACHE INTERNAL "")
  endif()
  set(ORVEX_FUZZ_CXX "${ORVEX_FUZZ_CXX}" PARENT_SCOPE)
  set(ORVEX_FUZZ_FLAGS -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
      -I${PROJECT_SOURCE_DIR} PARENT_SCOPE)
endfunction()
