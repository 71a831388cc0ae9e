# Run by CTest (see GTestSuites.cmake): lists the suites of VELTROX_SUITES_PROGRAM and writes
# VELTROX_SUITES_OUTPUT, one add_test per suite. Suites and cases named DISABLED_* are left out,
# as GoogleTest leaves them out of a run.
execute_process(COMMAND "${VELTROX_SUITES_PROGRAM}" --gtest_list_tests
  TIMEOUT 120
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Cannot list the tests of ${VELTROX_SUITES_PROGRAM} (${result}):\n${listing}\n${errors}")
endif()

set(script "")
set(suite "")
set(cases 0)
# Appends the suite gathered so far to the script, if it has a case to run.
macro(_veltrox_flush_suite)
  if(NOT suite STREQUAL "" AND cases GREATER 0)
    math(EXPR timeout "${VELTROX_SUITES_CASE_TIMEOUT} * ${cases}")
    string(APPEND script
      "add_test([==[${suite}]==] [==[${VELTROX_SUITES_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES TIMEOUT ${timeout}"
      " ENVIRONMENT [==[${VELTROX_SUITES_ENVIRONMENT}]==])\n")
  endif()
  set(cases 0)
endmacro()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A comment after a name ("  # GetParam() = ...") is not part of it.
  string(REGEX REPLACE " +#.*" "" line "${line}")
  if(line MATCHES "^([^ ]+)\\.$")
    _veltrox_flush_suite()
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "^DISABLED_|/DISABLED_")
      set(suite "")
    endif()
  elseif(line MATCHES "^  ([^ ]+)$" AND NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
    math(EXPR cases "${cases} + 1")
  endif()
endforeach()
_veltrox_flush_suite()
file(WRITE "${VELTROX_SUITES_OUTPUT}" "${script}")
