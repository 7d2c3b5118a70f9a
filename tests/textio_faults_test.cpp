// Floating-point faults and the break key end the run at once: invalid
// operation 207, division by zero 200, overflow 205; underflow goes on.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>

#include "textio/channel.h"
#include "textio/fatal.h"
#include "textio/reading.h"

namespace {

// Results are stored here because a volatile store must take place; otherwise the compiler could
// drop an unused calculation and the fault with it.
volatile Real80 Sink;

// Runs in the child process of a death test. If the body raises no fault, the child ends with
// status 0, so a missing fault shows up as a wrong exit status.
void WithTraps(void (*body)()) {
  BindScreen(2);  // the message goes where the death test can see it
  InstallFaultHandlers();
  EnableFloatingPointTraps();
  body();
  DisableFloatingPointTraps();
  std::exit(0);
}

TEST(FloatingPointFaults, EndTheRunWithTheirNumbers) {
  // This style starts the test program afresh for the child, so handlers and traps are set up in a
  // new process and do not reach the other tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(WithTraps([] {
                // The volatile operand keeps the root from being worked out at compile time, when
                // no trap could fire.
                volatile Real80 x = -1.0L;
                Sink = std::sqrt(x);
              }),
              ::testing::ExitedWithCode(207), "Runtime error 207 at 0000:000B\\.");
  EXPECT_EXIT(WithTraps([] {
                volatile Real80 zero = 0.0L;
                Sink = 1.0L / zero;
              }),
              ::testing::ExitedWithCode(200), "Runtime error 200 at 0000:000B\\.");
  EXPECT_EXIT(WithTraps([] {
                // 1e4000 still fits the 80-bit format, whose largest value is about 1.19e4932; its
                // square does not.
                volatile Real80 big = 1e4000L;
                Sink = big * big;
              }),
              ::testing::ExitedWithCode(205), "Runtime error 205 at 0000:000B\\.");
}

TEST(FloatingPointFaults, UnderflowAndAnOverflowingTokenAreNoFaults) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(WithTraps([] {
                // The square, 1e-8000, lies below even the smallest denormal and becomes zero.
                // Statuses 1, 2 and 3 tell which of the checks failed.
                volatile Real80 tiny = 1e-4000L;
                Sink = tiny * tiny;
                if (Sink != 0.0L) std::exit(1);
                Real80 value;
                // The token exceeds the largest value, and the parser must report that by
                // returning false, with the overflow trap still enabled. The tiny token on the
                // next line is accepted instead.
                if (ParseRealToken("9e4998", 6, value)) std::exit(2);  // bad token, 106
                if (!ParseRealToken("1e-4990", 7, value)) std::exit(3);
              }),
              ::testing::ExitedWithCode(0), "");
}

TEST(BreakKey, EndsWithStatus255AndNoMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The pattern matches only empty error output. The handler has to end the process itself, since
  // returning from the signal would lead to status 0.
  EXPECT_EXIT(WithTraps([] { std::raise(SIGINT); }), ::testing::ExitedWithCode(255), "^$");
}

}  // namespace
