# One layer probe: compiles a file that includes HEADER with a layer's include folders (INCLUDES,
# joined by "|") and checks the outcome. EXPECT is "builds" (the layer may see the header) or
# "fails" (it may not: the compiler must not find the header, which does exist in the sources).
#   cmake -DCXX=... -DINCLUDES=a|b -DHEADER=player/x.h -DEXPECT=fails -DSOURCE_DIR=... -DWORK=... -P probe.cmake
cmake_minimum_required(VERSION 3.20)
foreach(name CXX INCLUDES HEADER EXPECT SOURCE_DIR WORK)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "probe.cmake: ${name} is not given")
  endif()
endforeach()

# A header that does not exist would fail to be found for any layer and prove nothing.
if(NOT EXISTS ${SOURCE_DIR}/src/${HEADER} AND NOT EXISTS ${SOURCE_DIR}/${HEADER})
  message(FATAL_ERROR "probe.cmake: ${HEADER} is in neither src/ nor the top of the sources")
endif()

file(MAKE_DIRECTORY ${WORK})
set(probe ${WORK}/probe.cpp)
file(WRITE ${probe} "#include \"${HEADER}\"\n")
string(REPLACE "|" ";" folders "${INCLUDES}")
set(flags -std=c++20 -fsyntax-only)
foreach(folder ${folders})
  list(APPEND flags -I${folder})
endforeach()
# From inside WORK, so that the probe's own folder (searched first for quoted includes) holds nothing else.
execute_process(COMMAND ${CXX} ${flags} ${probe} WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)

if(EXPECT STREQUAL "builds")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${HEADER} should be visible with ${INCLUDES}, but the probe did not build:\n${out}")
  endif()
elseif(EXPECT STREQUAL "fails")
  if(result EQUAL 0)
    message(FATAL_ERROR "${HEADER} is visible with ${INCLUDES}: the layer can include across its line")
  endif()
  string(REGEX MATCH "${HEADER}[^\n]*(No such file|not found)" missing "${out}")
  if(NOT missing)
    message(FATAL_ERROR "the probe of ${HEADER} failed, but not because the header was out of sight:\n${out}")
  endif()
else()
  message(FATAL_ERROR "probe.cmake: EXPECT is '${EXPECT}', not builds or fails")
endif()
