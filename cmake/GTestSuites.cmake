# veltrox_add_gtest_suites(TARGET [CASE_TIMEOUT seconds] [ENVIRONMENT VAR=value...])
# Registers one CTest test per GoogleTest suite of TARGET, named after the suite ("LogonScene",
# "Values/IntegerOf") and running it with --gtest_filter=Suite.*. A test program pays its start-up
# (seconds under the sanitizers) once per suite instead of once per case.
#
# The suites are listed when CTest runs, after the program was last built (as gtest_discover_tests
# does in PRE_TEST mode), so adding a test needs no CMake run. Each case keeps its own time limit:
# CASE_TIMEOUT goes to the program as VELTROX_CASE_TIMEOUT (tests/TestMain.cpp aborts a
# case that overruns it, naming the case), and CTest's own limit is CASE_TIMEOUT times the number of
# cases. A failed case is named in the program's output ("[  FAILED  ] Suite.Case").
set(_VELTROX_GTEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/GTestSuitesDiscover.cmake)

function(veltrox_add_gtest_suites target)
  cmake_parse_arguments(A "" "CASE_TIMEOUT" "ENVIRONMENT" ${ARGN})
  if(NOT A_CASE_TIMEOUT)
    set(A_CASE_TIMEOUT 120)
  endif()
  list(APPEND A_ENVIRONMENT "VELTROX_CASE_TIMEOUT=${A_CASE_TIMEOUT}")
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites")
  string(CONCAT content
    "set(program [==[$<TARGET_FILE:${target}>]==])\n"
    "if(NOT EXISTS \"\${program}\")\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "  return()\n"
    "endif()\n"
    "if(NOT EXISTS [==[${base}.cmake]==] OR\n"
    "   NOT [==[${base}.cmake]==] IS_NEWER_THAN \"\${program}\" OR\n"
    "   NOT [==[${base}.cmake]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")\n"
    "  set(VELTROX_SUITES_PROGRAM \"\${program}\")\n"
    "  set(VELTROX_SUITES_OUTPUT [==[${base}.cmake]==])\n"
    "  set(VELTROX_SUITES_CASE_TIMEOUT ${A_CASE_TIMEOUT})\n"
    "  set(VELTROX_SUITES_ENVIRONMENT [==[${A_ENVIRONMENT}]==])\n"
    "  include([==[${_VELTROX_GTEST_SUITES_SCRIPT}]==])\n"
    "endif()\n"
    "include([==[${base}.cmake]==])\n")
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
