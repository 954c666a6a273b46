#include "core/port.h"

#include <gtest/gtest.h>

using core::PortGuard;
using core::PortOwner;

TEST(PortGuard, OneOwnerAtATimeAndEachReleasesOnlyItsOwnHold)
{
    PortGuard guard;
    EXPECT_FALSE(guard.held());
    EXPECT_TRUE(guard.acquire(PortOwner::VirtualControl));
    EXPECT_TRUE(guard.acquire(PortOwner::VirtualControl)); // a second open of the same window
    EXPECT_FALSE(guard.acquire(PortOwner::BandScope));
    guard.release(PortOwner::BandScope);
    EXPECT_TRUE(guard.held_by(PortOwner::VirtualControl));
    guard.release(PortOwner::VirtualControl);
    EXPECT_FALSE(guard.held());
    EXPECT_TRUE(guard.acquire(PortOwner::BandScope));
}
