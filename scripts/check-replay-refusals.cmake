# SPDX-FileCopyrightText: 2026 The KELDA developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# kelda-replay refuses what is no scenario file, with status 2, one line on
# standard error and nothing printed: a folder, a path it cannot open (under
# a regular file, which holds for root as well) and an endless file without
# line feeds, which it must leave after one line's bound.
#   cmake -DREPLAY=<kelda-replay> -DFOLDER=<a folder> -DFILE=<a regular file> -P check-replay-refusals.cmake
set(cases
  "${FOLDER}|kelda-replay: cannot read ${FOLDER}: Is a directory"
  "${FILE}/x|kelda-replay: cannot read ${FILE}/x: Not a directory"
  "/dev/zero|kelda-replay: line 1: the line is longer than 1 MiB")
foreach(case IN LISTS cases)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} path)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${case}" ${from} -1 message)
  execute_process(COMMAND "${REPLAY}" "${path}" TIMEOUT 60
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 2 OR NOT errors STREQUAL "${message}\n" OR NOT output STREQUAL "")
    message(FATAL_ERROR "kelda-replay ${path}: status ${status}, errors '${errors}', output '${output}'; "
                        "expected status 2 and '${message}'")
  endif()
endforeach()
