# The compile flags that decide every printed digit, for every target that
# compiles the seminar's sources (the program, its tests, benchmarks and fuzz
# targets): the Real80 operations in the order the source gives, no
# contraction into fused operations, and sinl, cosl and sqrtl always called in
# the C library, never evaluated by the compiler.
set(SEMINAR_FP_FLAGS -fno-fast-math -ffp-contract=off -fno-builtin-sinl -fno-builtin-cosl -fno-builtin-sqrtl)

# The warnings the code keeps clean of; SEMINAR_WERROR turns them into
# errors. The tests, which mix signed and unsigned counts freely, keep all
# but the sign conversions.
set(SEMINAR_TEST_WARNINGS -Wall -Wextra -Wshadow -Wpedantic -Wconversion)
set(SEMINAR_WARNINGS ${SEMINAR_TEST_WARNINGS} -Wsign-conversion)

function(seminar_compile_flags target)
  target_compile_options(${target} PUBLIC ${SEMINAR_FP_FLAGS})
  seminar_warning_flags(${target} ${SEMINAR_WARNINGS})
endfunction()

function(seminar_test_flags target)
  target_compile_options(${target} PUBLIC ${SEMINAR_FP_FLAGS})
  seminar_warning_flags(${target} ${SEMINAR_TEST_WARNINGS})
endfunction()

function(seminar_warning_flags target)
  target_compile_options(${target} PRIVATE ${ARGN})
  if(SEMINAR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# AddressSanitizer and UndefinedBehaviorSanitizer, for every build that asks
# for them (SEMINAR_SANITIZE of the project and of the companions, and the
# fuzz targets). A float-to-integer conversion out of range raises the invalid
# flag, which the program reports as its trap 207 and the fuzz harness as that
# trap's number: the sanitizer need not report it too.
set(SEMINAR_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize=float-cast-overflow
    -fno-sanitize-recover=all -fno-omit-frame-pointer)
set(SEMINAR_SANITIZER_LINK_FLAGS -fsanitize=address,undefined)

# seminar_sanitized(target): the sanitizers for the target and all that links
# it, when SEMINAR_SANITIZE asks for them.
function(seminar_sanitized target)
  if(SEMINAR_SANITIZE)
    target_compile_options(${target} PUBLIC ${SEMINAR_SANITIZER_FLAGS})
    target_link_options(${target} PUBLIC ${SEMINAR_SANITIZER_LINK_FLAGS})
  endif()
endfunction()
