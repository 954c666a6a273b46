// An upload into an empty fake scanner read back with the read: the same systems come back with
// the same record lines, except where the scanner's commands carry a field in another form or
// not at all.
#include "scanner/transfer/read_fixture.h"
#include "scanner/transfer/scanner_upload.h"
#include "scanner/transfer/upload_fixture.h"

#include "support/qt_print.h"
#include "support/waits.h"

#include <QLabel>

namespace {

// The record lines of the tree in its order, without those an upload does not send.
QStringList record_lines(const model::DataTree &tree)
{
    QStringList lines;
    for (const model::DataNode *node : tree.nodes()) {
        const QString &text = node->text();
        if (text.startsWith(QLatin1String("ABP")) || text == QLatin1String("FRQ,,Nothing")
            || text == QLatin1String("TID,100,Stray"))
            continue;
        lines << text;
    }
    return lines;
}

TEST(UploadRoundTrip, WhatGoesInComesBackAsTheSameRecordLines)
{
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    test::FakeScanner fake;
    ASSERT_TRUE(fake.ok());
    model::DataTree profile;
    test::fill_upload_profile(profile);

    scanner::UploadSummary summary;
    ASSERT_TRUE(test::upload_to_fake(fake, profile,
        {QStringLiteral("SYS-001"), QStringLiteral("SYS-002"), QStringLiteral("SYS-003")},
        {QStringLiteral("BCD396XT"), false, true}, summary));
    // The channel record without a frequency and the talkgroup record of the conventional group
    // are the things not sent, and said so.
    ASSERT_TRUE(summary.refused.isEmpty()) << qPrintable(summary.text());
    ASSERT_EQ(summary.not_sent,
        (QStringList {QStringLiteral("system \"Fire\", group \"Dispatch\": the channel "
                                     "\"Nothing\" has no frequency: not sent"),
            QStringLiteral("system \"Fire\", group \"Dispatch\": talkgroup 100: a "
                           "conventional system holds no talkgroups")}))
        << qPrintable(summary.text());

    model::Workspace ws;
    test::read_all_systems(fake, ws);

    // The read gives the records in its own forms (codes for words, padded frequencies and
    // positions). What the scanner's commands do not carry as stored: a channel's Record field
    // and the system's protect flag (no field in the answers), the record output of a system and
    // of a talkgroup (reserved fields of the scanner), a range below one unit and a GPS flag
    // without a position (the slot keeps its default), band-plan rows left empty (the scanner's
    // 25 kHz rows), frequency decimals beyond the fourth, and the fields of other system types,
    // which the scanner answers blank: the status bit, end code and fleet maps (Motorola's), the
    // EDACS ID format and site type, a site frequency's LCN (EDACS wide and narrow, LTR, DMR),
    // number tag and volume offset (EDACS SCAT), a P25 site's band-plan type.
    const QStringList expected = {
        QStringLiteral("SIN,Conventional,Fire,1,0,0,2,rsv,rsv,rsv,rsv,rsv,.,,rsv,rsv,rsv,rsv,rsv,"
                       "NONE,1,0,0"),
        QStringLiteral("TRN,type,0,,,,rsv,rsv,Off,Auto,,,1,2,3,4,5,6,7,8,9,10,,Off,On,SRCH,0"),
        QStringLiteral("QGL,type,1111111111"),
        QStringLiteral("GIN,type,Dispatch,.,0,00000000N,000000000W,1,0"),
        QStringLiteral("FRQ,0154.4300,Fire Disp,Off,67.0,Off,Off,FM,Off,Off,On,Off,Auto,All,,"
                       "NONE,0"),
        QStringLiteral(
            "FRQ,0453.2500,Fire Tac,Off,,Off,Off,AUTO,On,RED,Slow,3,Auto,Analog,,NONE,2"),
        QStringLiteral("GIN,type,Spare,2,1,00000000N,000000000W,1,0"),
        QStringLiteral(
            "SIN,Motorola,Metro,2,0,0,2,rsv,rsv,rsv,rsv,rsv,.,,rsv,rsv,rsv,rsv,rsv,NONE,1,0,0"),
        QStringLiteral(
            "TRN,type,0,0,0,,rsv,rsv,Off,Auto,E1P1,00000000,1,2,3,4,5,6,7,8,9,10,0,Off,On,"
            "SRCH,0"),
        QStringLiteral("QGL,type,1211111111"),
        QStringLiteral("SIF,type,North,.,0,0,AUTO,0,1,rsv,rsv,.,04512345N,007312345W,2.5,1,rsv,"
                       "Custom,,0,rsv"),
        QStringLiteral("TFQ,type,0851.0125,,0,,,,Search,Search"),
        QStringLiteral("TFQ,type,0852.5375,,1,,,,Search,Search"),
        QStringLiteral("MCP,type,0851.0000,0856.0000,12.5,380,,,25.0,0,,,25.0,0,,,25.0,0,,,25.0,0,"
                       ",,25.0,0"),
        QStringLiteral("SIF,type,South,.,0,0,AUTO,0,1,rsv,rsv,.,00000000N,000000000W,1,0,rsv,"
                       "800/900 Standard,,0,rsv"),
        QStringLiteral("TFQ,type,0866.0375,,0,,,,Search,Search"),
        QStringLiteral("GIN,type,Police,.,0,00000000N,000000000W,1,0"),
        QStringLiteral("TID,2345,Ops,Off,Off,Off,On,Off,Auto,All,NONE,0,"),
        QStringLiteral("TID,2347,Tac,On,On,BLUE,Fast,2,5,Analog,17,1,"),
        QStringLiteral(
            "SIN,P25 Standard,County,.,5,0,2,rsv,rsv,rsv,rsv,rsv,3,,rsv,rsv,rsv,rsv,rsv,4,0,1,400"),
        QStringLiteral("TRN,type,1,,,,rsv,rsv,3,5,,,1,2,3,4,5,6,7,8,9,10,1,RED,Slow,293,1"),
        QStringLiteral("QGL,type,0000000001"),
        QStringLiteral("SIF,type,Hill,7,0,0,AUTO,0,1,rsv,rsv,.,00000000N,000000000W,1,0,rsv,,,400,"
                       "rsv"),
        QStringLiteral("TFQ,type,0769.4062,,0,,,,Search,Search"),
        QStringLiteral("GIN,type,Roads,4,0,00000000N,000000000W,1,0"),
        QStringLiteral("TID,10101,Plows,Off,On,Off,On,Off,Auto,Digital,9,0,"),
    };
    EXPECT_EQ(record_lines(ws.tv_data), expected);
}

} // namespace
