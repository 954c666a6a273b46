/*
 * Keeps the settings as lists of text fields in `memory` and serves every settings command with
 * one handler, answer(). The handler builds the memory key from the line, then tells a query from
 * a set line by the number of fields alone. The name lists at the top decide whether a line
 * carries an index and whether the stored fields begin with it, so a new record needs its name in
 * the right list and an entry in sample_memory().
 */
#include "support/fake_scanner_settings.h"

#include "support/fake_scanner.h"

namespace test {

namespace {

const QStringList unindexed = {QStringLiteral("BSP"), QStringLiteral("GDO"), QStringLiteral("SCN"),
    QStringLiteral("CNT"), QStringLiteral("WXS"), QStringLiteral("CLC"), QStringLiteral("SHK"),
    QStringLiteral("SCO"), QStringLiteral("AGV"), QStringLiteral("PRI"), QStringLiteral("OMS"),
    QStringLiteral("KBP"), QStringLiteral("BSV"), QStringLiteral("BKL"), QStringLiteral("BLT")};
// Indexed records whose answers repeat the index (field 1), and those whose answers do not.
const QStringList index_answered = {QStringLiteral("TON"), QStringLiteral("SSP")};
// For these the stored list starts after the index, while for "TON" and "SSP" its place 0 is the
// index itself.
const QStringList index_dropped = {
    QStringLiteral("CSP"), QStringLiteral("SGP"), QStringLiteral("BBS")};

// The number tag of a set line, by the line's field: a whole number 0..999 or "NONE"; an empty
// field keeps the scanner's own.
const QHash<QString, int> number_tag_fields = {
    {QStringLiteral("CLC"), 11}, {QStringLiteral("CSP"), 18}, {QStringLiteral("SSP"), 9}};

// toInt() takes a leading plus sign, so that is refused apart: "999" and "NONE" pass, "1000" and
// "+5" don't.
bool number_tag_taken(const QString &tag)
{
    if (tag.isEmpty() || tag == QLatin1String("NONE"))
        return true;
    bool number = false;
    const int value = tag.toInt(&number);
    return number && value >= 0 && value <= 999 && !tag.startsWith(QLatin1Char('+'));
}

QStringList split(const char *fields)
{
    return QString::fromLatin1(fields).split(QLatin1Char(','));
}

} // namespace

// The memory is built from the scanner's model here, so a model changed later doesn't change it.
// The handlers hold `this`, and the object must outlive their use.
FakeScannerSettings::FakeScannerSettings(FakeScanner &scanner)
    : memory(sample_memory(scanner.model))
    , scanner_(scanner)
{
    for (const QStringList *names : {&unindexed, &index_answered, &index_dropped}) {
        for (const QString &name : *names)
            scanner.commands.insert(
                name, [this](const QStringList &fields) { return answer(fields); });
    }
}

// Checks run before anything is stored, so a line answered "NG" or "ERR" leaves the memory as it
// was.
QString FakeScannerSettings::answer(const QStringList &fields)
{
    const QString name = fields.constFirst();
    if (!scanner_.program_mode)
        return name + QStringLiteral(",NG");
    const bool indexed = !unindexed.contains(name);
    const int query_size = indexed ? 2 : 1;
    // An indexed name sent without its index has no key to look up.
    if (fields.size() < query_size)
        return QStringLiteral("ERR");
    // The index goes into the key as text: "CSP,3" finds a record, "CSP,03" doesn't.
    const QString key = indexed ? name + QLatin1Char(',') + fields.at(1) : name;
    const auto stored = memory.find(key);
    if (stored == memory.end())
        return QStringLiteral("ERR");
    // One field more makes it a set line, even an empty one, which then stores nothing and is
    // answered "OK".
    if (fields.size() == query_size)
        return name + QLatin1Char(',') + stored->join(QLatin1Char(','));
    // Records without a number tag give -1 and skip the test. A line too short to reach its tag
    // reads as an empty tag, which passes.
    if (const int tag = number_tag_fields.value(name, -1);
        tag > 0 && !number_tag_taken(fields.value(tag)))
        return QStringLiteral("ERR");
    // A set line: field k lands in the answer's field k, or k - 1 where the answer has no index.
    const int shift = index_dropped.contains(name) ? 2 : 1;
    // "CSP,1,,02300000" has shift 2: field 2 is empty and skipped, field 3 goes to place 1, the
    // lower limit. "TON,1,FIRE" has shift 1: the index is stored over itself and the name goes to
    // place 1.
    for (int k = shift; k < fields.size(); ++k) {
        if (fields.at(k).isEmpty())
            continue;
        // A line longer than the stored list extends it, with empty fields in any gap.
        while (stored->size() <= k - shift)
            stored->append(QString());
        (*stored)[k - shift] = fields.at(k);
    }
    return name + QStringLiteral(",OK");
}

// Builds a fresh memory on each call, so a test can compare it with one that set lines have
// changed. An index left out here is one that answer() refuses with "ERR".
QHash<QString, QStringList> FakeScannerSettings::sample_memory(const QString &model)
{
    QHash<QString, QStringList> m;
    m.insert(QStringLiteral("BSP"), split("04060000,1250,10M,1"));
    m.insert(QStringLiteral("GDO"), split("4,1,1,-05.0,DEG"));
    // split() keeps empty parts, so each trailing comma stands for one more empty field of the
    // answer.
    m.insert(QStringLiteral("SCN"), split("2,,1,1,,0,1,,,,,,,,,,,,,,"));
    m.insert(QStringLiteral("CNT"), split("9"));
    m.insert(QStringLiteral("TON,1"),
        split("1,FIRE,01544300,NFM,1,INF,3,7,6009,,15000,rsv,rsv,1,RED,2,1,,"));
    m.insert(QStringLiteral("TON,2"),
        split("2,EMS 2,04532125,FM,0,10,0,9,10005,,0,rsv,rsv,0,WHITE,0,0,,"));
    // Ten slots in all, the tenth with index 0.
    for (int slot : {3, 4, 5, 6, 7, 8, 9, 0})
        m.insert(QStringLiteral("TON,%1").arg(slot),
            QStringLiteral("%1,,00000000,AUTO,0,0,0,0,0,,0,rsv,rsv,0,OFF,0,0,,")
                .arg(slot)
                .split(QLatin1Char(',')));
    m.insert(QStringLiteral("SGP,1"),
        split("HOME,006001,006003,------,------,------,------,------,------"));
    for (int group = 2; group <= 5; ++group)
        m.insert(QStringLiteral("SGP,%1").arg(group),
            QStringLiteral("SAME%1,------,------,------,------,------,------,------,------")
                .arg(group)
                .split(QLatin1Char(',')));
    m.insert(QStringLiteral("WXS"), split("-5,1,0,1,1"));
    // Twenty fields, which with the name and index make a set line of 22. The tag 44 is at place
    // 16, the set line's field 18.
    m.insert(QStringLiteral("CSP,1"),
        split("AIR MIL,02250000,03800000,2500,AM,1,5,1,7,1,0,,,12,3,1,44,1,0,300"));
    m.insert(QStringLiteral("CSP,2"),
        split("RAIL,01600000,01620000,AUTO,FM,0,-2,0,0,0,1,,,.,.,0,0,0,1,0"));
    for (int index : {3, 4, 5, 6, 7, 8, 9, 0})
        m.insert(QStringLiteral("CSP,%1").arg(index),
            split(",00000000,00000000,AUTO,AUTO,0,2,0,2,0,0,,,.,.,0,0,0,0,400"));
    const bool p2 = model == QLatin1String("BCD996P2") || model == QLatin1String("BCD325P2");
    for (int index = 1; index <= 15; ++index) {
        // Indexes 10, 13 and 14 are left out for every model, and 15 for all but the two named
        // above.
        if (!((index >= 1 && index <= 9) || index == 11 || index == 12 || (p2 && index == 15)))
            continue;
        // Each index gets its own values so that a mix-up shows: index 12 becomes
        // "12,10,0,36,0,.,2,0,12,0,1,200", with 36 from 12 * 3 and 2 from 12 % 10.
        m.insert(QStringLiteral("SSP,%1").arg(index),
            index == 1 ? split("1,-5,1,7,1,12,3,1,44,1,0,300")
                       : QStringLiteral("%1,10,0,%2,0,.,%3,0,%1,0,1,200")
                             .arg(index)
                             .arg(index * 3)
                             .arg(index % 10)
                             .split(QLatin1Char(',')));
    }
    m.insert(QStringLiteral("CLC"), split("1,1,,3,7,INF,1010101,1,9,.,5,RED,2"));
    m.insert(QStringLiteral("SHK"), split("PublicSafety,CUSTOM_3,B_SCOPE,HAM,News,TONE_OUT"));
    m.insert(QStringLiteral("BBS,1"), split("00880000,01080000"));
    m.insert(QStringLiteral("BBS,3"), split("01180000,01370000"));
    for (int index : {2, 4, 5, 6, 7, 8, 9, 0})
        m.insert(QStringLiteral("BBS,%1").arg(index), split("00000000,00000000"));
    m.insert(QStringLiteral("SCO"), split(",NFM,1,-2,1,0,1010000000100001,1,,,150,1,1,0,300"));
    m.insert(QStringLiteral("AGV"), split(",,1,-2,9,3,2"));
    m.insert(QStringLiteral("PRI"), split("1,25,4"));
    m.insert(QStringLiteral("OMS"), split("HELLO,  WORLD,LINE 3,LINE4"));
    m.insert(QStringLiteral("KBP"), split("5,1,0"));
    m.insert(QStringLiteral("BSV"), split("1,8"));
    // Both names are installed as commands, so the one without an entry here is answered "ERR" in
    // program mode.
    if (model.startsWith(QLatin1String("BCD996")))
        m.insert(QStringLiteral("BKL"), split("MIDL,GREEN"));
    else
        m.insert(QStringLiteral("BLT"), split("KY,CYAN,2"));
    return m;
}

} // namespace test
