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

# oz_test(): the folder's *.cpp become one GoogleTest executable.
function(oz_test)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name "${rel}")
  set(target "test_${name}")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  oz_link_everything(${target})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main ${ARG_DEPS})
  target_compile_definitions(${target} PRIVATE
    OZ_SOURCE_DIR="${PROJECT_SOURCE_DIR}" OZ_BINARY_DIR="${PROJECT_BINARY_DIR}")
  oz_warnings(${target})
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "${OZ_TEST_ENVIRONMENT}" TIMEOUT 300)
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
