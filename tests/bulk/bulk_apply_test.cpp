// Apply of the Super Site Editor, through its window: the ticked settings reach exactly the ticked
// records, every other line stays byte-identical, and the systems whose lines changed are marked.
#include "bulk/multi_site_editor.h"
#include "bulk_fixture.h"
#include "model/node_ops.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <map>

namespace {

using bulk::BulkMode;
namespace box = bulk::box;

struct ApplyCase
{
    const char *name;
    BulkMode mode;
    int choice;
    QStringList ticked_rows;
    std::map<int, QString> ticked_boxes; // tick box -> the value of its box
    std::map<QString, QString> changed; // key -> the line afterwards
    std::vector<int> marked;
    QString message;
};

class ApplyTest : public test::BulkTest, public ::testing::WithParamInterface<ApplyCase>
{
};

void tick_rows(QTreeWidget *list, const QStringList &keys)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        if (keys.contains(item->data(0, Qt::UserRole).toString()))
            item->setCheckState(0, Qt::Checked);
    }
}

TEST_P(ApplyTest, WritesTheTickedFieldsOfTheTickedRows)
{
    const ApplyCase &c = GetParam();
    bulk::SuperEditContext context;
    context.ws = &ws;
    bulk::MultiSiteEditor window(context, c.mode);
    window.choose(c.choice);
    tick_rows(
        c.mode == BulkMode::MultiSite ? window.site_list() : window.gps_list(), c.ticked_rows);
    bulk::BulkSettings s = window.settings();
    for (const auto &[b, value] : c.ticked_boxes) {
        s.ticked[size_t(b)] = true;
        s.value[size_t(b)] = value;
    }
    window.show_settings(s);

    QStringList expected = lines();
    for (QString &line : expected) {
        for (const auto &[key, text] : c.changed) {
            const QString head = key + QLatin1Char('=');
            const int at = line.indexOf(QLatin1Char('>'));
            if (line.mid(at + 1).startsWith(head))
                line = line.left(at + 1) + head + text;
        }
    }
    window.apply();

    EXPECT_EQ(lines(), expected);
    for (int system : {1, 2, 5})
        EXPECT_EQ(ws.system_changed(system),
            std::find(c.marked.begin(), c.marked.end(), system) != c.marked.end())
            << system;
    EXPECT_EQ(dialogs.messages(), c.message.isEmpty() ? QStringList() : QStringList {c.message});
}

INSTANTIATE_TEST_SUITE_P(Apply, ApplyTest,
    ::testing::Values(
        // The quick key box untouched gives "None"; "Off" gives 0; positions in record form.
        ApplyCase {"QuickKeyLockoutPosition", BulkMode::MultiSite, 999,
            test::list({"SIT-002-001", "SIT-005-001"}),
            {{box::quick_key, "None"}, {box::lockout, "0"}, {box::latitude, "-33.8688"},
                {box::longitude, "151.2093"}},
            {{"SIT-002-001",
                 "SIF,type,North,None,0,0,AUTO,0,0,rsv,rsv,None,33520768S,151123348E,5,1,rsv,"
                 "800/900 Standard,Wide(standard),400,"},
                {"SIT-005-001",
                    "SIF,type,Capitol,None,0,0,NFM,0,0,rsv,rsv,None,33520768S,151123348E,25,1,rsv,"
                    "800/900 Standard,Wide(standard),1000,"}},
            {2, 5}, {}},
        // Every box of the frame; positions held within their limits, a fractional range kept.
        ApplyCase {"EveryField", BulkMode::MultiSite, 2, test::list({"SIT-002-002"}),
            {{box::quick_key, "7"}, {box::hold, "045"}, {box::lockout, "1"},
                {box::modulation, "NFM"}, {box::attenuator, "0"}, {box::control_only, "1"},
                {box::startup_key, "9"}, {box::latitude, "95"}, {box::longitude, "-200"},
                {box::range, "2.5"}, {box::gps_enable, "0"}, {box::band_plan, "800 Splinter"},
                {box::edacs_type, "Narrow"}, {box::p25_wait, "1000"}},
            {{"SIT-002-002",
                "SIF,type,South,7,45,1,NFM,0,1,rsv,rsv,9,90000000N,180000000W,2.5,0,rsv,"
                "800 Splinter,Narrow,1000,"}},
            {2}, {}},
        // A site row and a group row with only the range ticked.
        ApplyCase {"GpsRangeOnSiteAndGroup", BulkMode::GpsBulk, 2,
            test::list({"SIT-002-001", "GRP-002-00"}), {{box::gps_frame_range, "25"}},
            {{"SIT-002-001",
                 "SIF,type,North,1,0,0,AUTO,0,0,rsv,rsv,None,40123456N,074123456W,25,1,rsv,"
                 "800/900 Standard,Wide(standard),400,"},
                {"GRP-002-00", "GIN,type,Dispatch,2,0,33520768S,151123348E,25,1"}},
            {2}, {}},
        // A zero or empty position writes the unset texts, never an empty field.
        ApplyCase {"GpsZeroPosition", BulkMode::GpsBulk, 997,
            test::list({"GRP-005-03", "SIT-005-001"}),
            {{box::gps_frame_latitude, "0"}, {box::gps_frame_longitude, ""},
                {box::gps_frame_gps_enable, "0"}},
            {{"GRP-005-03", "GIN,type,Statewide,None,0,00000000N,000000000W,0,0"},
                {"SIT-005-001",
                    "SIF,type,Capitol,7,0,0,NFM,0,0,rsv,rsv,None,00000000N,000000000W,25,0,rsv,"
                    "800/900 Standard,Wide(standard),1000,"}},
            {5}, {}},
        // Writing what a record holds already changes nothing and marks nothing.
        ApplyCase {"SameValue", BulkMode::GpsBulk, 2, test::list({"SIT-002-001"}),
            {{box::gps_frame_gps_enable, "1"}}, {}, {}, {}},
        ApplyCase {
            "RowWithoutField", BulkMode::MultiSite, 2, test::list({"SIT-002-001"}), {}, {}, {}, {}},
        // The hold time is a whole number of seconds: its fraction is cut, as a file's is.
        ApplyCase {"HoldIsCutToAWholeNumber", BulkMode::MultiSite, 2, test::list({"SIT-002-001"}),
            {{box::hold, " 3.50"}},
            {{"SIT-002-001",
                "SIF,type,North,1,3,0,AUTO,0,0,rsv,rsv,None,40123456N,074123456W,5,1,rsv,"
                "800/900 Standard,Wide(standard),400,"}},
            {2}, {}},
        // A position box without a number is told with its limits; nothing is written.
        ApplyCase {"GpsLatitudeWithoutANumber", BulkMode::GpsBulk, 2,
            test::list({"SIT-002-001", "GRP-002-00"}),
            {{box::gps_frame_latitude, "abc"}, {box::gps_frame_range, "9"}}, {}, {},
            QStringLiteral("The latitude \"abc\" is not a number from -90 to 90.")},
        ApplyCase {"GpsRangeWithoutANumber", BulkMode::GpsBulk, 2, test::list({"GRP-002-00"}),
            {{box::gps_frame_range, "abc"}}, {}, {},
            QStringLiteral("The range \"abc\" is not a number from 0 to 150.")},
        ApplyCase {"SiteLongitudeWithoutANumber", BulkMode::MultiSite, 2,
            test::list({"SIT-002-001"}), {{box::longitude, "0x10"}, {box::lockout, "0"}}, {}, {},
            QStringLiteral("The longitude \"0x10\" is not a number from -180 to 180.")},
        // A box whose number is beyond a double is told with its limits; nothing is written.
        ApplyCase {"HoldBeyondADouble", BulkMode::MultiSite, 2, test::list({"SIT-002-001"}),
            {{box::hold, "1e400"}, {box::lockout, "0"}}, {}, {},
            QStringLiteral("The hold time \"1e400\" is outside 0 to 255 seconds.")},
        ApplyCase {"LatitudeBeyondADouble", BulkMode::GpsBulk, 2, test::list({"SIT-002-001"}),
            {{box::gps_frame_latitude, "-1e400"}, {box::gps_frame_range, "9"}}, {}, {},
            QStringLiteral("The latitude \"-1e400\" is outside -90 to 90.")},
        ApplyCase {"NoRowSites", BulkMode::MultiSite, 2, {}, {{box::hold, "9"}}, {}, {},
            QStringLiteral("Please select one or more sites/system")},
        ApplyCase {"NoRowGroups", BulkMode::GpsBulk, 997, {}, {{box::gps_frame_range, "9"}}, {}, {},
            QStringLiteral("Please select one or more groups.")}),
    [](const auto &info) { return std::string(info.param.name); });

class ApplyBoxesTest : public test::BulkTest
{
};

TEST_F(ApplyBoxesTest, ApplyShowsTheNormalisedNumbers)
{
    bulk::SuperEditContext context;
    context.ws = &ws;
    bulk::MultiSiteEditor window(context, BulkMode::GpsBulk);
    bulk::BulkSettings s = window.settings();
    s.value[box::hold] = QStringLiteral(" 12abc");
    s.value[box::gps_frame_range] = QString();
    s.value[box::gps_frame_latitude] = QStringLiteral("40.50");
    s.value[box::gps_frame_longitude] = QStringLiteral("-1e1");
    window.show_settings(s);
    window.apply();
    const bulk::BulkSettings after = window.settings();
    EXPECT_EQ(after.value[box::hold], QStringLiteral("12"));
    EXPECT_EQ(after.value[box::gps_frame_range], QStringLiteral("0"));
    EXPECT_EQ(after.value[box::gps_frame_latitude], QStringLiteral("40.5"));
    EXPECT_EQ(after.value[box::gps_frame_longitude], QStringLiteral("-10"));
    EXPECT_FALSE(ws.data_changed());

    // A hold time is held within 0..255 seconds; a box beyond a double keeps its text.
    s.value[box::hold] = QStringLiteral("300.5");
    s.value[box::gps_frame_latitude] = QStringLiteral("1e400");
    window.show_settings(s);
    window.apply();
    EXPECT_EQ(window.settings().value[box::hold], QStringLiteral("255"));
    EXPECT_EQ(window.settings().value[box::gps_frame_latitude], QStringLiteral("1e400"));
}

// A ticked position past its limits is stored as the limit, and the line under the lists says so
// as the GPS editor does.
TEST_F(ApplyBoxesTest, ANumberHeldWithinItsLimitsIsSaid)
{
    bulk::SuperEditContext context;
    context.ws = &ws;
    bulk::MultiSiteEditor window(context, BulkMode::GpsBulk);
    window.show();
    window.choose(2);
    tick_rows(window.gps_list(), test::list({"SIT-002-001"}));
    bulk::BulkSettings s = window.settings();
    s.value[box::gps_frame_latitude] = QStringLiteral("90.0000001");
    s.ticked[box::gps_frame_latitude] = true;
    s.value[box::gps_frame_range] = QStringLiteral("150.5");
    s.ticked[box::gps_frame_range] = true;
    window.show_settings(s);
    window.apply();
    // With ZOR_SCREENSHOTS naming a folder, the window is kept there as a picture to look at.
    if (const QString folder = qEnvironmentVariable("ZOR_SCREENSHOTS"); !folder.isEmpty()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        window.grab().save(folder + QStringLiteral("/bulk-held-numbers.png"));
    }
    EXPECT_EQ(model::get_node_text(QStringLiteral("SIT-002-001"), ws.tv_data).split(',').mid(12, 3),
        (QStringList {"90000000N", "074123456W", "150"}));
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("apply_status"))->text(),
        QStringLiteral("Applied to 1 site. The range \"150.5\" is outside 0 to 150: 150 was "
                       "stored. The latitude \"90.0000001\" is outside -90 to 90: 90 was "
                       "stored."));
}

// A ticked hold time is stored as the whole number of seconds the site's record keeps, and the
// line says so when that is not the number typed; a whole number in another form is not told.
TEST_F(ApplyBoxesTest, AHoldTimeHeldToAWholeNumberIsSaid)
{
    const struct
    {
        const char *typed;
        const char *stored;
        const char *said;
    } cases[] = {
        {"90.0000001", "90",
            "Applied to 1 site. The hold time \"90.0000001\" is not a whole number from 0 to 255 "
            "seconds: 90 was stored."},
        {"254.9", "254",
            "Applied to 1 site. The hold time \"254.9\" is not a whole number from 0 to 255 "
            "seconds: 254 was stored."},
        {"1e3", "255",
            "Applied to 1 site. The hold time \"1e3\" is outside 0 to 255 seconds: 255 was "
            "stored."},
        {"255.5", "255",
            "Applied to 1 site. The hold time \"255.5\" is outside 0 to 255 seconds: 255 was "
            "stored."},
        {"12.000", "12", "Applied to 1 site."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        bulk::SuperEditContext context;
        context.ws = &ws;
        bulk::MultiSiteEditor window(context, BulkMode::MultiSite);
        window.choose(2);
        tick_rows(window.site_list(), test::list({"SIT-002-001"}));
        bulk::BulkSettings s = window.settings();
        s.value[box::hold] = QLatin1String(c.typed);
        s.ticked[box::hold] = true;
        window.show_settings(s);
        window.apply();
        EXPECT_EQ(
            model::get_node_text(QStringLiteral("SIT-002-001"), ws.tv_data).section(',', 4, 4),
            QLatin1String(c.stored));
        EXPECT_EQ(window.settings().value[box::hold], QLatin1String(c.stored));
        EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("apply_status"))->text(),
            QLatin1String(c.said));
        EXPECT_EQ(dialogs.messages(), QStringList());
    }
}

// A number box whose setting is not ticked is not judged: what it holds, a number or not, keeps
// no other setting from being applied, and stays in the box to be ticked later.
TEST_F(ApplyBoxesTest, AnUntickedBoxIsNotJudged)
{
    const struct
    {
        BulkMode mode;
        int box;
        const char *text;
    } cases[] = {
        {BulkMode::MultiSite, box::hold, "1,5"},
        {BulkMode::MultiSite, box::hold, "abc"},
        {BulkMode::MultiSite, box::latitude, "abc"},
        {BulkMode::MultiSite, box::longitude, "1e400"},
        {BulkMode::MultiSite, box::range, "1,5"},
        {BulkMode::GpsBulk, box::gps_frame_latitude, "nan"},
        {BulkMode::GpsBulk, box::gps_frame_longitude, "154.0.0"},
        {BulkMode::GpsBulk, box::gps_frame_range, "abc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        ws.tv_data.clear();
        test::add_lines(ws.tv_data, test::bulk_fixture_lines);
        dialogs.clear();
        bulk::SuperEditContext context;
        context.ws = &ws;
        bulk::MultiSiteEditor window(context, c.mode);
        window.choose(2);
        const bool sites = c.mode == BulkMode::MultiSite;
        tick_rows(sites ? window.site_list() : window.gps_list(), test::list({"SIT-002-001"}));
        bulk::BulkSettings s = window.settings();
        s.value[size_t(c.box)] = QLatin1String(c.text);
        // Only Modulation (NFM) or GPS enabled (Off) is ticked.
        const int ticked = sites ? box::modulation : box::gps_frame_gps_enable;
        s.ticked[size_t(ticked)] = true;
        s.value[size_t(ticked)] = sites ? QStringLiteral("NFM") : QStringLiteral("0");
        window.show_settings(s);
        window.apply();
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("apply_status"))->text(),
            QStringLiteral("Applied to 1 site."));
        EXPECT_EQ(model::get_node_text(QStringLiteral("SIT-002-001"), ws.tv_data)
                      .section(',', sites ? 6 : 15, sites ? 6 : 15),
            sites ? QStringLiteral("NFM") : QStringLiteral("0"));
        EXPECT_EQ(window.settings().value[size_t(c.box)], QLatin1String(c.text));
    }
}

// Every number box of a frame refuses a text that is no number: the message names the box, nothing
// is written, and the box keeps its text and the focus, whatever other boxes Apply normalised; a
// box of the frame the mode hides is read as before, since nothing of it is written.
TEST_F(ApplyBoxesTest, ARefusedBoxKeepsItsTextAndTheFocus)
{
    const char *const hold = "The hold time \"%1\" is not a number from 0 to 255 seconds.";
    const char *const latitude = "The latitude \"%1\" is not a number from -90 to 90.";
    const char *const longitude = "The longitude \"%1\" is not a number from -180 to 180.";
    const char *const range = "The range \"%1\" is not a number from 0 to 150.";
    const struct
    {
        BulkMode mode;
        int box;
        const char *name;
        const char *text;
        const char *message;
    } cases[] = {
        // Each box of each frame with "abc".
        {BulkMode::MultiSite, box::hold, "txt_hold", "abc", hold},
        {BulkMode::MultiSite, box::latitude, "Text1", "abc", latitude},
        {BulkMode::MultiSite, box::longitude, "Text2", "abc", longitude},
        {BulkMode::MultiSite, box::range, "Text3", "abc", range},
        {BulkMode::GpsBulk, box::gps_frame_latitude, "Text7", "abc", latitude},
        {BulkMode::GpsBulk, box::gps_frame_longitude, "Text6", "abc", longitude},
        {BulkMode::GpsBulk, box::gps_frame_range, "Text5", "abc", range},
        // Texts that only begin with a number, or are none in other ways.
        {BulkMode::MultiSite, box::hold, "txt_hold", "12abc", hold},
        {BulkMode::GpsBulk, box::gps_frame_latitude, "Text7", "nan", latitude},
        {BulkMode::GpsBulk, box::gps_frame_longitude, "Text6", "154.0.0", longitude},
        {BulkMode::GpsBulk, box::gps_frame_range, "Text5", "inf", range},
        {BulkMode::MultiSite, box::latitude, "Text1", "\xd9\xa4\xd9\xa5", latitude},
        {BulkMode::MultiSite, box::range, "Text3", "12abc", range},
        // The boxes that take whole numbers: a comma is no decimal point there.
        {BulkMode::MultiSite, box::hold, "txt_hold", "1,5", hold},
        {BulkMode::MultiSite, box::range, "Text3", "1,5", range},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        bulk::SuperEditContext context;
        context.ws = &ws;
        bulk::MultiSiteEditor window(context, c.mode);
        window.show();
        window.choose(2);
        tick_rows(c.mode == BulkMode::MultiSite ? window.site_list() : window.gps_list(),
            test::list({"SIT-002-001"}));
        bulk::BulkSettings s = window.settings();
        s.value[size_t(c.box)] = QString::fromUtf8(c.text);
        s.ticked[size_t(c.box)] = true;
        // A setting the site does not hold yet, which goes unwritten as well.
        const bool sites = c.mode == BulkMode::MultiSite;
        const int other = sites ? box::quick_key : box::gps_frame_gps_enable;
        s.ticked[size_t(other)] = true;
        s.value[size_t(other)] = sites ? QStringLiteral("None") : QStringLiteral("0");
        // The hidden frame's latitude: no number is 0 there, and no refusal.
        const int hidden = c.mode == BulkMode::MultiSite ? box::gps_frame_latitude : box::latitude;
        s.value[size_t(hidden)] = QStringLiteral("abc");
        window.show_settings(s);
        const QStringList before = lines();
        dialogs.clear();
        window.apply();
        EXPECT_EQ(dialogs.messages(),
            QStringList {QString::fromLatin1(c.message).arg(QString::fromUtf8(c.text))});
        EXPECT_EQ(lines(), before);
        EXPECT_FALSE(ws.data_changed());
        auto *refused = window.findChild<QLineEdit *>(QString::fromLatin1(c.name));
        ASSERT_NE(refused, nullptr);
        EXPECT_EQ(refused->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(window.focusWidget(), refused);
        EXPECT_EQ(window.settings().value[size_t(hidden)], QStringLiteral("0"));
    }
}

} // namespace

namespace {

class ApplyShownTest : public test::BulkTest
{
};

TEST_F(ApplyShownTest, TheListShowsWhatWasAppliedAndALineSaysSo)
{
    bulk::SuperEditContext context;
    context.ws = &ws;
    bulk::MultiSiteEditor window(context, BulkMode::GpsBulk);
    window.choose(2);
    const QStringList keys = test::list({"SIT-002-001", "GRP-002-00"});
    tick_rows(window.gps_list(), keys);
    bulk::BulkSettings s = window.settings();
    s.ticked[box::gps_frame_range] = true;
    s.value[box::gps_frame_range] = QStringLiteral("25");
    s.ticked[box::gps_frame_latitude] = true;
    s.value[box::gps_frame_latitude] = QStringLiteral("40.5");
    window.show_settings(s);
    window.apply();

    const auto *status = window.findChild<QLabel *>(QStringLiteral("apply_status"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QStringLiteral("Applied to 1 site and 1 group."));
    QTreeWidget *list = window.gps_list();
    int seen = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        const bool ticked = keys.contains(item->data(0, Qt::UserRole).toString());
        EXPECT_EQ(item->checkState(0) == Qt::Checked, ticked) << i;
        if (!ticked)
            continue;
        ++seen;
        EXPECT_EQ(item->text(5), QStringLiteral("40.500000")) << i;
        EXPECT_EQ(item->text(7), QStringLiteral("25")) << i;
    }
    EXPECT_EQ(seen, 2);

    // Nothing ticked to set: the line says so.
    bulk::BulkSettings none = window.settings();
    none.ticked.fill(false);
    window.show_settings(none);
    window.apply();
    EXPECT_EQ(status->text(), QStringLiteral("No setting is ticked: nothing was applied."));
}

TEST(AppliedText, CountsSitesAndGroups)
{
    const struct
    {
        int sites, groups;
        const char *text;
    } cases[] = {{1, 0, "Applied to 1 site."}, {3, 0, "Applied to 3 sites."},
        {0, 2, "Applied to 2 groups."}, {2, 1, "Applied to 2 sites and 1 group."},
        {0, 0, "No setting is ticked: nothing was applied."}};
    for (const auto &c : cases) {
        bulk::ApplyResult r;
        r.sites = c.sites;
        r.groups = c.groups;
        EXPECT_EQ(bulk::applied_text(r), QLatin1String(c.text));
    }
}

} // namespace
