# Helpers shared by every folder: one static library per source folder, one
# GoogleTest executable per test folder.

function(oz_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Winvalid-pch)
  # g++ 12 reports -Wrestrict, -Wdangling-pointer and -Wfree-nonheap-object
  # falsely at -O2 (inlined std::string code; aliasing checks against local
  # buffers; a virtual deleting destructor reached through a second base).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-dangling-pointer -Wno-free-nonheap-object)
  endif()
endfunction()

# Name of the library of the calling folder: engine/core -> oz_engine_core.
function(oz_folder_target out)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name "${rel}")
  set(${out} "oz_${name}" PARENT_SCOPE)
endfunction()

# The link items for project libraries. A library whose objects register
# themselves at start-up (nothing else refers to them) goes whole into every
# program; any other brings only the objects the program uses.
function(oz_link_items out)
  set(items)
  foreach(lib IN LISTS ARGN)
    set(whole FALSE)
    if(TARGET ${lib})
      get_target_property(whole ${lib} OZ_SELF_REGISTERING)
    endif()
    if(whole)
      list(APPEND items "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    else()
      list(APPEND items ${lib})
    endif()
  endforeach()
  set(${out} ${items} PARENT_SCOPE)
endfunction()

# The precompiled standard headers every library reuses: one object library
# compiles them once (all libraries share its compile options, which a reused
# precompiled header needs; -Winvalid-pch reports a mismatch). SDL2 asks for
# _REENTRANT and most libraries inherit it from the platform layer: every
# library defines it, so that one header fits all. Only the sanitizer build,
# the one the tests pay for: at -O2 and above g++ 12 forgets that code from a
# precompiled standard header is system code and reports false overflows in
# inlined std::string code.
function(oz_precompiled_headers target)
  if(NOT OZ_SANITIZE)
    return()
  endif()
  if(NOT TARGET oz_precompiled)
    add_library(oz_precompiled OBJECT ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    target_compile_definitions(oz_precompiled PRIVATE _REENTRANT)
    target_precompile_headers(oz_precompiled PRIVATE ${PROJECT_SOURCE_DIR}/cmake/OzPrecompiled.h)
    oz_warnings(oz_precompiled)
  endif()
  target_compile_definitions(${target} PRIVATE _REENTRANT)
  target_precompile_headers(${target} REUSE_FROM oz_precompiled)
endfunction()

# oz_library([SELF_REGISTERING] [DEPS libraries...] [SUBDIRS folders...]): the
# folder's sources (and those of the SUBDIRS) become one static library. DEPS
# names every library its sources use; scripts/check_layering.py holds the
# includes to them and to the layer order.
function(oz_library)
  cmake_parse_arguments(ARG "SELF_REGISTERING" "" "DEPS;SUBDIRS" ${ARGN})
  oz_folder_target(target)
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  foreach(sub IN LISTS ARG_SUBDIRS)
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.c)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${sources})
  if(ARG_SELF_REGISTERING)
    set_target_properties(${target} PROPERTIES OZ_SELF_REGISTERING TRUE)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  oz_link_items(deps ${ARG_DEPS})
  target_link_libraries(${target} PUBLIC Threads::Threads ${deps})
  oz_warnings(${target})
  oz_precompiled_headers(${target})
endfunction()

# oz_link_libraries(target libraries...): a program links the libraries it
# uses; what they declare comes with them.
function(oz_link_libraries target)
  oz_link_items(items ${ARGN})
  target_link_libraries(${target} PRIVATE ${items})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# oz_link_folder(target base [libraries...]): a test, benchmark or fuzz program
# of the folder base/X links the library of X (when there is one), the data
# writers of tools/ and the libraries named.
function(oz_link_folder target base)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/${base} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name "${rel}")
  set(libs)
  if(TARGET oz_${name})
    list(APPEND libs oz_${name})
  endif()
  oz_link_libraries(${target} ${libs} oz_tools ${ARGN})
endfunction()

# Test sources: no optimisation and no UndefinedBehaviorSanitizer of their own
# (the libraries under test keep both; the tests' own code costs twice the
# compile time with them and gains little). AddressSanitizer stays.
# GCC's -fpch-preprocess lets ccache hash the precompiled header the test
# sources start with (see tests/CMakeLists.txt) instead of refusing to cache.
function(oz_test_flags target)
  target_compile_options(${target} PRIVATE -O0)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
  if(OZ_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined,float-cast-overflow)
  endif()
endfunction()

# oz_test([SHARDS n] [DEPS targets...]): the folder's *.cpp become one
# GoogleTest executable. CTest runs it whole, or in n shards that run side by
# side (GoogleTest's sharding variables): one process per shard, never one per
# test case, so a test costs only its own running time. Test sources are built
# without optimisation (they run little code; the libraries keep theirs), and
# paths reach them through the environment, so an object does not depend on
# the folder the checkout is in.
function(oz_test)
  cmake_parse_arguments(ARG "" "SHARDS" "DEPS" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name "${rel}")
  set(target "test_${name}")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  oz_link_folder(${target} tests ${ARG_DEPS})
  target_link_libraries(${target} PRIVATE oz_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  oz_test_flags(${target})
  oz_warnings(${target})
  if(NOT CMAKE_DISABLE_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} REUSE_FROM oz_test_support)
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  string(REPLACE "/" "." test_name "${rel}")
  set(environment ${OZ_TEST_ENVIRONMENT} "OZ_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "OZ_BINARY_DIR=${PROJECT_BINARY_DIR}")
  oz_add_test_runs(${test_name} ${target} ${ARG_SHARDS} "${environment}" "")
  # A second pass without AddressSanitizer's quarantine: freed memory is
  # handed out again at once, as a release build's allocator does, so a test
  # that takes a new object at a dead one's address for the old one fails here
  # (the quarantine hides that in the first pass). Each run waits for the
  # first pass's run of the same tests, whose scratch folders it shares.
  if(OZ_SANITIZE)
    string(REPLACE "ASAN_OPTIONS=" "ASAN_OPTIONS=quarantine_size_mb=0:thread_local_quarantine_size_kb=0:"
           reuse "${environment}")
    oz_add_test_runs(${test_name}.reuse ${target} ${ARG_SHARDS} "${reuse}" ${test_name})
  endif()
endfunction()

# The CTest runs of a test executable: `name` whole, or name.0 to name.n-1 in
# shards; each run after the run of the same shard named `after`, if given.
function(oz_add_test_runs name target shards environment after)
  if(shards EQUAL 1)
    add_test(NAME ${name} COMMAND ${target} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
    if(after)
      set_tests_properties(${name} PROPERTIES DEPENDS ${after})
    endif()
    return()
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    add_test(NAME ${name}.${index} COMMAND ${target} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name}.${index} PROPERTIES TIMEOUT 600 ENVIRONMENT
      "${environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    if(after)
      set_tests_properties(${name}.${index} PROPERTIES DEPENDS ${after}.${index})
    endif()
  endforeach()
endfunction()

# oz_bench([DEPS libraries...]): the folder's *.cpp become one Google Benchmark
# executable (built, not run by the tests).
function(oz_bench)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/bench ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name "${rel}")
  set(target "bench_${name}")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  oz_link_folder(${target} bench ${ARG_DEPS})
  target_link_libraries(${target} PRIVATE benchmark::benchmark benchmark::benchmark_main)
  oz_warnings(${target})
endfunction()
