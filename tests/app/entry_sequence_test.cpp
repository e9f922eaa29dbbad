/*
 * Checks that releaseAtExit empties every held path global, including one already empty and ones
 * never set here, and that a second call with nothing held still runs.
 */
#include <gtest/gtest.h>

#include "intake/drop_target_global.h"
#include "app/entry_sequence.h"
#include "state/app_globals.h"

namespace pixmora {
namespace {

TEST(ReleaseAtExit, ReleasesEveryHeldPathAndSkipsTheOthers) {
    slotPath1 = "C:\\a.png";
    slotPath3 = "C:\\c.png";
    splitSourcePath = "C:\\s.jpg";
    slotPath2.reset();
    releaseAtExit();
    for (auto* path : {&slotPath1, &slotPath2, &slotPath3, &slotPath4, &splitSourcePath})
        EXPECT_FALSE(path->has_value());
    releaseAtExit();
}

}  // namespace
}  // namespace pixmora
