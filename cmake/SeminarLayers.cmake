# The architecture of the seminar's sources: one static library per folder of
# src/, each linking only the folders below it. The same list drives the
# layering check, which fails the build when a file includes a header of a
# folder that is not below its own.
#
#   driver -> integration -> zonal -> terms -> legendre -> runtime -> textio
#   driver -> orbit -> zonal (the checks read the term lines of terms and zonal)
#   driver -> arguments (the command-line convention, which the companion
#   programs link as well)
set(SEMINAR_LAYERS
  "arguments:"
  "textio:"
  "runtime:textio"
  "legendre:runtime"
  "terms:legendre"
  "zonal:terms"
  "orbit:zonal"
  "integration:zonal"
  "driver:integration,orbit,arguments")

# seminar_<folder> for every layer, built from src/<folder>/*.cpp (the
# program's entry, driver/main.cpp, stays out of the library).
function(seminar_add_layers)
  set(all_sources "")
  foreach(layer IN LISTS SEMINAR_LAYERS)
    string(REGEX REPLACE "[:,]" ";" parts "${layer}")
    list(POP_FRONT parts folder)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/driver/main.cpp)
    list(APPEND all_sources ${sources})
    add_library(seminar_${folder} STATIC ${sources})
    target_include_directories(seminar_${folder} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    seminar_compile_flags(seminar_${folder})
    foreach(below IN LISTS parts)
      target_link_libraries(seminar_${folder} PUBLIC seminar_${below})
    endforeach()
    if(folder STREQUAL "textio")
      target_link_libraries(seminar_${folder} PUBLIC m)
    endif()
  endforeach()

  # The check reads every source and header again when one of them changes.
  string(REPLACE ";" "|" layers_argument "${SEMINAR_LAYERS}")
  set(stamp ${CMAKE_BINARY_DIR}/seminar_layering.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${CMAKE_SOURCE_DIR}/src "-DLAYERS=${layers_argument}"
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayering.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${all_sources} ${CMAKE_SOURCE_DIR}/src/driver/main.cpp ${CMAKE_SOURCE_DIR}/cmake/CheckLayering.cmake
            ${CMAKE_SOURCE_DIR}/cmake/SeminarLayers.cmake
    COMMENT "Checking that every include points to the same folder or one below it"
    VERBATIM)
  add_custom_target(seminar_layering ALL DEPENDS ${stamp})
  foreach(layer IN LISTS SEMINAR_LAYERS)
    string(REGEX REPLACE "[:,]" ";" parts "${layer}")
    list(POP_FRONT parts folder)
    add_dependencies(seminar_${folder} seminar_layering)
  endforeach()
endfunction()
