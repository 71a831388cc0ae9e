# Build helpers shared by every area. Sources are found by globbing each area's folder, so adding
# a file needs no edit here; a folder with no sources yet becomes an interface target.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# veltrox_library(NAME DIRS dir... [EXCLUDE regex] [DEPS target...] [PKG pkg-config-module...]
#                 [INCLUDE dir...])
# Every library sees the repository root ("platform/ui/View.h"); INCLUDE adds folders of its own
# (only the app puts src/ on its path, so nothing else can reach the app's headers by accident).
function(veltrox_library name)
  cmake_parse_arguments(A "" "EXCLUDE" "DIRS;DEPS;PKG;INCLUDE" ${ARGN})
  set(includes ${PROJECT_SOURCE_DIR})
  foreach(d IN LISTS A_INCLUDE)
    list(APPEND includes ${PROJECT_SOURCE_DIR}/${d})
  endforeach()
  set(srcs)
  foreach(d IN LISTS A_DIRS)
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${d}/*.cpp ${PROJECT_SOURCE_DIR}/${d}/*.c)
    list(APPEND srcs ${s})
  endforeach()
  if(A_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${A_EXCLUDE}")
  endif()
  set(pkgs)
  foreach(p IN LISTS A_PKG)
    string(MAKE_C_IDENTIFIER "PC_${p}" var)
    pkg_check_modules(${var} REQUIRED IMPORTED_TARGET ${p})
    list(APPEND pkgs PkgConfig::${var})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${includes})
    target_link_libraries(${name} PUBLIC ${A_DEPS} ${pkgs})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${includes})
    target_link_libraries(${name} INTERFACE ${A_DEPS} ${pkgs})
  endif()
endfunction()

# veltrox_test(NAME DIR dir [DEPS target...]): one GoogleTest program from every .cpp in tests/<dir>,
# each of its suites registered with CTest as one test (GTestSuites.cmake).
find_package(GTest REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/GTestSuites.cmake)
function(veltrox_test name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${A_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs} ${PROJECT_SOURCE_DIR}/tests/TestMain.cpp)
  add_dependencies(${name} bundle)
  target_link_libraries(${name} PRIVATE ${A_DEPS} veltrox_testsupport GTest::gmock GTest::gtest)
  # A test program starts once per suite, so start-up counts: a position-dependent test program
  # needs no relative relocations at load (a PIE test_app under the sanitizers has ~5 million, and
  # applying them doubled its start-up).
  target_link_options(${name} PRIVATE -no-pie)
  # A case's limit holds a real-I/O wait of its own that runs out its cap (kRealTimeWait, 90 s), the
  # fixture's end check waiting out the same cap for what the case left in flight
  # (TestEnvironment::expectLeftIdle), and a minute for the case's own work: a case that hangs is reported
  # with what it left, instead of being cut short by the watchdog, which would lose that report.
  veltrox_add_gtest_suites(${name} CASE_TIMEOUT 240
    ENVIRONMENT "VELTROX_BUNDLE_DIR=${VELTROX_BUNDLE_DIR}")
endfunction()
