# Helpers shared by every folder's CMakeLists.txt.
include_guard(GLOBAL)

# Stops the configure step when an Orvessa target named as a dependency does not exist.
function(orvessa_require_deps)
  foreach(dep IN LISTS ARGN)
    if(dep MATCHES "^orv_" AND NOT TARGET ${dep})
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}: dependency ${dep} does not exist")
    endif()
  endforeach()
endfunction()

# orvessa_library(<target> [DEPS <targets...>] [SYSTEM_DEPS <libs...>])
# A static library of every *.cpp below the calling folder.
function(orvessa_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM_DEPS" ${ARGN})
  orvessa_require_deps(${ARG_DEPS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${ORVESSA_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
endfunction()

# orvessa_test(<exe> LABEL <label> [DEPS <targets...>])
# One GoogleTest executable of the *.cpp in the calling folder, registered with CTest.
function(orvessa_test exe)
  cmake_parse_arguments(ARG "" "LABEL" "DEPS" ${ARGN})
  orvessa_require_deps(${ARG_DEPS})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${exe} PRIVATE ${ORVESSA_SOURCE_DIR})
  gtest_discover_tests(${exe}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${ARG_LABEL}
    DISCOVERY_TIMEOUT 60)
endfunction()

# orvessa_gui_test(<exe> [DEPS <targets...>])
# A GoogleTest executable of real windows (label gui, run under xvfb-run -a) in a folder below
# tests/gui: the shared start-up of tests/gui/GuiTestSupport.cpp, its wait for a display that
# is slow to accept, and one test at a time, as the windows share one display.
function(orvessa_gui_test exe)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  orvessa_test(${exe} LABEL gui DEPS ${ARG_DEPS})
  target_sources(${exe} PRIVATE ${ORVESSA_SOURCE_DIR}/tests/gui/GuiTestSupport.cpp)
  find_package(X11 QUIET)
  if(X11_FOUND)
    target_compile_definitions(${exe} PRIVATE ORVESSA_HAVE_X11=1)
    target_include_directories(${exe} SYSTEM PRIVATE ${X11_INCLUDE_DIR})
    target_link_libraries(${exe} PRIVATE ${X11_LIBRARIES})
  endif()
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${exe}_serial.cmake
    "if(DEFINED ${exe}_TESTS)\n  set_tests_properties(\${${exe}_TESTS} PROPERTIES RUN_SERIAL TRUE)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${exe}_serial.cmake)
endfunction()
