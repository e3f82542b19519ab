# korvexs_library(name "dir;dir..." PUBLIC deps...): a static library of every .cpp under the dirs.
set(KORVEXS_PCH <QtCore> <QtGui> <QtWidgets> <vector> <string> <memory> <functional>)

function(korvexs_library name dirs)
  set(sources)
  foreach(d IN LISTS dirs)
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp ${CMAKE_SOURCE_DIR}/${d}/*.h)
    list(APPEND sources ${s})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    file(WRITE ${CMAKE_BINARY_DIR}/${name}_empty.cpp "")
    set(sources ${CMAKE_BINARY_DIR}/${name}_empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} ${ARGN})
  target_precompile_headers(${name} PRIVATE ${KORVEXS_PCH})
endfunction()

# korvexs_test(name dir [OWN_PCH] libs...): one test program per folder, each case its own ctest test.
# The programs share the first one's precompiled header (one ~330 MB file instead of one per folder); a
# program with compile definitions of its own asks for OWN_PCH, since a header built under other
# definitions would be refused.
function(korvexs_test name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "OWN_PCH" "" "")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE korvexs_testharness ${arg_UNPARSED_ARGUMENTS})
  get_property(pch_owner GLOBAL PROPERTY KORVEXS_TEST_PCH_OWNER)
  if(arg_OWN_PCH OR NOT pch_owner)
    target_precompile_headers(${name} PRIVATE ${KORVEXS_PCH} <gtest/gtest.h>)
    if(NOT arg_OWN_PCH)
      set_property(GLOBAL PROPERTY KORVEXS_TEST_PCH_OWNER ${name})
    endif()
  else()
    target_precompile_headers(${name} REUSE_FROM ${pch_owner})
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KORVEXS_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
