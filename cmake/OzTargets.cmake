# Helpers shared by every folder: one static library per source folder, one
# GoogleTest executable per test folder.

define_property(GLOBAL PROPERTY OZ_LIBRARIES BRIEF_DOCS "project libraries" FULL_DOCS "project libraries")

function(oz_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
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

# oz_library([DEPS targets...]): the folder's sources become one static library.
function(oz_library)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  oz_folder_target(target)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC Threads::Threads ${ARG_DEPS})
  oz_warnings(${target})
  set_property(GLOBAL APPEND PROPERTY OZ_LIBRARIES ${target})
endfunction()

function(oz_link_everything target)
  get_property(libs GLOBAL PROPERTY OZ_LIBRARIES)
  foreach(lib IN LISTS libs)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    # Keep the libraries' own external dependencies on the link line.
    target_link_libraries(${target} PRIVATE $<TARGET_PROPERTY:${lib},INTERFACE_LINK_LIBRARIES>)
  endforeach()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# Test sources: no optimisation and no UndefinedBehaviorSanitizer of their own
# (the libraries under test keep both; the tests' own code costs twice the
# compile time with them and gains little). AddressSanitizer stays.
function(oz_test_flags target)
  target_compile_options(${target} PRIVATE -O0)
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
  oz_link_everything(${target})
  target_link_libraries(${target} PRIVATE oz_test_support GTest::gtest GTest::gmock GTest::gtest_main ${ARG_DEPS})
  oz_test_flags(${target})
  oz_warnings(${target})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  string(REPLACE "/" "." test_name "${rel}")
  set(environment ${OZ_TEST_ENVIRONMENT} "OZ_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "OZ_BINARY_DIR=${PROJECT_BINARY_DIR}")
  if(ARG_SHARDS EQUAL 1)
    add_test(NAME ${test_name} COMMAND ${target} --gtest_brief=1
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${test_name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
  else()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(index RANGE ${last})
      add_test(NAME ${test_name}.${index} COMMAND ${target} --gtest_brief=1
               WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
      set_tests_properties(${test_name}.${index} PROPERTIES TIMEOUT 600 ENVIRONMENT
        "${environment};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
  endif()
endfunction()

# oz_bench(): the folder's *.cpp become one Google Benchmark executable (built,
# not run by the tests).
function(oz_bench)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/bench ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name "${rel}")
  set(target "bench_${name}")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  oz_link_everything(${target})
  target_link_libraries(${target} PRIVATE benchmark::benchmark benchmark::benchmark_main)
  oz_warnings(${target})
endfunction()

# oz_fuzz(name source.cpp): one libFuzzer target.
function(oz_fuzz name source)
  add_executable(fuzz_${name} ${source})
  oz_link_everything(fuzz_${name})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endfunction()
