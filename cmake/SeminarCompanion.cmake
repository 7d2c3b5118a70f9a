# What the companion programs (tools/plots, tools/verify) share: the language
# settings and options when one is built on its own, and the library of its
# sources with the warnings and, on request, the sanitizers.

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
# companion's sources, its folder on the include path.
function(seminar_companion_core target)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PUBLIC -Wall -Wextra)
  if(SEMINAR_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                           -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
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
