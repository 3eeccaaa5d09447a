# Project-wide helpers for the folders' CMakeLists.txt files.

# Warnings every target compiles with.
function(tessel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# Precompiled headers: one for the libraries and the program, one for the
# test programs, each compiled once and reused by every target of its kind.
# Reuse needs the same compile options, so the hosts are built like their
# users (position-independent objects; the test host is a program). Set
# TESSEL_PCH=OFF to build without them (the fuzz build does: its sanitizer
# flags differ per target).
option(TESSEL_PCH "Reuse precompiled Qt and standard headers" ON)
set(TESSEL_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/pch)
if(TESSEL_PCH)
  add_library(tessel_pch OBJECT ${TESSEL_PCH_DIR}/PchHost.cpp)
  target_link_libraries(tessel_pch PRIVATE Qt6::Widgets)
  target_precompile_headers(tessel_pch PRIVATE ${TESSEL_PCH_DIR}/TesselPch.h)
  set_target_properties(tessel_pch PROPERTIES AUTOMOC OFF)
  target_compile_options(tessel_pch PRIVATE -Wall -Wextra -Wno-unused-parameter)
endif()

# The test programs' own code compiles without optimisation: what they test
# is the libraries' code, built optimised, and the tests' own code runs once
# per case, while optimising it nearly doubled the time the test programs
# took to compile. The test precompiled header is built the same way, since
# a header precompiled at another level is not reused.
set(TESSEL_TEST_COMPILE_OPTIONS -O0)

function(tessel_use_pch target kind)
  if(NOT TESSEL_PCH)
    return()
  endif()
  if(kind STREQUAL "TEST")
    if(NOT TARGET tessel_test_pch)
      add_executable(tessel_test_pch ${TESSEL_PCH_DIR}/PchTestHost.cpp)
      target_link_libraries(tessel_test_pch PRIVATE GTest::gtest Qt6::Widgets)
      target_precompile_headers(tessel_test_pch PRIVATE ${TESSEL_PCH_DIR}/TesselTestPch.h)
      set_target_properties(tessel_test_pch PROPERTIES AUTOMOC OFF)
      target_compile_options(tessel_test_pch PRIVATE -Wall -Wextra -Wno-unused-parameter ${TESSEL_TEST_COMPILE_OPTIONS})
    endif()
    target_precompile_headers(${target} REUSE_FROM tessel_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM tessel_pch)
  endif()
endfunction()

# tessel_add_library(NAME STATIC SOURCES ... LIBS ...)
# A deliverable library: its folder is its public include directory. The
# deliverables are static: the program and each test link the code they use
# into themselves, so a start does not load and relocate a shared object per
# library (the dynamic linker's symbol lookups were a fifth of a cold start).
# The library's built-in resources (.qrc) are compiled apart and their
# objects handed on to every program that links the library, however
# indirectly: from an archive the linker takes only objects something
# refers to, and nothing refers to a resource's registration.
function(tessel_add_library name)
  cmake_parse_arguments(L "STATIC" "" "SOURCES;LIBS;PUBLIC_LIBS" ${ARGN})
  set(sources ${L_SOURCES})
  set(resources ${L_SOURCES})
  list(FILTER sources EXCLUDE REGEX "\\.qrc$")
  list(FILTER resources INCLUDE REGEX "\\.qrc$")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_PUBLIC_LIBS} PRIVATE ${L_LIBS})
  tessel_warnings(${name})
  tessel_use_pch(${name} LIBRARY)
  if(resources)
    add_library(${name}_resources OBJECT ${resources})
    set_target_properties(${name}_resources PROPERTIES AUTORCC ON AUTOMOC OFF)
    target_link_libraries(${name}_resources PRIVATE Qt6::Core)
    target_link_libraries(${name} INTERFACE $<TARGET_OBJECTS:${name}_resources>)
  endif()
endfunction()

# The program of a test target: its sources, the libraries it tests, and
# the small helpers every test program may use (dates, printers for Qt
# types, the desktop checks) from shared/tests.
function(tessel_test_program name sources libs)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${libs} GTest::gtest GTest::gtest_main Qt6::Widgets)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/shared/tests)
  tessel_warnings(${name})
  target_compile_options(${name} PRIVATE ${TESSEL_TEST_COMPILE_OPTIONS})
  tessel_use_pch(${name} TEST)
endfunction()

# tessel_add_test(NAME SOURCES ... LIBS ...)
# One GoogleTest program; each test case becomes one CTest test, and every
# test runs without a display.
function(tessel_add_test name)
  if(NOT TESSEL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  tessel_test_program(${name} "${T_SOURCES}" "${T_LIBS}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=UTC")
endfunction()

# tessel_add_desktop_test(NAME SOURCES ... LIBS ... [SIZE WxH])
# A GoogleTest program whose cases each run on an X server of their own with
# a window manager (cmake/run-on-desktop.sh), for what only a real desktop
# shows: stacking, focus, frames, drop lists, pixels on the screen. SIZE is
# the screen (default 1920x1080).
function(tessel_add_desktop_test name)
  if(NOT TESSEL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "SIZE" "SOURCES;LIBS" ${ARGN})
  if(NOT T_SIZE)
    set(T_SIZE 1920x1080)
  endif()
  tessel_test_program(${name} "${T_SOURCES}" "${T_LIBS}")
  set_target_properties(${name} PROPERTIES
    CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/run-on-desktop.sh)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TESSEL_DESKTOP_SIZE=${T_SIZE};TZ=UTC" LABELS desktop)
endfunction()
