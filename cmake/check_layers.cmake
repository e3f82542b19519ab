# Fails the build on an include against the layers:
#  1. a business-free library (db, ui, report, platform) includes a subsystem header;
#  2. a subsystem folder includes a later one. The order is the subsystems' own; data lies below them all.
#     An earlier window reaches a later one only through what the later one registers (app/openers.h,
#     ui/handback.h), never by including it.
set(order data app master purchasing sales loans production stockdocs stockquery accounts statistics relations)

# Appends to `bad` every include in `folder` of one of the folders `forbidden` (a list).
function(find_includes folder forbidden)
  list(JOIN forbidden "|" pattern)
  file(GLOB_RECURSE files ${SRC}/${folder}/*.h ${SRC}/${folder}/*.cpp)
  foreach(f IN LISTS files)
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${pattern})/")
    if(lines)
      set(bad "${bad}\n  ${f}: ${lines}" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

set(bad "")
foreach(lib db ui report platform)
  find_includes(${lib} "${order}")
endforeach()
if(bad)
  message(FATAL_ERROR "A business-free library includes a subsystem:${bad}")
endif()

list(LENGTH order count)
math(EXPR last "${count} - 2")
foreach(i RANGE 0 ${last})
  list(GET order ${i} folder)
  math(EXPR next "${i} + 1")
  list(SUBLIST order ${next} -1 later)
  find_includes(${folder} "${later}")
endforeach()
if(bad)
  message(FATAL_ERROR "A subsystem includes a later one (order: ${order}):${bad}")
endif()
