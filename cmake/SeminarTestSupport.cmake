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
                ${SEMINAR_TESTS_ROOT}/common/program_runs.cpp)
    target_include_directories(seminar_test_common PUBLIC ${SEMINAR_TESTS_ROOT})
    target_compile_features(seminar_test_common PUBLIC cxx_std_20)
    target_link_libraries(seminar_test_common PUBLIC GTest::gtest)
    seminar_warning_flags(seminar_test_common ${SEMINAR_TEST_WARNINGS})
    if(SEMINAR_SANITIZE)
      target_compile_options(seminar_test_common PUBLIC ${SEMINAR_SANITIZER_FLAGS})
      target_link_options(seminar_test_common PUBLIC ${SEMINAR_SANITIZER_LINK_FLAGS})
    endif()
  endif()
  target_link_libraries(${target} PRIVATE seminar_test_common)
endfunction()
