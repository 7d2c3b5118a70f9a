# What the companion programs (seminar-plots in tools/plots, seminar-verify in
# tools/verify, seminar-secular in tools/secular, seminar-series in
# tools/series) and the libraries of tools/ that they share use: the language
# settings and options when one is built on its own, the library of its
# sources with the warnings and, on request, the sanitizers, the libraries on
# GMP, and the command-line convention of every program here.

include(${CMAKE_CURRENT_LIST_DIR}/SeminarFlags.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/SeminarTestSupport.cmake)
get_filename_component(SEMINAR_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# For a companion configured as a project of its own.
macro(seminar_companion_defaults)
  set(CMAKE_CXX_STANDARD 20)
  set(CMAKE_CXX_STANDARD_REQUIRED ON)
  set(CMAKE_CXX_EXTENSIONS OFF)
  if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release)
  endif()
  option(SEMINAR_TESTS "Build the tests" ON)
  option(SEMINAR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
endmacro()

# seminar_companion_core(target source...): the static library of a
# companion's sources; tools/ on the include path, so that every include
# names its folder ("field/zonal_set.h"), as the layering check of tools/ reads it.
function(seminar_companion_core target)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC ${SEMINAR_SOURCE_ROOT}/tools)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PUBLIC -Wall -Wextra)
  seminar_sanitized(${target})
endfunction()

# seminar_gmp_library(target source...): a library of tools/ on GMP's C++
# interface, as seminar_companion_core makes it; none, with a warning, where
# GMP is missing (the caller then tests for the target).
function(seminar_gmp_library target)
  find_path(GMPXX_INCLUDE_DIR gmpxx.h)
  find_library(GMPXX_LIBRARY gmpxx)
  find_library(GMP_LIBRARY gmp)
  if(NOT GMPXX_INCLUDE_DIR OR NOT GMPXX_LIBRARY OR NOT GMP_LIBRARY)
    message(WARNING "${target} is not built: GMP with gmpxx is missing (Debian: libgmp-dev)")
    return()
  endif()
  seminar_companion_core(${target} ${ARGN})
  target_include_directories(${target} PUBLIC ${GMPXX_INCLUDE_DIR})
  target_link_libraries(${target} PUBLIC ${GMPXX_LIBRARY} ${GMP_LIBRARY})
endfunction()

# seminar_command_line(target): links the command-line convention that every
# program here shares (src/arguments). Inside the project it is one of the
# seminar's layers; a companion built on its own builds it beside itself.
function(seminar_command_line target)
  if(NOT TARGET seminar_arguments)
    add_library(seminar_arguments STATIC ${SEMINAR_SOURCE_ROOT}/src/arguments/program_arguments.cpp)
    target_include_directories(seminar_arguments PUBLIC ${SEMINAR_SOURCE_ROOT}/src)
    target_compile_features(seminar_arguments PUBLIC cxx_std_20)
    target_compile_options(seminar_arguments PRIVATE -Wall -Wextra)
    seminar_sanitized(seminar_arguments)
  endif()
  target_link_libraries(${target} PUBLIC seminar_arguments)
endfunction()

# seminar_companion_uses(folder...): the libraries of tools/<folder> that a
# companion shares with others (target seminar_<folder>), added once, whether
# the companion is built in the project or on its own.
macro(seminar_companion_uses)
  foreach(shared_folder ${ARGN})
    if(NOT TARGET seminar_${shared_folder})
      add_subdirectory(${CMAKE_CURRENT_SOURCE_DIR}/../${shared_folder} ${CMAKE_CURRENT_BINARY_DIR}/${shared_folder})
    endif()
  endforeach()
endmacro()
