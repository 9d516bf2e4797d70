# Checks that every room of a house of rooms (app/) includes only its own
# headers and those of the rooms below it.  Run as a script:
#
#   cmake -DROOT=<folder of the rooms> -DARROWS=<arrows> -P check_room_includes.cmake
#
# ARROWS lists each room with the rooms it links, "room:below,below|room:...",
# as add_room() in app/CMakeLists.txt records them; a room may include from
# the rooms it links and, through them, every room further down.  An include
# is matched to a room by its file name ("umain.h") or by its path below the
# house ("app/main_window/umain.h"); core headers ("stats/...") and generated
# ones ("ui_umain.h") belong to no room and pass.  Each include that reaches
# up or sideways is reported with the file and the include, and the script
# fails.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED ROOT OR NOT DEFINED ARROWS)
  message(FATAL_ERROR "usage: cmake -DROOT=<folder> -DARROWS=<room:below,...|...> -P ${CMAKE_SCRIPT_MODE_FILE}")
endif()

get_filename_component(ROOT "${ROOT}" ABSOLUTE)
set(rooms)
string(REPLACE "|" ";" arrows "${ARROWS}")
foreach(arrow IN LISTS arrows)
  if(NOT arrow MATCHES "^([A-Za-z0-9_]+):([A-Za-z0-9_,]*)$")
    message(FATAL_ERROR "not an arrow: \"${arrow}\"")
  endif()
  set(room ${CMAKE_MATCH_1})
  string(REPLACE "," ";" below_${room} "${CMAKE_MATCH_2}")
  list(APPEND rooms ${room})
endforeach()

# What each room may see: the rooms it links and theirs, as the linker does.
foreach(room IN LISTS rooms)
  set(seen ${below_${room}})
  set(queue ${below_${room}})
  while(queue)
    list(POP_FRONT queue next)
    foreach(further IN LISTS below_${next})
      if(NOT further IN_LIST seen)
        list(APPEND seen ${further})
        list(APPEND queue ${further})
      endif()
    endforeach()
  endwhile()
  set(visible_${room} ${seen})
endforeach()

# The room that holds each file name.
foreach(room IN LISTS rooms)
  file(GLOB names RELATIVE ${ROOT}/${room} ${ROOT}/${room}/*)
  foreach(name IN LISTS names)
    set("owner_${name}" ${room})
  endforeach()
endforeach()

set(faults)
foreach(room IN LISTS rooms)
  file(GLOB sources RELATIVE ${ROOT} ${ROOT}/${room}/*.h ${ROOT}/${room}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
      set(owner)
      if(included MATCHES "^app/([A-Za-z0-9_]+)/")
        set(owner ${CMAKE_MATCH_1})
      elseif(NOT included MATCHES "/" AND DEFINED "owner_${included}")
        set(owner ${owner_${included}})
      endif()
      if(owner AND NOT owner STREQUAL room AND NOT owner IN_LIST visible_${room})
        list(JOIN visible_${room} ", " allowed)
        if(NOT allowed)
          set(allowed "none")
        endif()
        list(APPEND faults "${source}: #include \"${included}\" reaches up into ${owner} (${room} sees ${allowed})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " report)
  message(FATAL_ERROR "Includes against the arrows of the rooms:\n  ${report}")
endif()
list(LENGTH rooms count)
message(STATUS "The includes of ${count} rooms follow their arrows")
