# Helpers shared by every folder's CMakeLists.txt.
include_guard(GLOBAL)

# Keeps the names of the Orvessa targets that exist; a folder not yet written is skipped
# with a warning, so a partial tree still configures.
function(orvessa_existing_deps out)
  set(result)
  foreach(dep IN LISTS ARGN)
    if(TARGET ${dep} OR NOT dep MATCHES "^orv_")
      list(APPEND result ${dep})
    else()
      message(WARNING "${CMAKE_CURRENT_SOURCE_DIR}: dependency ${dep} does not exist yet")
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# orvessa_library(<target> [DEPS <targets...>] [SYSTEM_DEPS <libs...>])
# A static library of every *.cpp below the calling folder.
function(orvessa_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM_DEPS" ${ARGN})
  orvessa_existing_deps(ARG_DEPS ${ARG_DEPS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${ORVESSA_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${ORVESSA_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
  endif()
endfunction()

# orvessa_test(<exe> LABEL <label> [DEPS <targets...>])
# One GoogleTest executable of the *.cpp in the calling folder, registered with CTest.
function(orvessa_test exe)
  cmake_parse_arguments(ARG "" "LABEL" "DEPS" ${ARGN})
  orvessa_existing_deps(ARG_DEPS ${ARG_DEPS})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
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
  if(NOT TARGET ${exe})
    return()
  endif()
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
