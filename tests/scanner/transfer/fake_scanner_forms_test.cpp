// The fake scanner every transfer test talks to answers and takes the memory commands as the
// maker's documents give them, per model and system type: the field counts of each answer, the
// reserved fields and those of other types and models answered blank and ignored in a set, a
// wrong count or a value out of form refused, a protected system answered blank but for its
// links. A fake that answered as the program expects would hide the program's faults.
#include "support/fake_scanner_memory.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

using test::FakeChannel;
using test::FakeGroup;
using test::FakeMemory;
using test::FakeSite;
using test::FakeSystem;
using test::FakeTalkgroup;
using test::FakeTrunkFrequency;

// A memory of a conventional system with a channel (index 3) and a trunked system of the type
// with a site (5), a trunk frequency (6), a group (7) and a talkgroup (8); the command table
// answers in program mode.
struct Memory
{
    explicit Memory(const char *model, const char *type = "MOT", bool protect = false)
    {
        memory.model = QLatin1String(model);
        FakeSystem fire {1, QStringLiteral("Fire")};
        FakeGroup dispatch;
        dispatch.index = 2;
        dispatch.name = QStringLiteral("Dispatch");
        FakeChannel main;
        main.index = 3;
        main.name = QStringLiteral("Main");
        main.audio_type = QStringLiteral("2");
        dispatch.channels = {main};
        fire.groups = {dispatch};
        FakeSystem metro {4, QStringLiteral("Metro"), QLatin1String(type)};
        metro.protect = protect ? QStringLiteral("1") : QStringLiteral("0");
        FakeSite north;
        north.index = 5;
        north.name = QStringLiteral("North");
        FakeTrunkFrequency f;
        f.index = 6;
        f.lcn = QStringLiteral("7");
        north.frequencies = {f};
        metro.sites = {north};
        FakeGroup police;
        police.index = 7;
        police.name = QStringLiteral("Police");
        FakeTalkgroup ops;
        ops.index = 8;
        ops.name = QStringLiteral("Ops");
        police.talkgroups = {ops};
        metro.groups = {police};
        memory.systems = {fire, metro};
        memory.add_query_commands(commands, [] { return true; });
        memory.add_upload_commands(commands, [] { return true; });
    }
    QString operator()(const QString &line) const
    {
        const QStringList fields = line.split(QLatin1Char(','));
        return commands.value(fields.constFirst())(fields);
    }
    FakeMemory memory;
    QHash<QString, FakeMemory::Command> commands;
};

int count(const QString &answer)
{
    return int(answer.count(QLatin1Char(',')) + 1);
}

TEST(FakeScannerForms, AnswersHaveTheFieldsOfEachModel)
{
    const struct
    {
        const char *model, *query;
        int fields; // the command's name included
    } cases[] = {
        {"BCD396XT", "SIN,4", 29},
        {"BCD396XT", "TRN,4", 30},
        {"BCD396XT", "SIF,5", 27},
        {"BCD396XT", "TFQ,6", 12},
        {"BCD325P2", "TFQ,6", 13},
        {"BCD396XT", "GIN,7", 15},
        {"BCD396XT", "CIN,3", 22},
        {"BCD396XT", "TIN,8", 17},
        {"BCD996P2", "TIN,8", 18},
        {"BCD396XT", "MCP,5", 25},
        {"BCD396XT", "ABP,5", 33},
    };
    for (const auto &c : cases) {
        const Memory scanner(c.model);
        EXPECT_EQ(count(scanner(QLatin1String(c.query))), c.fields) << c.model << " " << c.query;
    }
    // Reserved fields, and those of other types and models, are blank.
    const Memory xt("BCD396XT");
    const QStringList system = xt(QStringLiteral("SIN,4")).split(QLatin1Char(','));
    for (const int reserved : {7, 8, 9, 10, 11, 18, 19, 20, 21, 22, 28})
        EXPECT_TRUE(system[reserved].isEmpty()) << reserved;
    EXPECT_EQ(system[27], QStringLiteral("0")); // the protect flag
    // A Motorola site frequency has no LCN; the models without P25 answer no audio type.
    EXPECT_TRUE(xt(QStringLiteral("TFQ,6")).split(QLatin1Char(','))[2].isEmpty());
    EXPECT_EQ(xt(QStringLiteral("CIN,3")).split(QLatin1Char(','))[16], QStringLiteral("2"));
    EXPECT_TRUE(Memory("BC346XT")(QStringLiteral("CIN,3")).split(QLatin1Char(','))[16].isEmpty());
    EXPECT_EQ(Memory("BCD396XT", "LTR")(QStringLiteral("TFQ,6")).split(QLatin1Char(','))[2],
        QStringLiteral("7"));
}

TEST(FakeScannerForms, AProtectedSystemAnswersItsLinksAndTakesNothing)
{
    const Memory scanner("BCD396XT", "MOT", true);
    EXPECT_EQ(scanner(QStringLiteral("SIN,4")),
        QStringLiteral("SIN,MOT,Metro,,,,,,,,,,1,-1,5,5,2,,,,,,,,,,,,"));
    EXPECT_EQ(
        scanner(QStringLiteral("SIF,5")), QStringLiteral("SIF,,,,,,,,,,,-1,-1,4,6,6,1,,,,,,,,,,"));
    EXPECT_EQ(scanner(QStringLiteral("TFQ,6")), QStringLiteral("TFQ,,,,-1,-1,4,5,,,,"));
    EXPECT_EQ(scanner(QStringLiteral("GIN,7")), QStringLiteral("GIN,,Police,,,-1,-1,4,8,8,1,,,,"));
    EXPECT_EQ(scanner(QStringLiteral("TIN,8")), QStringLiteral("TIN,,,,,,,-1,-1,4,7,,,,,,"));
    EXPECT_EQ(scanner(QStringLiteral("QGL,4")), QStringLiteral("QGL,2222222222"));
    EXPECT_EQ(scanner(QStringLiteral("GLI,4")), QStringLiteral("GLI,-1"));
    // A set, a child and the group quick keys are not allowed; the system is deleted.
    const QString sif_set = QStringLiteral("SIF,5,North,.,,,,,,,,,,,,,,,,,");
    for (const QString &line : {sif_set, QStringLiteral("AGT,4"), QStringLiteral("AST,4,"),
             QStringLiteral("ACC,5"), QStringLiteral("QGL,4,1111111111")})
        EXPECT_TRUE(scanner(line).endsWith(QLatin1String(",NG"))) << qPrintable(line);
    EXPECT_EQ(scanner(QStringLiteral("DSY,4")), QStringLiteral("DSY,OK"));
}

TEST(FakeScannerForms, ASetIsJudgedByItsCountAndItsForms)
{
    const QString rsv5 = QStringLiteral(",,,,,");
    const QString sin = QStringLiteral("SIN,4,Metro,%1,2,0,%2") + rsv5 + QStringLiteral(",.") + rsv5
        + QStringLiteral(",,NONE,0,0,%3");
    const struct
    {
        const char *model, *type;
        QString line, answer;
    } cases[] = {
        {"BCD396XT", "MOT", sin.arg("99", "30", "1000"), QStringLiteral("SIN,OK")},
        {"BCD396XT", "MOT", sin.arg("100", "30", "1000"), QStringLiteral("ERR")},
        {"BCD396XT", "MOT", sin.arg("0", "3", "1000"), QStringLiteral("ERR")},
        {"BCD396XT", "MOT", sin.arg("0", "-10", "150"), QStringLiteral("ERR")},
        // The P25 wait is not the analog models' own: ignored.
        {"BC346XT", "MOT", sin.arg("0", "-10", "150"), QStringLiteral("SIN,OK")},
        {"BCD396XT", "MOT", sin.arg("0", "-10", "0") + QStringLiteral(",0"), QStringLiteral("ERR")},
        // The LCN of a Motorola site frequency is ignored, an LTR one's judged.
        {"BCD396XT", "MOT", QStringLiteral("TFQ,6,08510000,9999,0,,,,"), QStringLiteral("TFQ,OK")},
        {"BCD396XT", "LTR", QStringLiteral("TFQ,6,08510000,21,0,,,,"), QStringLiteral("ERR")},
        {"BCD396XT", "LTR", QStringLiteral("TFQ,6,08510000,20,0,,,,"), QStringLiteral("TFQ,OK")},
        {"BCD325P2", "DMR", QStringLiteral("TFQ,6,08510000,4094,0,,,,,16"), QStringLiteral("ERR")},
        {"BCD325P2", "DMR", QStringLiteral("TFQ,6,08510000,4094,0,,,,,15"),
            QStringLiteral("TFQ,OK")},
        {"BCD396XT", "MOT", QStringLiteral("TFQ,6,08510000,,0,,,,,15"), QStringLiteral("ERR")},
        // Alert patterns and tone codes by model.
        {"BC346XT", "MOT", QStringLiteral("TIN,8,Ops,100,0,0,0,0,,0,NONE,OFF,3,0"),
            QStringLiteral("TIN,OK")},
        {"BCD396XT", "MOT", QStringLiteral("TIN,8,Ops,100,0,0,0,0,,0,NONE,OFF,3,0"),
            QStringLiteral("ERR")},
        {"BCD325P2", "MOT",
            QStringLiteral("CIN,3,Main,01540000,AUTO,239,0,0,0,0,0,0,,0,SRCH,NONE,"
                           "OFF,0,0"),
            QStringLiteral("CIN,OK")},
        {"BCD396XT", "MOT",
            QStringLiteral("CIN,3,Main,01540000,AUTO,239,0,0,0,0,0,0,,0,SRCH,NONE,"
                           "OFF,0,0"),
            QStringLiteral("ERR")},
        // A system needs its protect flag.
        {"BCD396XT", "MOT", QStringLiteral("CSY,CNV"), QStringLiteral("ERR")},
        {"BC346XT", "MOT", QStringLiteral("CSY,P25S,0"), QStringLiteral("ERR")},
    };
    for (const auto &c : cases) {
        const Memory scanner(c.model, c.type);
        EXPECT_EQ(scanner(c.line), c.answer) << c.model << " " << qPrintable(c.line);
    }
    // What a set keeps: the frequency as eight digits, not an ignored field.
    Memory scanner("BCD396XT");
    EXPECT_EQ(
        scanner(QStringLiteral("TFQ,6,8510000,9999,1,rsv,5,3,rsv")), QStringLiteral("TFQ,OK"));
    const FakeTrunkFrequency &f = scanner.memory.systems[1].sites[0].frequencies[0];
    EXPECT_EQ(f.frequency, QStringLiteral("08510000"));
    EXPECT_EQ(f.lcn, QStringLiteral("7"));
    EXPECT_EQ(f.lockout, QStringLiteral("1"));
    EXPECT_EQ(f.number_tag, QStringLiteral("NONE"));
}

} // namespace
