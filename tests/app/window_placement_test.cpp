/*
 * Checks where windows open: the main window from its stored placement, other windows from their
 * current client area, and a window that must stand clear of the main window's bars. Stored values
 * are in twips, while results and screens are in pixels. An AppliedGeometry pairs the position of
 * the outer frame with the size of the client area inside it, so frame margins must be added
 * before a result is compared with a screen edge. The expected numbers follow from that sum.
 */
#include "app/window_placement.h"

#include <gtest/gtest.h>

using app::applied_geometry;
using app::AppliedGeometry;
using app::WindowPlacement;

namespace {

// Twips of a pixel count, as the store holds them.
int tw(int pixels)
{
    // A twip is 1/1440 inch, so 15 to the pixel means 96 pixels to the inch; 7 pixels become 105
    // twips.
    return pixels * 15;
}

WindowPlacement stored(int left, int top, int width, int height)
{
    WindowPlacement p;
    p.left = tw(left);
    p.top = tw(top);
    p.width = tw(width);
    p.height = tw(height);
    // Marks the size as one saved earlier, unlike the first start below, which leaves this flag
    // alone.
    p.size_stored = true;
    return p;
}

// QMargins takes left, top, right, bottom, so this frame adds 2 pixels to a client's width and 21
// to its height.
const QMargins openbox_frame(1, 20, 1, 1);
const QMargins no_frame;
const QRect screen_1280(0, 0, 1280, 900);
const QRect screen_1024(0, 0, 1024, 768);

} // namespace

TEST(WindowPlacement, TheStoredGeometryComesBackAsStored)
{
    // What the shut-down stores (frame position, client size) is what the start applies, framed or
    // not: a restart without a move leaves it unchanged.
    for (const QMargins &frame : {openbox_frame, no_frame}) {
        // The two empty arguments are the current position and size, which are not needed when the
        // placement holds each value.
        const AppliedGeometry applied =
            applied_geometry(stored(7, 7, 1000, 700), {}, {}, frame, {screen_1280});
        EXPECT_EQ(applied, (AppliedGeometry {{7, 7}, {1000, 700}})) << frame.top();
    }
}

// A stored size is kept if it fits with its frame, and the window is moved instead. At the right
// edge, 800 plus 2 of frame is 802, and 1280 - 802 gives a left of 478. Above a bottom panel, 600
// plus 21 is 621, and 770 - 621 gives a top of 149. Only a window larger than the screen is cut
// down: 1024 - 2 by 768 - 21 is 1022 by 747.
TEST(WindowPlacement, WindowsAreFittedAndPulledBackOntoTheirScreen)
{
    const QRect left_screen(0, 0, 1280, 900);
    const QRect right_screen(1280, 0, 1024, 768);
    const QRect panel_screen(0, 30, 1280, 870); // a panel along the top edge
    struct Case
    {
        const char *what;
        WindowPlacement placement;
        QMargins frame;
        QList<QRect> screens;
        AppliedGeometry expected;
    };
    const Case cases[] = {
        // The values a creeping restore left behind: the title bar above the screen.
        {"title bar above the screen", stored(5, -33, 1000, 700), openbox_frame, {screen_1280},
            {{5, 0}, {1000, 700}}},
        {"menu bar cut by the top panel", stored(100, 20, 800, 600), openbox_frame, {panel_screen},
            {{100, 30}, {800, 600}}},
        // A window partly off its screen opens whole on it.
        {"partly off the right edge", stored(1000, 100, 800, 600), openbox_frame, {screen_1280},
            {{478, 100}, {800, 600}}},
        {"the status bar below the screen", stored(7, 27, 1271, 768), QMargins(1, 20, 1, 5),
            {QRect(0, 0, 1280, 800)}, {{7, 7}, {1271, 768}}},
        {"the bottom edge in the panel along the bottom", stored(100, 200, 800, 600), openbox_frame,
            {QRect(0, 0, 1280, 770)}, {{100, 149}, {800, 600}}},
        {"title bar all but gone to the right", stored(1250, 100, 800, 600), openbox_frame,
            {screen_1280}, {{478, 100}, {800, 600}}},
        {"on the second screen", stored(1400, 50, 800, 600), openbox_frame,
            {left_screen, right_screen}, {{1400, 50}, {800, 600}}},
        {"beyond the second screen: back onto it", stored(2600, 50, 800, 600), openbox_frame,
            {left_screen, right_screen}, {{1502, 50}, {800, 600}}},
        {"a screen no longer there: onto the nearest", stored(-1500, 200, 800, 600), no_frame,
            {screen_1024}, {{0, 168}, {800, 600}}},
        {"larger than the screen", stored(0, 0, 1400, 1000), openbox_frame, {screen_1024},
            {{0, 0}, {1022, 747}}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(applied_geometry(c.placement, {}, {}, c.frame, c.screens), c.expected) << c.what;
    }
}

// Here the left edge stays and the size gives way, the reverse of a stored placement. On a screen
// 1024 wide, a left of 7 leaves 1017 for the outer width, so the client is 1017 wide without a
// frame and 1015 with one. On the screen that begins at 30, a top of 7 would lie outside, so the
// window has to start lower.
TEST(WindowPlacement, AFirstStartFitsTheAvailableArea)
{
    // Nothing stored: Left and Top 100 twips, the screen's size as the size.
    for (const QRect &screen : {screen_1280, screen_1024, QRect(0, 30, 1024, 738)}) {
        WindowPlacement first;
        first.left = tw(7);
        first.top = tw(7);
        first.width = tw(screen.width());
        first.height = tw(screen.height());
        for (const QMargins &frame : {no_frame, openbox_frame}) {
            const AppliedGeometry applied = applied_geometry(first, {}, {}, frame, {screen});
            // The outer rectangle is rebuilt from the frame position and the client size plus
            // margins, since the screen has to hold the frame too.
            const QRect outer(applied.frame_position,
                applied.client_size
                    + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
            EXPECT_TRUE(screen.contains(outer)) << screen.height() << " " << frame.top();
            EXPECT_EQ(outer.bottomRight(), screen.bottomRight());
            EXPECT_EQ(outer.left(), 7);
        }
    }
}

TEST(WindowPlacement, UnstoredValuesKeepTheCurrentGeometry)
{
    // Top, width and height are left unset, so they come from the current position and size passed
    // in, even though size_stored is true.
    WindowPlacement left_only;
    left_only.left = tw(40);
    left_only.size_stored = true;
    EXPECT_EQ(applied_geometry(left_only, {10, 20}, {500, 400}, no_frame, {screen_1280}),
        (AppliedGeometry {{40, 20}, {500, 400}}));
    // With no screen known the stored values are applied as they are.
    EXPECT_EQ(applied_geometry(stored(-50, -50, 300, 200), {}, {}, no_frame, {}),
        (AppliedGeometry {{-50, -50}, {300, 200}}));
}

// The input is the client rectangle, but the result gives the frame's position: a client at 100,
// 120 has its frame at 99, 100. A client at 7, 7 would put the title bar at -13, so the top
// becomes 0. The least size wins over both the current size and the screen: 500 by 500 grows to
// 1100 by 800, and the window then starts at the screen's corner so that its title bar can be
// reached.
TEST(WindowPlacement, EveryOtherWindowIsFittedWithinItsScreen)
{
    const QRect panel_screen(0, 30, 1024, 738); // a panel along the top edge
    struct Case
    {
        const char *what;
        QRect client;
        QMargins frame;
        QRect available;
        QSize minimum;
        AppliedGeometry expected;
    };
    const Case cases[] = {
        {"fits: left as it is", {100, 120, 600, 400}, openbox_frame, screen_1024, {},
            {{99, 100}, {600, 400}}},
        {"placed by its client before it had a frame: the title bar above the screen",
            {7, 7, 773, 533}, openbox_frame, screen_1024, {}, {{6, 0}, {773, 533}}},
        {"wider and taller than the screen", {0, 147, 1210, 900}, openbox_frame, screen_1024, {},
            {{0, 0}, {1022, 747}}},
        {"off the right and the bottom edge", {800, 600, 400, 300}, no_frame, screen_1024, {},
            {{624, 468}, {400, 300}}},
        {"under a panel", {50, 10, 400, 300}, openbox_frame, panel_screen, {},
            {{49, 30}, {400, 300}}},
        {"its least size larger than the screen: title bar and left edge in sight",
            {300, 300, 500, 500}, openbox_frame, screen_1024, {1100, 800}, {{0, 0}, {1100, 800}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(app::fitted_window(c.client, c.frame, c.available, c.minimum), c.expected)
            << c.what;
}

// These rectangles are outer frames, so no margins are added. The bars end at 7 + 110 = 117, which
// leaves 768 - 117 = 651 below them. A height of 768 shrinks to 651 when the least height is 400;
// with a least height of 700 it stops there, and the top rises to 768 - 700 = 68, over part of the
// bars. A least height equal to the window's own stands for a fixed height.
TEST(WindowPlacement, AWindowInFrontOfAllOpensClearOfTheMainWindowsBars)
{
    const QRect bars(7, 7, 1017, 110); // title bar, menu bar and toolbar
    const struct
    {
        const char *what;
        QRect frame;
        int least_height;
        QRect expected;
    } cases[] = {
        {"over the menus: just below them", {7, 7, 728, 622}, 622, {7, 117, 728, 622}},
        {"already below them", {300, 140, 728, 622}, 400, {300, 140, 728, 622}},
        {"too tall, of a fixed height: as low as the screen lets it", {7, 7, 728, 700}, 700,
            {7, 68, 728, 700}},
        {"too tall: made shorter to stand below them", {7, 7, 773, 768}, 400, {7, 117, 773, 651}},
        {"too tall even at its least height: that height, as low as it goes", {7, 7, 773, 768}, 700,
            {7, 68, 773, 700}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(app::clear_of_bars(c.frame, bars, screen_1024, c.least_height), c.expected)
            << c.what;
}
