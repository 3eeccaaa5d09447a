# Project-wide helpers for the folders' CMakeLists.txt files.

# Warnings every target compiles with.
function(tessel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# tessel_add_library(NAME [SHARED|STATIC] SOURCES ... LIBS ...)
# A deliverable library: its folder is its public include directory.
function(tessel_add_library name)
  cmake_parse_arguments(L "SHARED;STATIC" "" "SOURCES;LIBS;PUBLIC_LIBS" ${ARGN})
  set(kind SHARED)
  if(L_STATIC)
    set(kind STATIC)
  endif()
  add_library(${name} ${kind} ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_PUBLIC_LIBS} PRIVATE ${L_LIBS})
  tessel_warnings(${name})
endfunction()

# tessel_add_test(NAME SOURCES ... LIBS ...)
# One GoogleTest program; each test case becomes one CTest test, and every
# test runs without a display.
function(tessel_add_test name)
  if(NOT TESSEL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Qt6::Core)
  tessel_warnings(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=UTC")
endfunction()
