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

# korvexs_test(name dir libs...): one test program per folder, each case its own ctest test.
function(korvexs_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE korvexs_testharness ${ARGN})
  target_precompile_headers(${name} PRIVATE ${KORVEXS_PCH} <gtest/gtest.h>)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KORVEXS_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
