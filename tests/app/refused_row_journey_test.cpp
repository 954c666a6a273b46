// A file written elsewhere can hold a control character in a record no road of ours writes: the
// open holds the field to its rule and names it, and the row showing it keeps that record wherever
// a road moved the row, in a group's channel grid and in a site's frequency grid; no commit after
// it refuses the row. Each road ends with Quick Save and the file opened again, every record of
// the file there once.
#include "channel_lines.h"
#include "window_steps.h"

#include "editors/site_editor.h"
#include "model/node_keys.h"
#include "support/generated_files.h"
#include "tools/bank_edit_dialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QMap>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <functional>

namespace {

// The frequency and refused text of each row of the file, row 2 refusing: the NumberTag "7<TAB>",
// in a group's channel as in a site's frequency.
const QStringList frequencies {"152.4300", "155.4300", "151.4300", "153.4300"};

// A channel line of a system file: its frequency, alpha tag and NumberTag, the rest empty.
QByteArray channel_line(int row, const char *frequency, const char *tag, const char *number_tag)
{
    return journey::channel_line(row, {{0, frequency}, {1, tag}, {2, "FM"}, {18, number_tag}});
}

QByteArray system_lines()
{
    return journey::conventional_system_lines();
}

QByteArray group_file()
{
    const char *tags[] = {"Top", "Zed", "Alpha", "Mid"};
    QByteArray bytes = system_lines() + "[C-BANK],0,Dispatch,1,0,00000000N,000000000W,1,0\r\n";
    for (int r = 0; r < 4; ++r)
        bytes += channel_line(
            r + 1, frequencies[r].toLatin1().constData(), tags[r], r == 1 ? "7\t" : "");
    return bytes;
}

QByteArray site_file()
{
    QByteArray bytes = test::generated_system_file(QStringLiteral("Metro"), 1);
    QByteArray site = "[SITEDATA],SIF,type,Hill,None,0,0,AUTO,0,0,rsv,rsv,None,,,0,0,rsv,"
                      "800/900 Standard,Wide(standard),400,\r\n";
    for (int r = 0; r < 4; ++r)
        site += "[SITETFQ],TFQ,type," + frequencies[r].toLatin1() + ",,,," + (r == 1 ? "7\t" : "")
            + ",,,\r\n";
    site += "[PLANDATA],MCP,type,851.0250,854.0000,25.0,440,851.0125,868.9875,25.0,0,,,,,,,,,,,,,"
            ",,,,\r\n";
    bytes.insert(bytes.indexOf("[T-BANK]"), site);
    return bytes;
}

enum class Place { Group, Site };

class RefusedRowJourney : public WindowTest
{
public:
    // The steps a road takes.
    using WindowTest::click_cell;
    using WindowTest::menu;
    using WindowTest::shift_click_cell;

    Place place = Place::Group;
    QString file;
    grid::GridView *view = nullptr;

    const char *refused_column() const { return "NumberTag"; }
    // The file written and opened, its grid shown.
    void open_file()
    {
        file = env.path(
            place == Place::Group ? QStringLiteral("county.rsf") : QStringLiteral("metro.rsf"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(place == Place::Group ? group_file() : site_file());
        out.close();
        open_program(QSize(1024, 768));
        dialogs.file_names.push_back(file);
        menu("mnu_system(0)");
        show_grid();
    }
    void show_grid()
    {
        if (place == Place::Group) {
            click_node(model::group_key(1, 0));
            editors::GroupEditorWindow *groups = w->group_editor_window();
            view = groups->view_of(groups->channel_grid(0));
            return;
        }
        click_node(model::site_key(1, 1));
        auto *site_editor =
            qobject_cast<editors::SiteEditorWindow *>(w->site_editor_frame()->widget());
        ASSERT_NE(site_editor, nullptr);
        site_editor->findChild<QTabWidget *>(QStringLiteral("systab1"))->setCurrentIndex(1);
        view = site_editor->frequency_view();
    }
    // Frequency -> refused column of every record of the group or site, in the order of the
    // records; a frequency held twice shows twice.
    QStringList held() const
    {
        QStringList rows;
        const model::DataNode *node = w->workspace().tv_data.node(
            place == Place::Group ? model::group_key(1, 0) : model::site_key(1, 1));
        if (!node)
            return rows;
        const int field = place == Place::Group ? 15 : 6;
        for (const model::DataNode *record : node->children()) {
            const QStringList fields = record->text().split(QLatin1Char(','));
            rows << fields.value(place == Place::Group ? 1 : 2) + "=" + fields.value(field);
        }
        rows.sort();
        return rows;
    }
    void save_and_reopen()
    {
        menu("mnu_system(5)");
        ASSERT_FALSE(w->workspace().data_changed());
        ASSERT_TRUE(w->close());
        w.reset();
        open_program(QSize(1024, 768));
        dialogs.file_names.push_back(file);
        menu("mnu_system(0)");
    }
    void double_click_title(const char *title)
    {
        QHeaderView *titles = view->horizontalHeader();
        const int section = view->grid()->column_of(QString::fromLatin1(title)) - 1;
        QTest::mouseDClick(titles->viewport(), Qt::LeftButton, {},
            QPoint(titles->sectionViewportPosition(section) + 5, titles->height() / 2));
    }
};

struct Road
{
    const char *name;
    std::function<void(RefusedRowJourney &)> take;
    bool top_deleted = false; // the road deletes row 1 ("Top") on purpose
    // The frequency whose row the road gives row 2's tag too, in a group's grid (the fill leaves
    // a site's frequency grid as it was).
    const char *tag_filled_into = "";
};

class RefusedRowRoads : public RefusedRowJourney,
                        public ::testing::WithParamInterface<std::tuple<Road, Place>>
{
};

} // namespace

TEST_P(RefusedRowRoads, ARefusedRowKeepsItsOwnRecordWhereverTheRoadMovedIt)
{
    const auto &[road, where] = GetParam();
    place = where;
    open_file();
    // The open names the NumberTag "7<TAB>" it read as "7".
    const QString told_at_open = dialogs.messages().join('\n');
    EXPECT_TRUE(told_at_open.contains((place == Place::Group
            ? "System 1, group 0, row 2, NumberTag: \"7\t\" is written as \"7\"."
            : "System 1, site 1, row 2, NumberTag: \"7\t\" is written as \"7\".")))
        << told_at_open.toStdString();
    const QString refused = "7";
    QStringList opened;
    QStringList expected;
    for (int r = 0; r < 4; ++r) {
        opened << frequencies[r] + "=" + (r == 1 ? refused : QString());
        if (r != 0 || !road.top_deleted)
            expected << frequencies[r] + "="
                    + (r == 1
                                || (place == Place::Group
                                    && frequencies[r] == QLatin1String(road.tag_filled_into))
                            ? refused
                            : QString());
    }
    opened.sort();
    expected.sort();
    ASSERT_EQ(held(), opened);

    road.take(*this);
    dialogs.clear();
    save_and_reopen();

    EXPECT_EQ(held(), expected);
    // Neither the commits of the road nor the save and the open have anything to say.
    EXPECT_EQ(dialogs.messages(), QStringList {});
}

const Road roads[] = {
    {"Sort",
        [](RefusedRowJourney &j) {
            // Rows 1-4 become 151, 152, 153, 155: the refused row goes to row 4.
            j.double_click_title("Frequency");
        }},
    {"InsertLineAbove",
        [](RefusedRowJourney &j) {
            j.click_cell(j.view, 2, "Frequency");
            j.menu("mnu_options1(1)");
        }},
    {"DeleteLineAbove",
        [](RefusedRowJourney &j) {
            j.click_cell(j.view, 1, "Frequency");
            j.menu("mnu_options1(0)"); // Clear Selected Line(s)
            j.menu("mnu_options1(2)"); // Remove Empty Line(s)
        },
        true},
    {"CutLinePasteLine",
        [](RefusedRowJourney &j) {
            j.click_cell(j.view, 2, "Frequency");
            j.menu("mnu_edit(10)");
            j.click_cell(j.view, 6, "Frequency");
            j.menu("mnu_edit(12)");
        }},
    {"Move",
        [](RefusedRowJourney &j) {
            j.click_cell(j.view, 2, "Frequency");
            j.menu("mnu_edit(23)"); // Shift Down
            j.menu("mnu_edit(23)");
        }},
    {"Fill",
        [](RefusedRowJourney &j) {
            // Sorted down (the row of the tag on row 1), its tag filled down into the row below.
            j.double_click_title("Frequency");
            j.double_click_title("Frequency");
            j.click_cell(j.view, 1, j.refused_column());
            j.shift_click_cell(j.view, 2, j.view->grid()->column_of(j.refused_column()));
            j.menu("mnu_options1(13)");
        },
        false, "153.4300"},
};

INSTANTIATE_TEST_SUITE_P(Roads, RefusedRowRoads,
    ::testing::Combine(::testing::ValuesIn(roads), ::testing::Values(Place::Group, Place::Site)),
    [](const auto &info) {
        return std::string(std::get<0>(info.param).name)
            + (std::get<1>(info.param) == Place::Group ? "InAGroup" : "InASite");
    });

// The memory manager moves bank 0 onto bank 1: the row whose NumberTag "7<TAB>" the open read as
// "7" takes its own record along and is never taken for the record bank 1 held on its row.
TEST_F(RefusedRowJourney, AMovedBankTakesItsRefusedRowsOwnRecordAlong)
{
    // Bank 0: 151.4300 "Alpha" and the refused 155.4300; bank 1: 460.1000 and 460.2000.
    QByteArray bytes = system_lines();
    bytes += "[C-BANK],0,Dispatch,1,0,00000000N,000000000W,1,0\r\n"
        + channel_line(1, "151.4300", "Alpha", "") + channel_line(2, "155.4300", "Zed", "7\t")
        + "[C-BANK],1,Fire,2,0,00000000N,000000000W,1,0\r\n"
        + channel_line(1, "460.1000", "Fire 1", "") + channel_line(2, "460.2000", "Fire 2", "");
    file = env.path(QStringLiteral("banks.rsf"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    open_program(QSize(1024, 768));
    dialogs.file_names.push_back(file);
    menu("mnu_system(0)");
    click_node(model::group_key(1, 0));
    // Frequency, alpha tag and NumberTag of each record of the two groups.
    const auto groups = [this] {
        QStringList records;
        for (int g : {0, 1}) {
            const model::DataNode *group = w->workspace().tv_data.node(model::group_key(1, g));
            if (!group)
                continue;
            for (const model::DataNode *record : group->children()) {
                const QStringList f = record->text().split(QLatin1Char(','));
                records << record->key() + "=" + f.value(1) + "," + f.value(2) + "," + f.value(15);
            }
        }
        return records;
    };
    ASSERT_EQ(groups(),
        QStringList({"FRQ-001-00-0001=151.4300,Alpha,", "FRQ-001-00-0002=155.4300,Zed,7",
            "FRQ-001-01-0001=460.1000,Fire 1,", "FRQ-001-01-0002=460.2000,Fire 2,"}));

    // Edit, "Copy/Move/Swap Banks" (a hidden entry): Load Bank 0, Save Bank 1, Move, Frequencies.
    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_edit(17)")));
    auto *manager = w->findChild<tools::BankEditDialog *>();
    ASSERT_NE(manager, nullptr);
    const auto pick = [manager](const char *list, int bank) {
        auto *box = manager->findChild<QComboBox *>(QLatin1String(list));
        box->setCurrentIndex(bank);
        Q_EMIT box->activated(bank);
    };
    pick("Combo1(0)", 0);
    pick("Combo1(1)", 1);
    manager->findChild<QAbstractButton *>(QStringLiteral("option3d1(1)"))->click();
    manager->findChild<QAbstractButton *>(QStringLiteral("check3d2(0)"))->setChecked(true);
    manager->findChild<QAbstractButton *>(QStringLiteral("check3d2(1)"))->setChecked(false);
    manager->findChild<QAbstractButton *>(QStringLiteral("command3"))->click();

    dialogs.clear();
    save_and_reopen();
    EXPECT_EQ(groups(),
        QStringList({"FRQ-001-01-0001=151.4300,Alpha,", "FRQ-001-01-0002=155.4300,Zed,7"}));
    EXPECT_EQ(dialogs.messages(), QStringList {});
}
