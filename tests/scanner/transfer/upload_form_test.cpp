// The upload checks every field against the scanner's own form before it sends anything of a
// system: what the scanner would refuse is not sent, with what it belongs to, and the summary
// names every field out of form. The fake scanner refuses such lines as the scanner does, so its
// memory after the upload shows what a refused line would have left behind.
#include "scanner/transfer/scanner_upload.h"
#include "scanner/transfer/upload_fixture.h"
#include "scanner/transfer/upload_form.h"

#include "support/fake_scanner.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The record at `key` with field `n` replaced.
void set_field(model::DataTree &tree, const char *key, int n, const QString &value)
{
    model::DataNode *node = tree.node(QLatin1String(key));
    ASSERT_NE(node, nullptr) << key;
    QStringList fields = node->text().split(QLatin1Char(','));
    fields[n] = value;
    tree.set_text(node, fields.join(QLatin1Char(',')));
}

// The upload profile with the record at `key` given `value` in field `n`, its systems `keys`
// uploaded to a BCD396XT.
void upload_changed(test::FakeScanner &fake, const char *key, int n, const QString &value,
    const QStringList &keys, scanner::UploadSummary &summary)
{
    ASSERT_TRUE(fake.ok());
    model::DataTree tree;
    test::fill_upload_profile(tree);
    set_field(tree, key, n, value);
    ASSERT_TRUE(
        test::upload_to_fake(fake, tree, keys, {QStringLiteral("BCD396XT"), false, true}, summary));
}

// What the scanner holds, by name: each system with its sites and groups, each group with its
// channels and talkgroups.
QString memory(const test::FakeMemory &fake)
{
    QStringList systems;
    for (const test::FakeSystem &system : fake.systems) {
        QStringList parts;
        for (const test::FakeSite &site : system.sites)
            parts << QStringLiteral("site ") + site.name;
        for (const test::FakeGroup &group : system.groups) {
            QStringList entries;
            for (const test::FakeChannel &channel : group.channels)
                entries << channel.name;
            for (const test::FakeTalkgroup &talkgroup : group.talkgroups)
                entries << talkgroup.name;
            parts << group.name + QStringLiteral(": ") + entries.join(QLatin1Char('/'));
        }
        systems << system.name + QStringLiteral(" [") + parts.join(QStringLiteral(", "))
                + QLatin1Char(']');
    }
    return systems.join(QStringLiteral("; "));
}

const QString fire = QStringLiteral("Fire [Dispatch: Fire Disp/Fire Tac, Spare: ]");
const QString metro = QStringLiteral("Metro [site North, site South, Police: Ops/Tac]");

const QString refuse = QStringLiteral(": not sent, as the scanner would refuse it: ");
const QString metro_south = QStringLiteral("Metro [site South, Police: Ops/Tac]");
const QString north = QStringLiteral("system \"Metro\", site \"North\"") + refuse;

// A record line out of the scanner's form is named with the values the record holds, not the codes
// they went out as.
TEST(UploadFormTest, ARecordKeptBackIsNamedWithTheValuesItHolds)
{
    const QString record =
        QStringLiteral("FRQ,155.0100,County,Off,CC 5,Off,On,Auto,Pri,Blue,Slow,,,All,CC 5,12,,Off");
    const QString sent =
        QStringLiteral("County,01550100,AUTO,4101,0,0,1,1,0,0,0,2,1001005,12,BLUE,1,0");
    const QStringList refusals = scanner::form_refusals(QStringLiteral("CIN"), sent,
        core::scanner_model_form(QStringLiteral("BCD396XT"), false), QString(), record);
    ASSERT_EQ(refusals.size(), 2) << qPrintable(refusals.join(QLatin1Char('\n')));
    EXPECT_TRUE(refusals[0].startsWith(QLatin1String("the PL/DPL \"CC 5\", where")))
        << qPrintable(refusals[0]);
    EXPECT_TRUE(refusals[1].startsWith(QLatin1String("the P25NAC \"CC 5\", where")))
        << qPrintable(refusals[1]);
    // Without the record the line's own values are named.
    EXPECT_TRUE(scanner::form_refusals(
        QStringLiteral("CIN"), sent, core::scanner_model_form(QStringLiteral("BCD396XT"), false))[0]
                    .startsWith(QLatin1String("the PL/DPL \"4101\", where")));
}

} // namespace

TEST(UploadFormTest, NothingGoesOutInAFormTheScannerRefusesAndAllThatIsLeftOutIsNamed)
{
    const QString long_name(10000, QLatin1Char('A'));
    const struct
    {
        const char *key;
        int field;
        QString value;
        QString held; // the scanner's memory after the upload
        QString named; // the summary's line
    } cases[] = {
        {"SYS-001", 2, QStringLiteral("Sys\tTab"), metro,
            QStringLiteral("system \"SysTab\"") + refuse
                + QStringLiteral("the name \"SysTab\" holds a control character (code 9)")},
        {"SIT-002-001", 2, QStringLiteral("No\x01rth"),
            fire + QStringLiteral("; Metro [site South, Police: Ops/Tac]"),
            QStringLiteral("system \"Metro\", site \"North\"") + refuse
                + QStringLiteral("the name \"North\" holds a control character (code 1)")},
        {"GRP-001-00", 2, QStringLiteral("Ba\x02nk"), QStringLiteral("Fire [Spare: ]; ") + metro,
            QStringLiteral("system \"Fire\", group \"Bank\"") + refuse
                + QStringLiteral("the name \"Bank\" holds a control character (code 2)")},
        {"FRQ-001-00-0001", 2,
            QStringLiteral("a\x01"
                           "b"),
            QStringLiteral("Fire [Dispatch: Fire Tac, Spare: ]; ") + metro,
            QStringLiteral("system \"Fire\", group \"Dispatch\": channel 154.4300 MHz") + refuse
                + QStringLiteral("the name \"ab\" holds a control character (code 1)")},
        {"FRQ-001-00-0004", 2, long_name,
            QStringLiteral("Fire [Dispatch: Fire Disp, Spare: ]; ") + metro,
            QStringLiteral("system \"Fire\", group \"Dispatch\": channel 453.2500 MHz") + refuse
                + QStringLiteral("the name \"") + QString(40, QLatin1Char('A'))
                + QStringLiteral("...\" has 10000 characters, where the scanner takes 16 at "
                                 "most")},
        {"TID-002-00-0001", 2, QStringLiteral("O\x7fps"),
            QStringLiteral("%1; Metro [site North, site South, Police: Tac]").arg(fire),
            QStringLiteral("system \"Metro\", group \"Police\": talkgroup 2345") + refuse
                + QStringLiteral("the name \"Ops\" holds a control character (code 127)")},
    };
    for (const auto &c : cases) {
        test::FakeScanner fake;
        ASSERT_TRUE(fake.ok());
        model::DataTree tree;
        test::fill_upload_profile(tree);
        set_field(tree, c.key, c.field, c.value);
        scanner::UploadSummary summary;
        ASSERT_TRUE(
            test::upload_to_fake(fake, tree, {QStringLiteral("SYS-001"), QStringLiteral("SYS-002")},
                {QStringLiteral("BCD396XT"), false, true}, summary));
        EXPECT_EQ(memory(fake), c.held) << c.key;
        // The scanner refused nothing: nothing it would refuse went out.
        EXPECT_EQ(summary.refused, QStringList {}) << c.key;
        EXPECT_TRUE(summary.not_sent.contains(c.named))
            << c.key << qPrintable(summary.not_sent.join(QLatin1Char('\n')));
        EXPECT_FALSE(summary.text().contains(QLatin1String("took everything."))) << c.key;
    }
}

// The fields the scanner judges that a file may hold out of form (a number tag, a hold time, a
// site's modulation and attenuator, a trunk record's status bit, a channel's modulation and
// volume offset) go out blank, which leaves the scanner's value, or cut to the whole number the
// scanner takes: the rest of the system goes out whole, and each is named.
TEST(UploadFormTest, AFieldOutOfFormGoesOutBlankOrCutAndIsNamed)
{
    const QString channel =
        QStringLiteral("system \"Fire\", group \"Dispatch\": channel 154.4300 MHz: ");
    const QString site = QStringLiteral("system \"Metro\", site \"North\": ");
    const struct
    {
        const char *key;
        int field;
        const char *value;
        QString named; // the beginning of the summary's line
    } cases[] = {
        {"SYS-001", 19, "abc",
            QStringLiteral("system \"Fire\": the number tag \"abc\" is left out")},
        {"SYS-001", 19, "1.5",
            QStringLiteral("system \"Fire\": the number tag \"1.5\" goes out as \"1\"")},
        {"SYS-002", 4, "x", QStringLiteral("system \"Metro\": the hold time \"x\" is left out")},
        {"SIT-002-001", 4, "1.5", site + QStringLiteral("the hold time \"1.5\" goes out as \"1\"")},
        {"SIT-002-001", 4, "abc", site + QStringLiteral("the hold time \"abc\" is left out")},
        {"SIT-002-001", 4, "-1", site + QStringLiteral("the hold time \"-1\" is left out")},
        {"SIT-002-001", 4, "256", site + QStringLiteral("the hold time \"256\" is left out")},
        {"SIT-002-001", 6, "XYZ", site + QStringLiteral("the modulation \"XYZ\" is left out")},
        {"SIT-002-001", 7, "5", site + QStringLiteral("the attenuator \"5\" is left out")},
        {"TRN-002", 3, "2", QStringLiteral("system \"Metro\": the status bit \"2\" is left out")},
        {"FRQ-001-00-0001", 7, "XYZ",
            channel + QStringLiteral("the Mode \"XYZ\" goes out as \"AUTO\"")},
        {"FRQ-001-00-0001", 16, "9",
            channel + QStringLiteral("the Volume Offset \"9\" goes out as \"0\"")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        test::FakeScanner fake;
        scanner::UploadSummary summary;
        ASSERT_NO_FATAL_FAILURE(upload_changed(fake, c.key, c.field, QLatin1String(c.value),
            {QStringLiteral("SYS-001"), QStringLiteral("SYS-002")}, summary));
        EXPECT_EQ(memory(fake), fire + QStringLiteral("; ") + metro);
        EXPECT_EQ(summary.refused, QStringList {});
        EXPECT_TRUE(std::any_of(summary.sent_otherwise.begin(), summary.sent_otherwise.end(),
            [&](const QString &line) { return line.startsWith(c.named); }))
            << qPrintable(summary.sent_otherwise.join(QLatin1Char('\n')));
        EXPECT_TRUE(summary.text().contains(c.named));
    }
}

// Every field out of form is named, not only the first; a line in form gives nothing.
TEST(UploadFormTest, EveryFieldOutOfFormIsNamed)
{
    EXPECT_EQ(scanner::form_refusals(QStringLiteral("SIN"),
                  QStringLiteral("Fire,1,0,0,2,0,rsv,rsv,rsv,rsv,.,0,rsv,rsv,rsv,rsv,rsv,,1,0,0")),
        QStringList {});
    EXPECT_EQ(scanner::form_refusals(QStringLiteral("SIN"),
                  QStringLiteral("Fi\x01re,100,x,0,3,0,rsv,rsv,rsv,rsv,.,0,rsv,rsv,rsv,rsv,rsv,"
                                 "abc,1,0,1100")),
        (QStringList {QStringLiteral("the name \"Fire\" holds a control character (code 1)"),
            QStringLiteral("the quick key \"100\", where the scanner takes . or 0 to 99"),
            QStringLiteral("the hold time \"x\", where the scanner takes 0 to 255"),
            QStringLiteral(
                "the delay time \"3\", where the scanner takes -10, -5, -2, 0, 1, 2, 5, 10 or 30"),
            QStringLiteral("the number tag \"abc\", where the scanner takes NONE or 0 to 999"),
            QStringLiteral(
                "the P25 wait time \"1100\", where the scanner takes 0 to 1000 in steps of 100")}));
    EXPECT_EQ(scanner::form_refusals(QStringLiteral("CIN"),
                  QStringLiteral("Tag,0154430,AUTO,,0,0,0,0,0,0,0,0,,NONE,OFF,0,0")),
        QStringList {QStringLiteral("the Frequency \"0154430\", where the scanner takes up to "
                                    "eight digits of 100 Hz, 25 to 1300 MHz")});
}

// An upload whose every system is left out sends the scanner nothing, and says so.
TEST(UploadFormTest, AnUploadThatSentNothingSaysSo)
{
    test::FakeScanner fake;
    ASSERT_TRUE(fake.ok());
    model::DataTree tree;
    test::fill_upload_profile(tree);
    set_field(tree, "SYS-001", 2, QStringLiteral("Fi\x01re"));
    scanner::UploadSummary summary;
    ASSERT_TRUE(test::upload_to_fake(fake, tree, {QStringLiteral("SYS-001")},
        {QStringLiteral("BCD396XT"), false, true}, summary));
    ASSERT_TRUE(fake.catch_up());
    EXPECT_EQ(fake.lines(), QStringList {});
    const QStringList lines = summary.text().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.constLast(), QStringLiteral("Nothing was sent to the scanner."));
    EXPECT_FALSE(summary.text().contains(QLatin1String("took everything")));
}

// A blank field leaves the scanner's value as it is, and a field of another system type is not
// judged: the end code and the fleet maps are Motorola's alone.
TEST(UploadFormTest, ABlankAndAFieldOfAnotherTypePass)
{
    const auto trunk = [](const char *end_code, const char *fleet_map) {
        return QStringLiteral("1,1,%1,0,RSV1,RSV2,3,5,%2,,1,2,3,4,5,6,7,8,9,10,1,RED,1,,1")
            .arg(QLatin1String(end_code), QLatin1String(fleet_map));
    };
    const QString motorola = QStringLiteral("Motorola");
    const struct
    {
        QString fields;
        QString type;
        QStringList refused;
    } cases[] = {
        {trunk("", ""), QStringLiteral("LTR"), {}},
        {trunk("", ""), motorola, {}},
        {trunk("7", "20"), QStringLiteral("P25 Standard"), {}},
        {trunk("7", "20"), motorola,
            {QStringLiteral("the end code \"7\", where the scanner takes 0 to 2"),
                QStringLiteral("the fleet map \"20\", where the scanner takes 0 to 16")}},
        {QStringLiteral(",,,,RSV1,RSV2,,,,,1,2,3,4,5,6,7,8,9,10,,,,,"), motorola, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(scanner::form_refusals(QStringLiteral("TRN"), c.fields, {}, c.type), c.refused)
            << qPrintable(c.fields) << " " << qPrintable(c.type);
}

// The values a file may hold that the scanner once answered with ERR, or that went out as other
// values: each goes out as the scanner takes it or is named, and the scanner refuses no line.
TEST(UploadFormTest, ValuesAFileKeepsGoOutAsTheyStandOrAreNamed)
{
    const QString metro_police = QStringLiteral("system \"Metro\", group \"Police\": talkgroup ");
    const struct
    {
        const char *key;
        int field;
        const char *value;
        QString named; // the beginning of the summary's line; "" when it goes out as it stands
    } cases[] = {
        {"TID-002-00-0001", 9, "1", {}},
        {"TID-002-00-0001", 9, "2", {}},
        {"TID-002-00-0001", 6, "Off",
            metro_police + QStringLiteral("2345: the Alert Pattern \"Off\"")},
        {"TID-002-00-0001", 6, "3", metro_police + QStringLiteral("2345: the Alert Pattern \"3\"")},
        {"SIT-002-001", 19, "150",
            QStringLiteral("system \"Metro\", site \"North\": the P25 wait time \"150\"")},
        {"SIT-002-001", 17, "XYZ",
            QStringLiteral("system \"Metro\", site \"North\": the band plan \"XYZ\"")},
        {"SIT-002-001", 17, "800/900 standard", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        test::FakeScanner fake;
        scanner::UploadSummary summary;
        ASSERT_NO_FATAL_FAILURE(upload_changed(
            fake, c.key, c.field, QLatin1String(c.value), {QStringLiteral("SYS-002")}, summary));
        EXPECT_EQ(summary.refused, QStringList {});
        EXPECT_EQ(memory(fake), metro);
        if (c.named.isEmpty()) {
            EXPECT_EQ(summary.sent_otherwise, QStringList {});
        } else {
            EXPECT_TRUE(std::any_of(summary.sent_otherwise.begin(), summary.sent_otherwise.end(),
                [&](const QString &line) { return line.startsWith(c.named); }))
                << qPrintable(summary.sent_otherwise.join(QLatin1Char('\n')));
        }
    }
    // The audio types go out as the codes the records keep.
    for (const char *audio : {"1", "2"}) {
        test::FakeScanner fake;
        scanner::UploadSummary summary;
        ASSERT_NO_FATAL_FAILURE(upload_changed(fake, "TID-002-00-0001", 9, QLatin1String(audio),
            {QStringLiteral("SYS-002")}, summary));
        ASSERT_FALSE(fake.systems.empty());
        ASSERT_FALSE(fake.systems.front().groups.empty());
        EXPECT_EQ(fake.systems.front().groups.front().talkgroups.front().audio_type,
            QLatin1String(audio));
    }
}
