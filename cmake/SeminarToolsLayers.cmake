# The architecture of the companions' sources: one static library per folder
# of tools/, each including only the folders below it; a companion's folder
# stands at the top, and no companion includes another's. Every library may
# use the command-line convention of src/arguments, the tests of a folder
# also the shared test support of tests/. The check fails the build on an
# include upward or sideways.
#
#   ephemeris -> theory, companion, gnuplot      secular -> companion, field, gnuplot
#   companion -> field -> exact_text -> results -> support
#   verify -> protocol, exact_text, tolerances   plots -> protocol, html, gnuplot
#   series -> exact_text, tolerances, html       protocol -> results;  tolerances -> exact, results
set(SEMINAR_TOOL_LAYERS
  "support:"
  "html:"
  "gnuplot:"
  "exact:"
  "results:support"
  "exact_text:results"
  "protocol:results"
  "tolerances:exact,results"
  "field:exact_text,support"
  "theory:field"
  "companion:field,support"
  "plots:protocol,html,gnuplot,results"
  "verify:protocol,exact_text,exact,tolerances"
  "secular:companion,field,gnuplot,support"
  "series:exact_text,exact,tolerances,html"
  "ephemeris:theory,companion,gnuplot")

# The check of tools/ as a target of the build (ALL), so that a build with an
# include against the layering fails.
function(seminar_check_tools_layering)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*.h ${CMAKE_SOURCE_DIR}/tools/*.cpp)
  string(REPLACE ";" "|" layers_argument "${SEMINAR_TOOL_LAYERS}")
  set(stamp ${CMAKE_BINARY_DIR}/seminar_tools_layering.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${CMAKE_SOURCE_DIR}/tools "-DLAYERS=${layers_argument}"
            -DSHARED=arguments "-DTEST_SHARED=common|.." -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayering.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${CMAKE_SOURCE_DIR}/cmake/CheckLayering.cmake ${CMAKE_SOURCE_DIR}/cmake/SeminarToolsLayers.cmake
    COMMENT "Checking that every include of tools/ points to the same folder or one below it"
    VERBATIM)
  add_custom_target(seminar_tools_layering ALL DEPENDS ${stamp})
endfunction()
