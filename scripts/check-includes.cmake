# SPDX-FileCopyrightText: 2026 The KELDA developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Keeps the source folders layered: a file includes headers of its own folder
# and of folders on lower layers only, so includes point one way.
#   cmake -DSOURCE_DIR=<tree> -P check-includes.cmake
# Fails, listing every offending include, when one runs sideways or back up.
# A subfolder not named below belongs to the nearest folder above it.

# Layers from the bottom up; folders on one layer do not include each other.
set(KELDA_LAYERS
  "platform"                                   # the services the game is written against
  "platform/services platform/posix"           # their system-independent semantics; POSIX files
  "core"                                       # the game object, the state, sprites, number text
  "audio storage planes enemies dialogs"       # the game's modules
  "form"                                       # the main window's handlers and the tick
  "platform/scripted platform/desktop/logic"   # scenarios read and written; the desktop's Qt-free logic
  "platform/desktop/audio platform/desktop/input platform/desktop/time platform/desktop/draw platform/desktop/net"
                                               # the desktop's devices: sound, keys and pads, timers, drawing, sockets
  "platform/desktop/window platform/desktop/dialogs"  # the main window and playfield; the boxes
  "platform/desktop/app"                       # the desktop platform and host, which record and play scenarios
  "tools/replay")                              # the replay tool

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check-includes: SOURCE_DIR is not set")
endif()

set(rank 0)
set(folders)
foreach(layer IN LISTS KELDA_LAYERS)
  separate_arguments(names UNIX_COMMAND "${layer}")
  foreach(name IN LISTS names)
    set(rank_of_${name} ${rank})
    list(APPEND folders ${name})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

# The layered folder a path lies in: the longest folder name it starts with.
function(folder_of path out)
  set(best "")
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}" n)
    string(LENGTH "${best}" best_n)
    if(n GREATER best_n)
      string(FIND "${path}/" "${folder}/" at)
      if(at EQUAL 0)
        set(best "${folder}")
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(faults)
set(globs)
foreach(folder IN LISTS folders)
  list(APPEND globs "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
endforeach()
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" ${globs})
list(REMOVE_DUPLICATES files)
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "check-includes: no sources under ${SOURCE_DIR}")
endif()

foreach(file IN LISTS files)
  get_filename_component(dir "${file}" DIRECTORY)
  folder_of("${dir}" from)
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
    if(NOT included MATCHES "/")
      continue()  # beside the including file
    endif()
    get_filename_component(included_dir "${included}" DIRECTORY)
    folder_of("${included_dir}" to)
    if(to STREQUAL "")
      list(APPEND faults "${file} includes ${included}, outside the layered folders")
    elseif(NOT to STREQUAL from AND NOT rank_of_${to} LESS rank_of_${from})
      list(APPEND faults "${file} includes ${included} (${from}/ may not include ${to}/)")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that do not point down the layers:\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "check-includes: ${count} files, every include points down")
