/*
 * Checks how settings kept as text become typed start-up values, and that what the shut-down
 * writes is read back. Each test puts raw texts in the store through one helper, or none at all,
 * then calls the readers and compares the fields. The general settings answer missing or unusable
 * text with a default or a bound, while the window placement also depends on the screen size and
 * stops at the first text that is no number. The last test replaces the helper with the program's
 * own writers to close the circle.
 */
#include "app/startup_settings.h"

#include "core/settings.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

using app::read_startup_settings;
using app::read_window_placement;

namespace {

// Each test gets a fixture of its own, and the test of the defaults relies on the store being
// empty when it begins.
class StartupSettingsTest : public ::testing::Test
{
protected:
    // Without a section the value goes where the general settings are read from; the link, GPS and
    // option values need "com", "gps" or "options".
    static void store(const QString &name, const QString &value, const QString &section = {})
    {
        core::save_setting(name, value, section);
    }
    test::TempEnvironment env;
};

// A screen of 12000 x 9000 twips (800 x 600 pixels).
constexpr int screen_w = 12000;
// Both sizes count 15 twips to the pixel: 12000 / 15 = 800 and 9000 / 15 = 600.
constexpr int screen_h = 9000;

} // namespace

TEST_F(StartupSettingsTest, EmptyStoreGivesEveryDefault)
{
    const app::StartupSettings s = read_startup_settings();
    EXPECT_EQ(s.link.com_port, 1);
    EXPECT_EQ(s.link.baud_rate, 57600);
    EXPECT_EQ(s.options.stored(0), QStringLiteral("test"));
    // The loop starts at 1 because option 0 has a default of its own, "test", checked above.
    for (int i = 1; i < core::ProgramOptions::count; ++i)
        EXPECT_EQ(s.options.stored(i), QString()) << i;
    EXPECT_TRUE(s.check_updates);
    // A mark that was never stored stays without a value, which keeps it apart from a stored
    // False.
    for (const auto &mark : s.tree_sort)
        EXPECT_FALSE(mark.has_value());
    EXPECT_EQ(s.gps.latitude, QString());
    EXPECT_EQ(s.gps.longitude, QString());
    EXPECT_EQ(s.gps.range, QStringLiteral("10"));
    // The flags are 0 or 1, so a sum of 4 means that all four are on by default.
    EXPECT_EQ(
        s.gps.gps_enabled + s.gps.apply_latitude + s.gps.apply_longitude + s.gps.apply_range, 4);
    EXPECT_TRUE(s.show_x2_warning);
    EXPECT_EQ(s.browser_width, 3200);
    EXPECT_EQ(s.rr_user, QString());
}

TEST_F(StartupSettingsTest, StoredValuesAreHeldWithinTheirBounds)
{
    struct Case
    {
        const char *comport, *baudrate, *browser_left;
        int port, speed, width;
    };
    // The port is held to 1 to 99, so 0 gives 1 and 150 gives 99, and "12.6" rounds to 13. A speed
    // of 4800 or a word falls back to 57600. The browser width is held to 250 to 6000: 100 is
    // raised, 9000 is cut, an empty text gives 3200, and "4000abc" counts as its leading 4000.
    const Case cases[] = {
        {"0", "4800", "100", 1, 57600, 250},
        {"150", "115200", "9000", 99, 115200, 6000},
        {"abc", "fast", "", 1, 57600, 3200},
        {"7", "9600", "4000", 7, 9600, 4000},
        {"12.6", "38400", "4000abc", 13, 38400, 4000},
    };
    // Each round overwrites the same three settings, so no case sees the values of the one before.
    for (const Case &c : cases) {
        store(QStringLiteral("comport"), QString::fromLatin1(c.comport), QStringLiteral("com"));
        store(QStringLiteral("baudrate"), QString::fromLatin1(c.baudrate), QStringLiteral("com"));
        store(QStringLiteral("browser_left"), QString::fromLatin1(c.browser_left));
        const app::StartupSettings s = read_startup_settings();
        EXPECT_EQ(s.link.com_port, c.port) << c.comport;
        EXPECT_EQ(s.link.baud_rate, c.speed) << c.baudrate;
        EXPECT_EQ(s.browser_width, c.width) << c.browser_left;
    }
}

TEST_F(StartupSettingsTest, MarksFlagsAndOptionsAreReadAsStored)
{
    store(QStringLiteral("treesort0"), QStringLiteral("False"));
    store(QStringLiteral("treesort1"), QStringLiteral("True"));
    store(QStringLiteral("treesort2"), QStringLiteral("true"));
    store(QStringLiteral("checkupdates"), QStringLiteral("False"));
    // The stored flag has the opposite sense to the field: "True" here turns show_x2_warning off,
    // as the check below expects.
    store(QStringLiteral("showwarning1"), QStringLiteral("True"));
    const QString gps = QStringLiteral("gps");
    store(QStringLiteral("def_ena0"), QStringLiteral("0"), gps);
    // GPS flags are compared as numbers with 1, so "1.0" is on, while "2" and "yes" are off
    // although a missing flag defaults to on.
    store(QStringLiteral("def_ena1"), QStringLiteral("1.0"), gps);
    store(QStringLiteral("def_ena2"), QStringLiteral("2"), gps);
    store(QStringLiteral("def_ena3"), QStringLiteral("yes"), gps);
    store(QStringLiteral("def_lat"), QStringLiteral("403000.00N"), gps);
    // A stored text for option 0 takes the place of its default "test".
    store(QStringLiteral("optie0"), QStringLiteral("kept"), QStringLiteral("options"));
    store(QStringLiteral("optie50"), QStringLiteral("last"), QStringLiteral("options"));

    const app::StartupSettings s = read_startup_settings();
    EXPECT_EQ(s.tree_sort[0], std::optional<bool>(false));
    EXPECT_EQ(s.tree_sort[1], std::optional<bool>(true));
    EXPECT_FALSE(s.tree_sort[2].has_value()); // only the exact texts count
    EXPECT_FALSE(s.tree_sort[3].has_value());
    EXPECT_FALSE(s.check_updates);
    EXPECT_FALSE(s.show_x2_warning);
    EXPECT_EQ(s.gps.gps_enabled, 0);
    EXPECT_EQ(s.gps.apply_latitude, 1);
    EXPECT_EQ(s.gps.apply_longitude, 0);
    EXPECT_EQ(s.gps.apply_range, 0);
    EXPECT_EQ(s.gps.latitude, QStringLiteral("403000.00N"));
    EXPECT_EQ(s.options.stored(0), QStringLiteral("kept"));
    EXPECT_EQ(s.options.stored(50), QStringLiteral("last"));
}

TEST_F(StartupSettingsTest, WindowPlacementAcceptsOnlyValuesWithinTheScreen)
{
    // Nothing stored: Left 100, Top 100, the screen's size, normal state.
    app::WindowPlacement p = read_window_placement(screen_w, screen_h);
    EXPECT_EQ(p.left, 100);
    EXPECT_EQ(p.top, 100);
    EXPECT_EQ(p.width, screen_w);
    EXPECT_EQ(p.height, screen_h);
    EXPECT_FALSE(p.maximized);

    struct Case
    {
        const char *name;
        const char *stored;
        // A pointer to member lets one table check different fields of the placement.
        std::optional<int> app::WindowPlacement::*field;
        int expected;
    };
    // Left must lie above -1000 and below the screen width less 1000 (12000 - 1000 = 11000), and
    // top below 9000 - 1000 = 8000; otherwise each becomes 100. Width and height may exceed the
    // screen by 1500, giving 13500 and 10500. A width beyond that, or a height of 0, becomes the
    // screen's size less 500: 11500 or 8500.
    const Case cases[] = {
        {"wleft", "-999", &app::WindowPlacement::left, -999},
        {"wleft", "-1000", &app::WindowPlacement::left, 100},
        {"wleft", "10999", &app::WindowPlacement::left, 10999},
        {"wleft", "11000", &app::WindowPlacement::left, 100},
        {"wtop", "7999", &app::WindowPlacement::top, 7999},
        {"wtop", "8000", &app::WindowPlacement::top, 100},
        {"wwidth", "13500", &app::WindowPlacement::width, 13500},
        {"wwidth", "13501", &app::WindowPlacement::width, 11500},
        {"wheight", "0", &app::WindowPlacement::height, 8500},
        {"wheight", "10500", &app::WindowPlacement::height, 10500},
    };
    // Stored values stay for the later cases: the width rows run with left 11000 and top 8000
    // still in the store. A number out of range is replaced and the reading goes on, unlike a text
    // that is no number.
    for (const Case &c : cases) {
        store(QString::fromLatin1(c.name), QString::fromLatin1(c.stored));
        p = read_window_placement(screen_w, screen_h);
        // The field is an optional, and an empty one equals no int, so a value left unset fails
        // the check instead of being read.
        EXPECT_EQ(p.*(c.field), c.expected) << c.name << " " << c.stored;
    }
    // A zero height leaves the width alone.
    store(QStringLiteral("wwidth"), QStringLiteral("9000"));
    store(QStringLiteral("wheight"), QStringLiteral("0"));
    p = read_window_placement(screen_w, screen_h);
    EXPECT_EQ(p.width, 9000);
    EXPECT_EQ(p.height, 8500);

    // Of these states only "2" restores a maximized window.
    const std::pair<const char *, bool> states[] = {{"2", true}, {"1", false}, {"0", false}};
    for (const auto &[state, maximized] : states) {
        store(QStringLiteral("wstate"), QString::fromLatin1(state));
        EXPECT_EQ(read_window_placement(screen_w, screen_h).maximized, maximized) << state;
    }
}

// Placement values are read in order, left before top. The text "top" ends the reading there, so
// left keeps its 1500, and the width and state stay unset although good values are stored for
// them.
TEST_F(StartupSettingsTest, AValueThatIsNoNumberEndsTheRestoring)
{
    store(QStringLiteral("wleft"), QStringLiteral("1500"));
    store(QStringLiteral("wtop"), QStringLiteral("top"));
    store(QStringLiteral("wwidth"), QStringLiteral("9000"));
    store(QStringLiteral("wstate"), QStringLiteral("2"));
    const app::WindowPlacement p = read_window_placement(screen_w, screen_h);
    EXPECT_EQ(p.left, 1500);
    EXPECT_FALSE(p.top.has_value());
    EXPECT_FALSE(p.width.has_value());
    EXPECT_FALSE(p.height.has_value());
    EXPECT_FALSE(p.maximized);
}

// Writes a full set of settings with values that differ from most defaults, so that a value lost
// on the way shows up as its default.
TEST_F(StartupSettingsTest, WhatTheShutDownWritesTheStartUpReadsBack)
{
    app::ShutdownSettings out;
    out.check_updates = false;
    out.left = 1500;
    out.top = 1200;
    out.width = 9000;
    out.height = 6000;
    out.state = app::WindowState::Maximized;
    out.gps.latitude = QStringLiteral("403000.00N");
    out.gps.longitude = QStringLiteral("0740000.00W");
    out.gps.range = QStringLiteral("25");
    out.gps.apply_range = 0;
    out.tree_sort = {false, false, true, false};
    // Option 0 is left out by the writer; reading it back below must give the default "test", not
    // this text.
    out.options.stored(0) = QStringLiteral("never written");
    out.options.stored(4) = QStringLiteral("1");
    out.options.stored(5) = QStringLiteral("/data/main.pfl");
    out.browser_width = 4000;
    // The link settings have a writer of their own, so both calls are needed before everything can
    // be read back.
    app::write_link_settings({12, 115200, QStringLiteral("/dev/ttyUSB1")});
    app::write_shutdown_settings(out);

    // Empty options are stored as the filler alone.
    EXPECT_EQ(core::registry_read_value(
                  QStringLiteral("Software\\Korvo\\ZOR-XT\\options"), QStringLiteral("optie1")),
        QVariant(QStringLiteral("x")));
    // The writer has to use the spelling "True", since the reader takes no other case, such as
    // "true", for a mark.
    EXPECT_EQ(core::get_setting(QStringLiteral("treesort2"), QStringLiteral("x"), QString()),
        QStringLiteral("True"));

    const app::StartupSettings in = read_startup_settings();
    EXPECT_EQ(in.link.com_port, 12);
    EXPECT_EQ(in.link.baud_rate, 115200);
    EXPECT_EQ(in.link.port_path, QStringLiteral("/dev/ttyUSB1"));
    EXPECT_FALSE(in.check_updates);
    // Nothing above sets this warning, yet it is on with an empty store; the shut-down itself is
    // what turns it off.
    EXPECT_FALSE(in.show_x2_warning);
    EXPECT_EQ(in.gps.latitude, out.gps.latitude);
    EXPECT_EQ(in.gps.longitude, out.gps.longitude);
    EXPECT_EQ(in.gps.range, QStringLiteral("25"));
    EXPECT_EQ(in.gps.apply_range, 0);
    EXPECT_EQ(in.gps.gps_enabled, 1);
    EXPECT_EQ(in.tree_sort[2], std::optional<bool>(true));
    EXPECT_EQ(in.tree_sort[1], std::optional<bool>(false));
    EXPECT_EQ(in.options.stored(0), QStringLiteral("test"));
    EXPECT_EQ(in.options.stored(4), QStringLiteral("1"));
    EXPECT_EQ(in.options.stored(5), QStringLiteral("/data/main.pfl"));
    EXPECT_EQ(in.browser_width, 4000);

    // The position and size lie within the bounds for this screen, so they come back unaltered,
    // and the Maximized state reads as true.
    const app::WindowPlacement p = read_window_placement(screen_w, screen_h);
    EXPECT_EQ(p.left, 1500);
    EXPECT_EQ(p.top, 1200);
    EXPECT_EQ(p.width, 9000);
    EXPECT_EQ(p.height, 6000);
    EXPECT_TRUE(p.maximized);
}
