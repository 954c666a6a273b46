/*
 * Checks the guard that lets one window at a time hold the port, and the message for a window that
 * is refused. A hold belongs to an owner, not to a call, so acquiring twice needs one release.
 */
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
    // A release by a window that does not hold the port must leave the holder's claim in place.
    guard.release(PortOwner::BandScope);
    EXPECT_TRUE(guard.held_by(PortOwner::VirtualControl));
    guard.release(PortOwner::VirtualControl);
    EXPECT_FALSE(guard.held());
    EXPECT_TRUE(guard.acquire(PortOwner::BandScope));
}

TEST(PortGuard, ARefusedWindowIsToldWhichWindowHoldsThePort)
{
    // The caller's own wording is used only when the Virtual Control holds the port; for the
    // BandScope it is ignored.
    const QString own = QStringLiteral("Please close VC first.");
    const struct
    {
        std::optional<PortOwner> holder;
        QString own_text;
        QString message;
    } cases[] = {
        {PortOwner::VirtualControl, {}, QStringLiteral("Please close the Virtual Control first.")},
        {PortOwner::VirtualControl, own, own},
        {PortOwner::BandScope, {}, QStringLiteral("Please close the BandScope first.")},
        {PortOwner::BandScope, own, QStringLiteral("Please close the BandScope first.")},
    };
    for (const auto &c : cases) {
        PortGuard guard;
        guard.acquire(*c.holder);
        EXPECT_EQ(guard.holder(), c.holder);
        EXPECT_EQ(core::port_held_message(guard, c.own_text), c.message);
    }
    EXPECT_EQ(PortGuard().holder(), std::nullopt);
}
