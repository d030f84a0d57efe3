# The Windows build's tests run under Wine: GoogleTest from its sources, and
# every program of a test run in one Wine prefix, made once per run by the
# fixture below (a prefix costs seconds and hundreds of MB).
set(BUILD_GMOCK OFF)
set(INSTALL_GTEST OFF)
add_subdirectory(/usr/src/googletest ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(ZOMKA_WINE_DIR ${CMAKE_BINARY_DIR}/wine)
set(wine_prefix ${CMAKE_CURRENT_LIST_DIR}/wine_prefix.sh)
set(CMAKE_CROSSCOMPILING_EMULATOR ${wine_prefix} test ${ZOMKA_WINE_DIR})

add_test(NAME wine_prefix_make COMMAND ${wine_prefix} make ${ZOMKA_WINE_DIR})
add_test(NAME wine_prefix_remove COMMAND ${wine_prefix} remove ${ZOMKA_WINE_DIR})
set_tests_properties(wine_prefix_make PROPERTIES FIXTURES_SETUP wine_prefix)
set_tests_properties(wine_prefix_remove PROPERTIES FIXTURES_CLEANUP wine_prefix)

include(GoogleTest)

# Each case a test, named after the program and the case, as on Linux; the
# main gives each a private %APPDATA%, temporary and home folder. The first
# program of a run may have to make the prefix while ctest lists its tests,
# hence the long discovery timeout.
function(zomka_add_windows_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} zomka_test_main)
  gtest_discover_tests(${name} TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    NO_PRETTY_VALUES PROPERTIES FIXTURES_REQUIRED wine_prefix ${ARG_PROPERTIES})
  zomka_note_test_program(${name} ${ARG_PROPERTIES})
endfunction()

# A test of the core, run on Linux and here.
function(zomka_add_core_test name)
  zomka_add_windows_test(${name} ${ARGN})
endfunction()
