// A run of random user events over the real widgets, checking after each one what
// must always hold once the window is open.
#include "random_user.h"

#include <gtest/gtest.h>

namespace viewer_qt::testing {
namespace {

TEST(RandomEvents, EveryStateAfterAnyEventIsConsistent)
{
    OpenedWindow w;
    RandomUser user(w, 20261214);
    ASSERT_EQ(inconsistency(w), "");
    for (int step = 0; step < 3000; ++step) {
        user.act();
        ASSERT_EQ(inconsistency(w), "") << "after event " << step;
    }
}

} // namespace
} // namespace viewer_qt::testing
