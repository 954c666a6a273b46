// Journeys through the toolbar's "Check": the group editor keeps showing the group and the grid
// kind it showed, and values that say "none" survive the check, the save and the reopen.
#include "journey_fixture.h"

#include <QFile>

namespace {

// A P25 system of one group; its first talkgroup says "no number tag" and "no record setting" as
// the scanner gives them, its second holds tag 0. Every other value is one the check keeps.
const QStringList p25_talkgroup_lines = {
    R"([T-CHAN],1,"1001","Dispatch","Off","","","Off","","Off","On","Off","Auto","All","NONE","0","","Any","","")",
    R"([T-CHAN],2,"1002","Tac","Off","","","Off","","Off","On","Off","Auto","All","0","0","Off","Any","","")",
};

class CheckJourney : public Journey
{
protected:
    // The P25 system's file in the documents folder, opened by Open System.
    QString open_p25_system(const QStringList &talkgroups = p25_talkgroup_lines)
    {
        QStringList lines {"ZOR-XT system file", "[MDL],x2a",
            "[SYSDATA],SIN,P25 Standard,County P25,None,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400",
            "[TRNDATA],TRN,type,True,1,Analog,False,RSV1,RSV2,Off,Auto,Custom,00000000,1,2,3,4,5,"
            "6,7,8,9,10,False,Off,On,,1",
            "[T-BANK],0,Dispatch,None,0,00000000N,000000000W,1,0"};
        lines << talkgroups;
        return open_system_file(
            QStringLiteral("county_p25.rsf"), (lines.join("\r\n") + "\r\n").toLatin1());
    }
    // The talkgroup lines of a system file.
    static QStringList talkgroup_lines(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList found;
        for (const QString &line : QString::fromLatin1(file.readAll()).split("\r\n")) {
            if (line.startsWith(QLatin1String("[T-CHAN]")))
                found << line;
        }
        return found;
    }
    // The grid views of the group editor that are on show.
    QStringList views_on_show() const
    {
        QStringList shown;
        for (const grid::GridView *view : groups()->findChildren<grid::GridView *>()) {
            if (view->isVisible())
                shown << view->objectName();
        }
        return shown;
    }
};

} // namespace

// A conventional system's group was on show, then a P25 system's talkgroup group: after Check the
// editor shows that talkgroup group's grid alone, and no grid another system left in the pages.
TEST_P(CheckJourney, TheEditorKeepsShowingTheTalkgroupGroup)
{
    start_program();
    open_fire_system();
    show_first_group();
    open_p25_system();
    click_node(model::group_key(2, 0));
    const int page = groups()->shown_page();
    ASSERT_TRUE(groups()->talkgroup_pages());
    const QStringList shown = {QStringLiteral("trunkgrid(%1)").arg(page)};
    ASSERT_EQ(views_on_show(), shown);

    menu("CandyButton1(29)"); // Check
    EXPECT_EQ(groups()->shown_page(), page);
    EXPECT_TRUE(groups()->talkgroup_pages());
    EXPECT_EQ(views_on_show(), shown);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();

    save_close_reopen();
    EXPECT_EQ(field(QStringLiteral("FRQ-001-00-0005"), 1), "453.1000");
    EXPECT_EQ(field(QStringLiteral("TID-002-00-0002"), 1), "1002");
}

// A talkgroup without a number tag ("NONE") and without a record setting (empty) keeps both over
// Check, the save and the reopen; tag 0 stays a tag.
TEST_P(CheckJourney, NoneValuesSurviveCheckAndSave)
{
    start_program();
    const QString path = open_p25_system();
    click_node(model::group_key(1, 0));
    menu("CandyButton1(29)"); // Check
    EXPECT_EQ(groups()->talkgroup_grid(0)->text(1, 10), "NONE");

    save_close_reopen();
    EXPECT_EQ(talkgroup_lines(path), p25_talkgroup_lines);
    EXPECT_EQ(field(QStringLiteral("TID-001-00-0001"), 10), "NONE");
    EXPECT_EQ(field(QStringLiteral("TID-001-00-0001"), 12), "");
    EXPECT_EQ(field(QStringLiteral("TID-001-00-0002"), 10), "0");
}

// Names a file may hold but the check's name rule does not keep: Check writes them as it keeps
// them and names each, and Quick Save writes them so.
TEST_P(CheckJourney, CheckNamesTheNamesItRewrites)
{
    start_program();
    QStringList talkgroups = p25_talkgroup_lines;
    talkgroups[0].replace(R"("Dispatch")", R"("A[1]~{x}|\")");
    talkgroups[1].replace(R"("Tac")", R"("a"b")");
    const QString path = open_p25_system(talkgroups);
    ASSERT_EQ(dialogs.messages(), QStringList {});
    click_node(model::group_key(1, 0));
    menu("CandyButton1(29)"); // Check
    EXPECT_EQ(dialogs.last_message(),
        "Check wrote 2 values as their columns keep them:\n"
        "Dispatch, row 1, Alpha Tag: \"A[1]~{x}|\\\" is written as \"A1x\".\n"
        "Dispatch, row 2, Alpha Tag: \"a\"b\" is written as \"a_b\".");

    dialogs.clear();
    menu("mnu_system(5)"); // Quick Save All Systems
    EXPECT_EQ(dialogs.messages(), QStringList {});
    save_close_reopen();
    EXPECT_EQ(field(QStringLiteral("TID-001-00-0001"), 2), "A1x");
    EXPECT_EQ(field(QStringLiteral("TID-001-00-0002"), 2), "a_b");
}

INSTANTIATE_TEST_SUITE_P(Sizes, CheckJourney, ::testing::Values(QSize(1024, 768)),
    [](const ::testing::TestParamInfo<QSize> &info) {
        return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
    });
