// Paste Line between the grids of other columns: the talkgroups of a trunked system, the channels
// of a conventional one and the frequencies of a site. Each value goes into the column of its own
// title, a value whose title the grid lacks is named in the paste's one message and goes nowhere,
// and what the user then sees is what Save keeps and the next open reads.
#include "channel_lines.h"
#include "journey_fixture.h"

namespace {

// "County": a conventional system whose group 0 holds two channels.
QByteArray county_file()
{
    using journey::channel_line;
    return journey::conventional_system_lines()
        + "[C-BANK],0,Dispatch,1,0,00000000N,000000000W,1,0\r\n"
        + channel_line(1, {{0, "852.0125"}, {1, "Alpha"}, {2, "FM"}})
        + channel_line(2,
            {{0, "851.5000"}, {1, "Fire 1"}, {2, "NFM"}, {7, "On"}, {9, "On"}, {17, "Analog"},
                {18, "7"}, {19, "-1"}, {24, "Off"}});
}

// "Metro": a Motorola system whose site 1 holds two frequencies with their LCNs and whose group 0
// holds two talkgroups.
QByteArray metro_file()
{
    return "Korvo ZOR-XT system file\r\n[MDL],x2a\r\n[ZOR],ZOR-XT\r\n"
           "[SYSDATA],SIN,Motorola,Metro,None,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400\r\n"
           "[TRNDATA],TRN,type,False,0,Ignore,False,RSV1,RSV2,Off,Auto,Custom,00000000,"
           "1,2,3,4,5,6,7,8,9,10,False,Off,On,,0\r\n"
           "[SITEDATA],SIF,type,North,None,0,0,AUTO,0,0,rsv,rsv,None,,,0,0,rsv,"
           "800/900 Standard,Wide(standard),400,\r\n"
           "[SITETFQ],TFQ,type,851.0125,1,Off,Off,,,,\r\n"
           "[SITETFQ],TFQ,type,851.5125,2,On,On,5,2,,\r\n"
           "[PLANDATA],MCP,type,851.0250,854.0000,25.0,440,851.0125,868.9875,25.0,0,,,,,,,,,,,,,"
           ",,,,\r\n"
           "[T-BANK],0,Police,None,0,00000000N,000000000W,1,0\r\n"
           R"([T-CHAN],1,"1001","PD Dispatch","Off","","","On","","Red","Slow","5","9","Digital","12","3","On","","","")"
           "\r\n"
           R"([T-CHAN],2,"1002","PD Tac","On","","","Off","","","","","","","","","","","","")"
           "\r\n";
}

const char *const cut_line = "mnu_edit(10)";
const char *const copy_line = "mnu_edit(11)";
const char *const paste_line = "mnu_edit(12)";

const QString left_out_head = QStringLiteral("These values were not pasted: the grid has no column "
                                             "of their title, and a value goes only into the "
                                             "column of its own title.");

class LineClipboardKindsJourney : public Journey
{
protected:
    // The county is system 1, the metro system 2.
    void open_files()
    {
        open_system_file(QStringLiteral("county.rsf"), county_file());
        open_system_file(QStringLiteral("metro.rsf"), metro_file());
    }
    grid::GridView *channels()
    {
        click_node(model::group_key(1, 0));
        return groups()->view_of(groups()->channel_grid(0));
    }
    grid::GridView *talkgroups()
    {
        click_node(model::group_key(2, 0));
        return groups()->view_of(groups()->talkgroup_grid(0));
    }
    grid::GridView *site_frequencies()
    {
        click_node(model::site_key(2, 1));
        click_tab(
            site_editor()->findChild<QTabWidget *>(QStringLiteral("systab1")), "Trunk Frequencies");
        return site_editor()->frequency_view();
    }
    // Rows first..last of the view selected by a click on their first column and a click with
    // Shift, and the command run on them.
    void lines(grid::GridView *view, const char *command, int first, int last)
    {
        click_cell(view, first, view->grid()->title(1).toLatin1().constData());
        if (last != first)
            shift_click_cell(view, last, 1);
        menu(command);
    }
    // Paste Line at the row of the view, the cursor in the column of the title; the message it
    // gave.
    QString paste_at(grid::GridView *view, int row, const char *title)
    {
        dialogs.clear();
        click_cell(view, row, title);
        menu(paste_line);
        return dialogs.messages().join(QStringLiteral("\n---\n"));
    }
    // The lines of the records under the node.
    QStringList records_under(const QString &key) const
    {
        QStringList out;
        if (const model::DataNode *node = w->workspace().tv_data.node(key)) {
            for (const model::DataNode *record : node->children())
                out << record->text();
        }
        return out;
    }
};

} // namespace

TEST_P(LineClipboardKindsJourney, EachValueGoesIntoTheColumnOfItsTitle)
{
    start_program();
    open_files();

    // Talkgroups into channels: no talkgroup becomes a frequency; the user types the channels'.
    lines(talkgroups(), copy_line, 1, 2);
    grid::GridView *view = channels();
    EXPECT_EQ(paste_at(view, 5, "Alpha Tag").toStdString(),
        QStringList({left_out_head, "Row 5: Talkgroup \"1001\".", "Row 6: Talkgroup \"1002\"."})
            .join('\n')
            .toStdString());
    EXPECT_EQ(view->grid()->text(5, 1), QString());
    click_cell(view, 5, "Frequency");
    type(QStringLiteral("155.1\n155.2\n"));

    // A channel into talkgroups: its frequency and mode go nowhere; the user types a talkgroup.
    lines(channels(), cut_line, 2, 2);
    view = talkgroups();
    EXPECT_EQ(paste_at(view, 4, "Alpha Tag").toStdString(),
        QStringList({left_out_head, "Row 4: Frequency \"851.5000\".", "Row 4: Mode \"NFM\"."})
            .join('\n')
            .toStdString());
    click_cell(view, 4, "Talkgroup");
    type(QStringLiteral("2001\n"));

    // A site's frequency into channels, a channel's into the site: the frequency stays one, an
    // LCN becomes no alpha tag and an alpha tag no LCN.
    lines(site_frequencies(), copy_line, 2, 2);
    EXPECT_EQ(paste_at(channels(), 7, "Alpha Tag").toStdString(),
        QStringList({left_out_head, "Row 7: LCN \"2\"."}).join('\n').toStdString());
    lines(channels(), copy_line, 1, 1);
    EXPECT_EQ(paste_at(site_frequencies(), 3, "Frequency").toStdString(),
        QStringList({left_out_head, "Row 3: Alpha Tag \"Alpha\".", "Row 3: Mode \"FM\"."})
            .join('\n')
            .toStdString());

    dialogs.clear();
    menu("mnu_system(5)"); // Quick Save All Systems
    EXPECT_EQ(dialogs.messages(), QStringList {});
    save_close_reopen();
    EXPECT_EQ(dialogs.messages(), QStringList {});

    EXPECT_EQ(records_under(model::group_key(1, 0)).join('\n').toStdString(),
        QStringList({
                        "FRQ:1,852.0125,Alpha,,,,,FM,,,,,,,,,,",
                        "FRQ:5,155.1000,PD Dispatch,Off,,,,,On,Red,Slow,5,9,Digital,,12,3,On",
                        "FRQ:6,155.2000,PD Tac,On,,,,,Off,,,,,,,,,",
                        "FRQ:7,851.5125,,On,,,,,,,,,,,,5,2,On",
                    })
            .join('\n')
            .toStdString());
    EXPECT_EQ(records_under(model::group_key(2, 0)).join('\n').toStdString(),
        QStringList({
                        "TID:1,1001,PD Dispatch,Off,On,Red,Slow,5,9,Digital,12,3,On,",
                        "TID:2,1002,PD Tac,On,Off,,,,,,,,,",
                        "TID:4,2001,Fire 1,On,On,,,,,Analog,7,-1,Off,",
                    })
            .join('\n')
            .toStdString());
    EXPECT_EQ(records_under(model::site_key(2, 1)).join('\n').toStdString(),
        QStringList({
                        "TFQ,type,851.0125,1,Off,Off,,,,",
                        "TFQ,type,851.5125,2,On,On,5,2,,",
                        "TFQ,type,852.0125,,,,,,,",
                    })
            .join('\n')
            .toStdString());
}

INSTANTIATE_TEST_SUITE_P(Sizes, LineClipboardKindsJourney, ::testing::Values(QSize(1024, 768)),
    [](const ::testing::TestParamInfo<QSize> &info) {
        return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
    });
