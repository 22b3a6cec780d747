/*
 * Checks that opening a second Scope on one SingleCallerCheck while another is still alive ends a
 * debug build, whereas scopes that follow one another pass.
 */
#include "plugin/engine/SingleCallerCheck.h"

#include <gtest/gtest.h>

namespace
{
using fenvox::reverb::engine::SingleCallerCheck;

TEST (SingleCallerCheck, DebugBuildsStopASecondCallerInsideTheSameEntryPoint)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the check is compiled into debug builds only";
#else
    SingleCallerCheck check;
    {
        const SingleCallerCheck::Scope first (check);
    }
    const SingleCallerCheck::Scope again (check); // one caller after another is fine
    EXPECT_DEATH ({ const SingleCallerCheck::Scope second (check); }, "two threads at once");
#endif
}
} // namespace
