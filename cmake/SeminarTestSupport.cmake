# The test-support library that the test programs of the seminar and of its
# companions share (tests/common: scratch folders, whole files, CR LF lines,
# the integer field, runs of a program). Made once, by the first test program
# that asks for it; a companion built on its own makes it beside itself.
get_filename_component(SEMINAR_TESTS_ROOT ${CMAKE_CURRENT_LIST_DIR}/../tests ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/SeminarFlags.cmake)

# seminar_test_support(target): links the library into a test program.
function(seminar_test_support target)
  if(NOT TARGET seminar_test_common)
    add_library(seminar_test_common STATIC ${SEMINAR_TESTS_ROOT}/common/test_files.cpp
                ${SEMINAR_TESTS_ROOT}/common/program_runs.cpp ${SEMINAR_TESTS_ROOT}/common/guide_text.cpp
                ${SEMINAR_TESTS_ROOT}/common/refused_inputs.cpp)
    target_include_directories(seminar_test_common PUBLIC ${SEMINAR_TESTS_ROOT})
    # The guide's documents, which the tests hold to runs of the programs.
    target_compile_definitions(seminar_test_common PRIVATE SEMINAR_GUIDE_ROOT="${SEMINAR_TESTS_ROOT}/..")
    target_compile_features(seminar_test_common PUBLIC cxx_std_20)
    target_link_libraries(seminar_test_common PUBLIC GTest::gtest)
    seminar_warning_flags(seminar_test_common ${SEMINAR_TEST_WARNINGS})
    seminar_sanitized(seminar_test_common)
  endif()
  target_link_libraries(${target} PRIVATE seminar_test_common)
endfunction()

# seminar_companion_test_program(name program source...): a test program of the
# companion `program` (seminar-NAME, built in the current folder): its sources
# with tests/NAME_test_support.cpp, the companion's core library seminar_NAME_core,
# GoogleTest and the shared support; SEMINAR_NAME_BINARY names the companion's
# program and, where this build makes the seminar, SEMINAR_BINARY the seminar's.
function(seminar_companion_test_program name program)
  string(REPLACE "seminar-" "" short ${program})
  string(TOUPPER ${short} upper)
  add_executable(${name} ${ARGN} tests/${short}_test_support.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE seminar_${short}_core GTest::gtest GTest::gtest_main)
  seminar_test_support(${name})
  target_compile_definitions(${name} PRIVATE SEMINAR_${upper}_BINARY="$<TARGET_FILE:${program}>")
  add_dependencies(${name} ${program})
  if(TARGET seminar)
    target_compile_definitions(${name} PRIVATE SEMINAR_BINARY="$<TARGET_FILE:seminar>")
    add_dependencies(${name} seminar)
  endif()
endfunction()
