# Fails on an include that runs against the layers: a folder of src/ includes only itself and the
# folders of a lower rank. Folders of the same rank stay apart, so windows meet only in app/.
# Run with: cmake -DSRC=<the src folder> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

# widgets stand on platform (the base form asks through the message boxes), never the reverse.
set(ranks
  db=0
  platform=1
  widgets=2 data=2
  session=3
  dialogs=4
  login=5 items=5 queue=5 consult=5
  app=6)
# The command-line tool stands beside the program: the database client and nothing of the UI,
# but for the one platform file without Qt's widgets that both programs start with.
set(only_sqltool db)
set(only_sqltool_files platform/CoreDump.h)

if(NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "SRC must name the src folder (got '${SRC}')")
endif()

foreach(entry ${ranks})
  string(REPLACE "=" ";" pair ${entry})
  list(GET pair 0 folder)
  list(GET pair 1 rank)
  set(rank_${folder} ${rank})
endforeach()

file(GLOB tops RELATIVE ${SRC} ${SRC}/*)
set(folders)
foreach(top ${tops})
  if(IS_DIRECTORY ${SRC}/${top})
    list(APPEND folders ${top})
    if(NOT DEFINED rank_${top} AND NOT top STREQUAL "sqltool")
      list(APPEND faults "src/${top} has no layer: give it a rank in tests/layers/CheckLayers.cmake")
    endif()
  endif()
endforeach()

file(GLOB_RECURSE sources RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp ${SRC}/*.hpp)
foreach(source ${sources})
  string(REGEX MATCH "^[^/]+" from ${source})
  if(NOT from IN_LIST folders)
    continue()
  endif()
  file(STRINGS ${SRC}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
    string(REGEX MATCH "^[^/]+" to ${included})
    if(to STREQUAL from OR NOT to IN_LIST folders)
      continue()
    endif()
    if(from STREQUAL "sqltool")
      set(allowed FALSE)
      if(to IN_LIST only_sqltool OR included IN_LIST only_sqltool_files)
        set(allowed TRUE)
      endif()
    elseif(to STREQUAL "sqltool" OR NOT DEFINED rank_${from} OR NOT DEFINED rank_${to})
      set(allowed FALSE)
    elseif(rank_${to} LESS rank_${from})
      set(allowed TRUE)
    else()
      set(allowed FALSE)
    endif()
    if(NOT allowed)
      list(APPEND faults "src/${source} includes ${included}: ${from} may not include ${to}")
    endif()
  endforeach()
endforeach()

if(faults)
  foreach(fault ${faults})
    message(NOTICE "${fault}")
  endforeach()
  list(LENGTH faults count)
  message(FATAL_ERROR "${count} include(s) against the layers")
endif()
list(LENGTH sources count)
message(STATUS "layers: ${count} files, no include against the layers")
