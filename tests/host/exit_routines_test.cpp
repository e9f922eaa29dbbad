/*
 * Registers second, first, second and a null routine, then runs them twice: each distinct routine
 * runs once, in first-registration order, and the second run adds nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/core/exit_routines.h"

namespace pixmora::host {
namespace {

std::string calls;
void first() { calls += "1"; }
void second() { calls += "2"; }

TEST(ExitRoutines, RunOnceEachInRegistrationOrderWithoutDuplicates) {
    calls.clear();
    registerExitRoutine(second);
    registerExitRoutine(first);
    registerExitRoutine(second);
    registerExitRoutine(nullptr);
    runExitRoutines();
    EXPECT_EQ(calls, "21");
    runExitRoutines();
    EXPECT_EQ(calls, "21");
}

}  // namespace
}  // namespace pixmora::host
