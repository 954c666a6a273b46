// A user opens system files written by hand or by another program, holding values the scanner
// has no form for (a system type in small letters, number tags with fractions, a P25 wait
// between its steps, a band plan of no list, alert patterns and LCNs out of the model's and the
// type's range), uploads them into an empty scanner, then saves them and opens them again. The
// open names each value it writes otherwise, the scanner answers no line with ERR, every value
// the scanner holds is the file's or is named in the upload's summary, and the saved files open
// again to the same records without a word.
#include "window_steps.h"

#include "scanner/transfer/transfer_window.h"
#include "support/fake_scanner.h"
#include "support/tree_dump.h"
#include "support/waits.h"

#include <QApplication>
#include <QFile>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

const char *const header = "Korvo ZOR-XT system file\r\n[MDL],x2a\r\n[ZOR],ZOR-XT\r\n"
                           "[NUMBANKS],20\r\n[NUMCHAN],10\r\n";
const char *const trunk_head = "[TRNDATA],TRN,type,True,1,Analog,False,RSV1,RSV2,3,3,Custom,"
                               "00000000,1,2,3,4,5,6,7,8,9,10,False,Off,";
const char *const plan = "[PLANDATA],MCP,type,851.0250,854.0000,25.0,440,851.0125,868.9875,25.0,"
                         "0,,,,,,,,,,,,,,,,,\r\n";

// A site line: name, band plan and P25 wait.
QByteArray site(const char *name, const char *band_plan, const char *wait)
{
    return QByteArray("[SITEDATA],SIF,type,") + name
        + ",.,0,0,AUTO,0,1,rsv,rsv,None,00000000N,000000000W,1,0,rsv," + band_plan
        + ",Wide(standard)," + wait + ",\r\n";
}

// A talkgroup line: row, ID, alert pattern and audio type, the rest as the program writes it.
QByteArray talkgroup(int row, const char *id, const char *pattern, const char *audio)
{
    return QByteArray("[T-CHAN],") + QByteArray::number(row) + ",\"" + id + "\",\"TG " + id
        + "\",\"Off\",\"\",\"\",\"Off\",\"\",\"Off\",\"" + pattern + "\",\"Off\",\"Auto\",\""
        + audio + "\",\"\",\"\",\"Off\",\"\",\"\",\"\"\r\n";
}

// A channel line: row, frequency, mode, audio type and number tag.
QByteArray channel(
    int row, const char *frequency, const char *mode, const char *audio, const char *tag)
{
    return QByteArray("[C-CHAN],") + QByteArray::number(row) + ",\"" + frequency + "\",\"Ch "
        + QByteArray::number(row) + "\",\"" + mode + "\",\"\",\"\",\"Off\",\"\",\"Off\",\"\","
        + "\"Off\",\"\",\"\",\"\",\"\",\"\",\"Off\",\"\",\"" + audio + "\",\"" + tag
        + "\",\"\",\"Off\",\"On\",\"Off\",\"Auto\",\"Off\",\"\",\"\",\"\",\"\",\"\"\r\n";
}

QByteArray system_line(const char *type, const char *name, const char *tag, const char *wait)
{
    return QByteArray("[SYSDATA],SIN,") + type + ',' + name + ",.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,"
        + tag + ",0,0," + wait + "\r\n";
}

const char *const bank = ",.,0,00000000N,000000000W,1,0\r\n";

struct HandMadeFile
{
    const char *name;
    QByteArray bytes;
};

std::vector<HandMadeFile> hand_made_files()
{
    const QByteArray metro = header + system_line("motorola", "Metro", "1.5", "400") + trunk_head
        + "3,1000,1\r\n" + site("North", "XYZ", "400")
        + "[SITETFQ],TFQ,type,851.0125,1,Off,Off,,,,\r\n" + plan
        + site("South", "800/900 standard", "400") + "[SITETFQ],TFQ,type,856.2375,2,Off,Off,,,,\r\n"
        + plan + "[T-BANK],0,Police" + bank + talkgroup(1, "1001", "On", "1")
        + talkgroup(2, "1002", "Off", "All") + talkgroup(3, "1003", "3", "2");
    const QByteArray county = header + system_line("P25 Standard", "County", "NONE", "150")
        + trunk_head + "On,,1\r\n" + site("Hill", "Custom", "250")
        + "[SITETFQ],TFQ,type,851.5000,4,Off,Off,,,,\r\n" + plan + "[T-BANK],0,Ops" + bank
        + talkgroup(1, "100", "On", "2");
    const QByteArray fire = header + system_line("Conventional", "Fire", "NONE", "400")
        + "[C-BANK],0,Dispatch" + bank + channel(1, "154.4300", "CTCSS", "2", "2.5")
        + channel(2, "154.2800", "DCS", "1", "7");
    const QByteArray lakes = header + system_line("LTR", "Lakes", "NONE", "400") + trunk_head
        + "On,,1\r\n" + site("Shore", "800/900 Standard", "400")
        + "[SITETFQ],TFQ,type,851.7500,25,Off,Off,,,,\r\n" + plan + "[T-BANK],0,Boats" + bank
        + talkgroup(1, "101001", "On", "All");
    const QByteArray coast = header + system_line("Edacs Narrow/Wide", "Coast", "NONE", "400")
        + trunk_head + "On,,1\r\n" + site("Bay", "800/900 Standard", "400")
        + "[SITETFQ],TFQ,type,852.2500,31,Off,Off,,,,\r\n" + plan + "[T-BANK],0,Harbor" + bank
        + talkgroup(1, "101", "On", "All");
    return {{"metro.rsf", metro}, {"county.rsf", county}, {"fire.rsf", fire}, {"lakes.rsf", lakes},
        {"coast.rsf", coast}};
}

class HandMadeValuesJourney : public WindowTest
{
protected:
    QStringList records() const
    {
        return test::dump_lines(
            w->workspace().tv_data, [](const model::DataNode &node, int) -> QString {
                return node.key() + '=' + node.text();
            });
    }
};

} // namespace

TEST_F(HandMadeValuesJourney, ValuesTheScannerHasNoFormForAreNamedOnTheWayAndNoLineIsRefused)
{
    test::FakeScanner fake;
    ASSERT_TRUE(fake.ok());
    // Every answer the scanner gives ERR is kept.
    QStringList refused_lines;
    for (auto it = fake.commands.begin(); it != fake.commands.end(); ++it) {
        it.value() = [answer = it.value(), &refused_lines](const QStringList &fields) {
            const QString line = answer(fields);
            if (line.endsWith(QLatin1String(",ERR")) || line == QLatin1String("ERR"))
                refused_lines << fields.join(QLatin1Char(','));
            return line;
        };
    }

    open_program(QSize(1024, 768));
    w->port_settings().port_path = fake.device();
    QStringList opened;
    QStringList paths;
    for (const HandMadeFile &file : hand_made_files()) {
        dialogs.clear();
        paths << open_system_file(QString::fromLatin1(file.name), file.bytes);
        opened += dialogs.messages();
    }
    ASSERT_EQ(w->workspace().tv_data.top_level().size(), size_t(5));
    // The open names each value it writes otherwise than the file holds it.
    const QString said = opened.join(QLatin1Char('\n'));
    for (const char *named :
        {"\"motorola\" is written as \"Motorola\"", "\"1.5\" is written as \"1\"",
            "\"1000\" is written as \"\"", "\"XYZ\" is written as \"\"",
            "\"800/900 standard\" is written as \"800/900 Standard\"",
            "\"150\" is written as \"100\"", "\"250\" is written as \"200\"",
            "\"CTCSS\" is written as \"FM\"", "\"DCS\" is written as \"FM\""})
        EXPECT_TRUE(said.contains(QLatin1String(named))) << named << '\n' << qPrintable(said);
    const QStringList kept = records();

    dialogs.clear();
    ASSERT_NO_FATAL_FAILURE(transfer("mnu_scan_upload", false));
    ASSERT_TRUE(fake.catch_up());
    EXPECT_EQ(refused_lines, QStringList {});
    const QString summary = dialogs.last_message();
    EXPECT_FALSE(summary.contains(QLatin1String("Refused"))) << qPrintable(summary);
    EXPECT_FALSE(summary.contains(QLatin1String("Not sent"))) << qPrintable(summary);
    // What the scanner has no form for is named.
    for (const char *named : {"system \"Metro\": the alert pattern \"3\"",
             "talkgroup 1002: the Alert Pattern \"Off\"", "talkgroup 1003: the Alert Pattern \"3\"",
             "channel 154.4300 MHz: the NumberTag \"2.5\" goes out as \"2\"", "the LCN \"25\"",
             "the LCN \"31\""})
        EXPECT_TRUE(summary.contains(QLatin1String(named))) << named << '\n' << qPrintable(summary);

    // The rest is in the scanner as the records hold it.
    ASSERT_EQ(fake.systems.size(), size_t(5));
    const auto system = [&](const QString &name) -> const test::FakeSystem & {
        for (const test::FakeSystem &s : fake.systems)
            if (s.name == name)
                return s;
        ADD_FAILURE() << qPrintable(name);
        return fake.systems.front();
    };
    const test::FakeSystem &metro = system(QStringLiteral("Metro"));
    EXPECT_EQ(metro.type, "MOT");
    EXPECT_EQ(metro.number_tag, "1");
    ASSERT_EQ(metro.groups.size(), size_t(1));
    ASSERT_EQ(metro.groups[0].talkgroups.size(), size_t(3));
    EXPECT_EQ(metro.groups[0].talkgroups[0].audio_type, "1");
    EXPECT_EQ(metro.groups[0].talkgroups[2].audio_type, "2");
    const test::FakeSystem &county = system(QStringLiteral("County"));
    EXPECT_EQ(county.p25_wait, "100");
    ASSERT_EQ(county.sites.size(), size_t(1));
    EXPECT_EQ(county.sites[0].p25_wait, "200");
    ASSERT_EQ(county.groups.size(), size_t(1));
    EXPECT_EQ(county.groups[0].talkgroups.at(0).audio_type, "2");
    const test::FakeSystem &fire = system(QStringLiteral("Fire"));
    ASSERT_EQ(fire.groups.size(), size_t(1));
    ASSERT_EQ(fire.groups[0].channels.size(), size_t(2));
    EXPECT_EQ(fire.groups[0].channels[0].mode, "FM");
    EXPECT_EQ(fire.groups[0].channels[0].number_tag, "2");
    EXPECT_EQ(fire.groups[0].channels[0].audio_type, "2");
    EXPECT_EQ(fire.groups[0].channels[1].mode, "FM");
    EXPECT_EQ(fire.groups[0].channels[1].audio_type, "1");

    // Saved, closed and opened again: the records the open made, without a word.
    dialogs.clear();
    menu("mnu_system(5)");
    menu("mnu_close(0)");
    ASSERT_TRUE(w->workspace().tv_data.top_level().empty());
    dialogs.clear();
    for (const QString &path : paths) {
        dialogs.file_names.push_back(path);
        menu("mnu_system(0)");
    }
    EXPECT_EQ(dialogs.messages(), QStringList {});
    EXPECT_EQ(records(), kept);
}

// A file whose system type is none of the types is refused whole, with the types named, and the
// systems open before stay as they were.
TEST_F(HandMadeValuesJourney, AFileOfNoSystemTypeIsRefusedAndChangesNothing)
{
    open_program(QSize(1024, 768));
    const std::vector<HandMadeFile> files = hand_made_files();
    open_system_file(QStringLiteral("fire.rsf"), files[2].bytes);
    const QStringList before = records();
    dialogs.clear();
    QByteArray xyz = files[0].bytes;
    xyz.replace("SIN,motorola,", "SIN,XYZ,");
    open_system_file(QStringLiteral("xyz.rsf"), xyz);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().contains(
        QLatin1String("is damaged at line 6: the system type \"XYZ\" is none of the types a system "
                      "takes (Conventional, Motorola, ")))
        << qPrintable(dialogs.last_message());
    EXPECT_EQ(records(), before);
    EXPECT_EQ(w->workspace().tv_data.top_level().size(), size_t(1));
}
