// The position buttons of the Super Site Editor fill the boxes and ticks of its frames from the
// stored home, the defaults, the GPS clipboard and a county centre line.
#include "bulk/multi_site_editor.h"
#include "bulk_fixture.h"
#include "core/scrambler.h"
#include "core/settings.h"
#include "gps/gps_editor_window.h"

#include <QComboBox>
#include <QFile>

namespace {

using bulk::BulkMode;
namespace box = bulk::box;

// "latitude|longitude|range|gps choice" and the four ticks of a frame.
QString frame(const bulk::BulkSettings &s, bool gps_frame)
{
    // Both loops below go through this list, so its order fixes the meaning of the marks as well
    // as of the values.
    const int b[] = {gps_frame ? box::gps_frame_latitude : box::latitude,
        gps_frame ? box::gps_frame_longitude : box::longitude,
        gps_frame ? box::gps_frame_range : box::range,
        gps_frame ? box::gps_frame_gps_enable : box::gps_enable};
    QString out;
    for (int i : b)
        out += s.value[size_t(i)] + QLatin1Char('|');
    for (int i : b)
        out += s.ticked[size_t(i)] ? QLatin1Char('x') : QLatin1Char('-');
    return out;
}

class PositionButtonsTest : public test::BulkTest
{
protected:
    // The window gets pointers to these two, so they live in the fixture and outlast the windows
    // the tests open. Tests may change them while a window is open.
    core::GpsDefaults defaults;
    core::GpsClipboard clipboard;

    std::unique_ptr<bulk::MultiSiteEditor> open(BulkMode mode)
    {
        bulk::SuperEditContext context;
        context.ws = &ws;
        context.defaults = &defaults;
        context.clipboard = &clipboard;
        return std::make_unique<bulk::MultiSiteEditor>(context, mode);
    }
};

TEST_F(PositionButtonsTest, UseHomeFillsBothFrames)
{
    auto window = open(BulkMode::MultiSite);
    // Having no home stored doesn't turn the button into a no-op: it still ticks the boxes and
    // sets the GPS choice to 1.
    window->use_home();
    // Nothing stored: the boxes are emptied and every tick set.
    EXPECT_EQ(frame(window->settings(), false), QStringLiteral("|||1|xxxx"));
    EXPECT_EQ(frame(window->settings(), true), QStringLiteral("|||1|xxxx"));

    // The home is stored in decimal degrees and reaches the boxes unchanged, unlike the defaults
    // and the clipboard, which hold the packed form.
    core::save_setting(QStringLiteral("home_lat"), QStringLiteral("45.5"), QStringLiteral("gps"));
    core::save_setting(
        QStringLiteral("home_long"), QStringLiteral("-122.25"), QStringLiteral("gps"));
    core::save_setting(QStringLiteral("home_range"), QStringLiteral("2.5"), QStringLiteral("gps"));
    window->use_home();
    EXPECT_EQ(frame(window->settings(), false), QStringLiteral("45.5|-122.25|2.5|1|xxxx"));
    EXPECT_EQ(frame(window->settings(), true), QStringLiteral("45.5|-122.25|2.5|1|xxxx"));
}

TEST_F(PositionButtonsTest, UseDefaultTakesTheAppliedParts)
{
    // The four zeros are flags that switch the parts on one by one. 33520768S is 33 + 52/60 +
    // 7.68/3600 = 33.8688, negative for south; 122150000W is -122.25.
    defaults = {QStringLiteral("33520768S"), QStringLiteral("122150000W"), QStringLiteral("10"), 0,
        0, 0, 0};
    auto window = open(BulkMode::GpsBulk);
    window->use_default();
    // With all flags off the button must change nothing, even though a position and a range are
    // present.
    EXPECT_EQ(frame(window->settings(), true), QStringLiteral("|||1|----"));

    defaults.apply_latitude = 1;
    defaults.apply_longitude = 1;
    window->use_default();
    // The range of 10 is not taken yet because its own flag is still off; its box stays empty and
    // without a tick.
    EXPECT_EQ(frame(window->settings(), false), QStringLiteral("-33.868800|-122.250000||1|xx--"));
    EXPECT_EQ(frame(window->settings(), true), QStringLiteral("-33.868800|-122.250000||1|xx--"));

    defaults.apply_range = 1;
    // Governs the GPS tick separately from the three position parts.
    defaults.gps_enabled = 1;
    window->use_default();
    EXPECT_EQ(frame(window->settings(), true), QStringLiteral("-33.868800|-122.250000|10|1|xxxx"));
}

// A target whose position the GPS editor copies.
class Target : public core::PositionTarget
{
public:
    core::PositionKind position_kind() const override { return core::PositionKind::Site; }
    // The values the copy is expected to deliver. The setter below ignores its argument, because
    // this test only reads from the target.
    core::Position position() const override
    {
        return {
            QStringLiteral("40123456N"), QStringLiteral("074123456W"), QStringLiteral("5"), true};
    }
    void set_position(const core::Position &) override { }
};

TEST_F(PositionButtonsTest, PasteGpsTakesWhatTheGpsEditorCopied)
{
    auto window = open(BulkMode::MultiSite);
    window->paste_gps();
    // An empty clipboard leaves the position boxes alone but still ticks the GPS choice.
    EXPECT_EQ(frame(window->settings(), false), QStringLiteral("|||1|---x"));

    Target target;
    gps::GpsEditorContext gps_context;
    gps_context.ws = &ws;
    gps_context.defaults = &defaults;
    // Must be the same clipboard object the site window was given; that is the only link between
    // the copy and the paste.
    gps_context.clipboard = &clipboard;
    gps_context.target = &target;
    gps::GpsEditorWindow editor(gps_context, gps::GpsEditorUse::Editor);
    editor.copy_gps();
    window->paste_gps();
    EXPECT_EQ(frame(window->settings(), false), QStringLiteral("40.209600|-74.209600|5|1|xxxx"));
    // Pasting fills only the frame of the current mode, whereas the home button fills both.
    EXPECT_EQ(frame(window->settings(), true), QStringLiteral("|||1|----"));
}

TEST_F(PositionButtonsTest, SetTakesTheChosenCountyLine)
{
    QFile file(env.program() + QStringLiteral("/editor.dll"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Writes the county list as the program expects it: each line scrambled on its own and ended
    // with a carriage return and line feed. The counties are deliberately not in alphabetical
    // order.
    for (const char *line :
        {"County Centre GPS data,ZOR-XT,,", "TX,Travis,30.267200,-97.743100", "A,B,40.1,-75.2"})
        file.write(core::scramble_text(QString::fromLatin1(line))->toLatin1() + "\r\n");
    // Closing writes the buffered lines out, which has to happen before the window opens and reads
    // the list.
    file.close();

    auto window = open(BulkMode::GpsBulk);
    auto *county_choice = window->findChild<QComboBox *>(QStringLiteral("Combo2"));
    auto *county_line_choice = window->findChild<QComboBox *>(QStringLiteral("Combo3"));
    ASSERT_TRUE(county_choice && county_line_choice);
    bulk::BulkSettings off = window->settings();
    // Set to 0 first, so that the 1 expected at the end can only come from the county button.
    off.value[box::gps_frame_gps_enable] = QStringLiteral("0");
    window->show_settings(off);

    // Without a choice the button must leave the frame as it is, including the 0 just set.
    window->set_county_centre(); // nothing chosen yet
    EXPECT_EQ(frame(window->settings(), true), QStringLiteral("|||0|----"));
    // The list's title line is no county: it is not offered.
    EXPECT_EQ(county_choice->findText(QStringLiteral("County Centre GPS data / ZOR-XT")), -1);
    EXPECT_EQ(county_choice->count(), 2);

    // The sorted display list names the line in file order.
    county_choice->activated(county_choice->findText(QStringLiteral("TX / Travis")));
    // The second box counts lines as they stand in the file, with the title at 0 and Travis at 1,
    // so the sorted text still leads to the right line.
    EXPECT_EQ(county_line_choice->currentIndex(), 1);
    window->set_county_centre();
    // The line holds only a latitude and a longitude; the range of 25 and the GPS choice of 1 are
    // supplied by the button.
    EXPECT_EQ(frame(window->settings(), true), QStringLiteral("30.267200|-97.743100|25|1|xxxx"));
}

} // namespace
