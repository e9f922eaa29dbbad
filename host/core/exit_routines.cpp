/*
 * Keeps one process-wide list of plain function pointers. registerExitRoutine fills it, and
 * runExitRoutines takes the whole list before calling any routine.
 */
#include "host/core/exit_routines.h"

#include <algorithm>
#include <vector>

namespace pixmora::host {
namespace {

std::vector<ExitRoutine>& exitRoutines() {
    static std::vector<ExitRoutine> routines;
    return routines;
}

}  // namespace

void registerExitRoutine(ExitRoutine routine) {
    auto& routines = exitRoutines();
    if (routine && std::find(routines.begin(), routines.end(), routine) == routines.end()) routines.push_back(routine);
}

void runExitRoutines() {
    std::vector<ExitRoutine> routines;
    // Because the list is swapped out first, a routine that registers another during the run adds
    // it to the fresh, empty list and not to the one being walked.
    routines.swap(exitRoutines());
    for (ExitRoutine routine : routines) routine();
}

}  // namespace pixmora::host
