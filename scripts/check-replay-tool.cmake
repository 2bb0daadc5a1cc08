# SPDX-FileCopyrightText: 2026 The KELDA developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The kelda-replay program itself, started with an argument list (no shell):
# it reads the scenario file it is given and prints its golden trace exactly.
#   cmake -DREPLAY=<kelda-replay> -DSCENARIO=<NAME.scn> -P check-replay-tool.cmake
string(REGEX REPLACE "\\.scn$" ".trace" expected_file "${SCENARIO}")
execute_process(COMMAND "${REPLAY}" "${SCENARIO}"
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
file(READ "${expected_file}" expected)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kelda-replay ${SCENARIO} ended with ${status}: ${errors}")
endif()
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "kelda-replay ${SCENARIO} does not print ${expected_file}:\n${output}")
endif()
