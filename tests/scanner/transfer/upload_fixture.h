// A profile of three systems for the upload tests: a conventional one (a group of channels, with
// a talkgroup record and a channel without frequency that are not sent, and an empty group), a
// Motorola one (two sites, one with a custom band plan, trunk frequencies, talkgroups) and a P25
// one.
#pragma once

#include "model/data_tree.h"
#include "scanner/link/serial_link.h"
#include "scanner/transfer/scanner_upload.h"
#include "scanner/transfer/upload_plan.h"
#include "support/fake_scanner.h"
#include "support/waits.h"

#include <QSignalSpy>
#include <QString>
#include <QStringList>

namespace test {

// Records are added on top of whatever the tree already holds, since nothing is cleared first.
// Each parent goes in ahead of its children, and children are attached by the parent's key, so
// keep that order when adding records.
inline void fill_upload_profile(model::DataTree &tree)
{
    // An empty parent string selects a top-level record. The test reads the first character, so
    // pass "" and not a null pointer.
    const auto add = [&tree](const char *parent, const char *key, const QString &text) {
        if (*parent)
            tree.add_child(QLatin1String(parent), QLatin1String(key), text);
        else
            tree.add_top(QLatin1String(key), text);
    };
    add("", "SYS-001",
        QStringLiteral("SIN,Conventional,Fire,1,0,0,2,0,rsv,rsv,rsv,rsv,None,Off,rsv,rsv,rsv,rsv,"
                       "rsv,,1,0,0"));
    add("SYS-001", "GRP-001-00",
        QStringLiteral("GIN,type,Dispatch,None,0,00000000N,000000000W,1,0"));
    add("GRP-001-00", "FRQ-001-00-0001",
        QStringLiteral("FRQ,154.4300,Fire Disp,Off,67.0,Off,Off,FM,Off,Off,On,,,All,,,,Off"));
    // The field after the tag is empty here, where the neighbouring channels have 154.4300 and
    // 453.2500.
    add("GRP-001-00", "FRQ-001-00-0002", QStringLiteral("FRQ,,Nothing"));
    // Shares the numbering of the channels around it. With 0002 and 0003 left out, the channels to
    // send are 0001 and 0004, so their key numbers are not consecutive.
    add("GRP-001-00", "TID-001-00-0003", QStringLiteral("TID,100,Stray"));
    // Fills fields that channel 0001 leaves empty or Off, such as Red, Slow and 3, so the two
    // channels exercise different values.
    add("GRP-001-00", "FRQ-001-00-0004",
        QStringLiteral("FRQ,453.2500,Fire Tac,Off,None,Off,Off,Auto,On,Red,Slow,3,Auto,Analog,,,2,"
                       "On"));
    // No later record names this key as its parent, which is what keeps the group empty.
    add("SYS-001", "GRP-001-01", QStringLiteral("GIN,type,Spare,2,1,00000000N,000000000W,1,0"));
    add("SYS-001", "QGL-001", QStringLiteral("QGL,type,1111111111"));

    add("", "SYS-002",
        QStringLiteral("SIN,Motorola,Metro,2,0,0,2,0,rsv,rsv,rsv,rsv,None,All On,rsv,rsv,rsv,rsv,"
                       "rsv,,1,0,0"));
    add("SYS-002", "TRN-002",
        QStringLiteral("TRN,type,False,0,Ignore,False,RSV1,RSV2,Off,Auto,E1P1,00000000,1,2,3,4,5,"
                       "6,7,8,9,10,False,Off,On,,0"));
    add("SYS-002", "QGL-002", QStringLiteral("QGL,type,1211111111"));
    add("SYS-002", "SIT-002-001",
        QStringLiteral("SIF,type,North,None,0,0,AUTO,0,1,rsv,rsv,None,4512345N,7312345W,2.5,1,rsv,"
                       "Custom,Wide(standard),0,"));
    add("SIT-002-001", "TFQ-002-001-001", QStringLiteral("TFQ,type,851.0125,1,Off,Off,,,,"));
    add("SIT-002-001", "TFQ-002-001-002", QStringLiteral("TFQ,type,852.5375,2,On,Off,,,,"));
    // The band plan hangs from the system, not from the site. Only the key numbers pair them:
    // MCP-002-001 goes with SIT-002-001, whose record says Custom.
    add("SYS-002", "MCP-002-001",
        QStringLiteral("MCP,type,851.0000,856.0000,12.5,380,,,,,,,,,,,,,,,,,,,,,"));
    add("SYS-002", "SIT-002-002",
        QStringLiteral("SIF,type,South,None,0,0,AUTO,0,1,rsv,rsv,None,00000000N,000000000W,1,1,"
                       "rsv,800/900 Standard,Wide(standard),0,"));
    // Frequency numbers restart at 001 in each site, so the site number in the key is needed to
    // keep it unique.
    add("SIT-002-002", "TFQ-002-002-001", QStringLiteral("TFQ,type,866.0375,,Off,Off,,,,"));
    // The second site says 800/900 Standard and still has a band plan record, with every value
    // blank. SYS-003 covers the other case, a standard site with no such record at all.
    add("SYS-002", "MCP-002-002", QStringLiteral("MCP,type,,,,,,,,,,,,,,,,,,,,,,,,,"));
    add("SYS-002", "GRP-002-00", QStringLiteral("GIN,type,Police,None,0,00000000N,000000000W,1,0"));
    add("GRP-002-00", "TID-002-00-0001",
        QStringLiteral("TID,2345,Ops,Off,Off,Off,On,Off,Auto,All,,,Off,"));
    // Sets most of the options that talkgroup 2345 leaves Off, Auto or empty, for example Blue,
    // Fast and 17.
    add("GRP-002-00", "TID-002-00-0002",
        QStringLiteral("TID,2347,Tac,On,On,Blue,Fast,2,5,Analog,17,1,On,"));
    add("SYS-002", "ABP-002", QStringLiteral("ABP,type,"));

    add("", "SYS-003",
        QStringLiteral("SIN,P25 Standard,County,None,5,0,2,0,rsv,rsv,rsv,rsv,3,Marked,rsv,rsv,rsv,"
                       "rsv,rsv,4,0,1,400"));
    add("SYS-003", "TRN-003",
        QStringLiteral("TRN,type,True,0,Analog and Digital,False,RSV1,RSV2,3,5,E1P1,00000000,1,2,"
                       "3,4,5,6,7,8,9,10,True,Red,Slow,293,1"));
    add("SYS-003", "SIT-003-001",
        QStringLiteral("SIF,type,Hill,7,0,0,AUTO,0,1,rsv,rsv,None,00000000N,000000000W,0,1,rsv,"
                       "800/900 Standard,Wide(standard),400,"));
    // This frequency has five decimals where the others have four, so a conversion that keeps only
    // four would change it.
    add("SIT-003-001", "TFQ-003-001-001", QStringLiteral("TFQ,type,769.40625,,Off,Off,5,-1,,"));
    add("SYS-003", "GRP-003-00", QStringLiteral("GIN,type,Roads,4,0,00000000N,000000000W,1,0"));
    add("GRP-003-00", "TID-003-00-0001",
        QStringLiteral("TID,10101,Plows,Off,Pri,Off,On,Off,Auto,Digital,9,,Off,"));
    add("SYS-003", "QGL-003", QStringLiteral("QGL,type,0000000001"));
}

// Uploads the systems with these keys into the fake scanner, as Send does, with every answer
// given the whole patience; true when the run ended, with its summary in `summary`.
inline bool upload_to_fake(FakeScanner &fake, const model::DataTree &tree, const QStringList &keys,
    const scanner::UploadTarget &target, scanner::UploadSummary &summary)
{
    // Declared before the upload that uses it, so it is destroyed after it.
    scanner::SerialLink link;
    // This early return leaves `summary` untouched, and the result alone does not tell a failed
    // open from a run that timed out.
    if (!link.open_device(fake.device(), 57600).ok())
        return false;
    scanner::ScannerUpload upload(link);
    const int answer = patience_ms;
    upload.set_timing({0, answer, answer, answer, answer});
    // The spy must exist before start(), because finished may be emitted inside that call. wait()
    // sees only later emissions, hence the isEmpty() check ahead of it.
    QSignalSpy done(&upload, &scanner::ScannerUpload::finished);
    upload.start(scanner::build_upload_plan(tree, keys, target, {}));
    // A plan with nothing to send ends at once.
    const bool ended = !done.isEmpty() || done.wait(patience_ms);
    // Copied after a timeout too, so on false it may describe a run still under way.
    summary = upload.summary();
    return ended;
}

} // namespace test
