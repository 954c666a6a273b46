// Fill Down in a site's frequency grid, by each of its three roads (the Options menu, Ctrl+D and
// the grid's pop-up), fills as it does in a group's grid, and a selection drawn upwards fills the
// same rows as one drawn downwards; Quick Save and an open in a new run give the filled values
// back.
#include "window_steps.h"

#include "editors/site_editor.h"
#include "model/node_keys.h"
#include "support/generated_files.h"

#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabWidget>
#include <functional>

namespace {

// An EDACS SCAT system "Metro" (its sites show the NumberTag and Volume Offset columns) of one
// talkgroup, whose one site "Hill" holds four frequencies; the first has the NumberTag 7 and the
// Volume Offset 2, the others neither.
QByteArray metro_file()
{
    QByteArray bytes = test::generated_system_file(QStringLiteral("Metro"), 1);
    bytes.replace("SIN,Motorola,", "SIN,Edacs Scat,");
    QByteArray site = "[SITEDATA],SIF,type,Hill,None,0,0,AUTO,0,0,rsv,rsv,None,,,0,0,rsv,"
                      "800/900 Standard,Wide(standard),400,\r\n"
                      "[SITETFQ],TFQ,type,851.0125,1,,,7,2,,\r\n"
                      "[SITETFQ],TFQ,type,851.2625,2,,,,,,\r\n"
                      "[SITETFQ],TFQ,type,851.5125,3,,,,,,\r\n"
                      "[SITETFQ],TFQ,type,851.7625,4,,,,,,\r\n"
                      "[PLANDATA],MCP,type,851.0250,854.0000,25.0,440,851.0125,868.9875,25.0,0,,,,"
                      ",,,,,,,,,,,,\r\n";
    bytes.insert(bytes.indexOf("[T-BANK]"), site);
    return bytes;
}

class SiteFillJourney : public WindowTest
{
public:
    using WindowTest::menu;

    QString file;
    editors::SiteEditorWindow *site_editor = nullptr;
    grid::GridView *view = nullptr;

    void write_metro()
    {
        file = env.path(QStringLiteral("metro.rsf"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(metro_file());
    }
    void open_metro()
    {
        open_program(QSize(1024, 768));
        dialogs.file_names.push_back(file);
        menu("mnu_system(0)");
    }
    void show_site()
    {
        click_node(model::site_key(1, 1));
        site_editor = qobject_cast<editors::SiteEditorWindow *>(w->site_editor_frame()->widget());
        ASSERT_NE(site_editor, nullptr);
        site_editor->findChild<QTabWidget *>(QStringLiteral("systab1"))->setCurrentIndex(1);
        view = site_editor->frequency_view();
        ASSERT_NE(view, nullptr);
    }
    // Field n of the frequency records 1 to 4 of the site, "<none>" for one it lacks.
    QStringList site_field(int n) const
    {
        QStringList values;
        for (int row = 1; row <= 4; ++row) {
            const model::DataNode *record = w->workspace().tv_data.node(
                model::make_key(model::KeyKind::SiteFrequency, 1, 1, row));
            values << (record ? record->text().section(QLatin1Char(','), n, n)
                              : QStringLiteral("<none>"));
        }
        return values;
    }
};

struct Road
{
    const char *name;
    std::function<void(SiteFillJourney &)> take;
};

class SiteFillRoads : public SiteFillJourney, public ::testing::WithParamInterface<Road>
{
};

const Road roads[] = {
    {"OptionsMenu", [](SiteFillJourney &j) { j.menu("mnu_options1(13)"); }},
    {"CtrlD", [](SiteFillJourney &j) { QTest::keyClick(j.view, Qt::Key_D, Qt::ControlModifier); }},
    {"PopUp",
        [](SiteFillJourney &j) {
            auto *popup = j.site_editor->findChild<QMenu *>(QStringLiteral("ppop(0)"));
            ASSERT_NE(popup, nullptr);
            for (QAction *action : popup->actions()) {
                if (action->text() == QLatin1String("Fill Down")) {
                    action->trigger();
                    return;
                }
            }
            FAIL() << "no Fill Down in the pop-up";
        }},
};

} // namespace

// Rows 1 to 3 of the NumberTag and Volume Offset columns selected: rows 2 and 3 take row 1's
// values, row 4 keeps its own, and so do the records after Quick Save and a new open.
TEST_P(SiteFillRoads, FillDownFillsTheSelectedRowsOfTheSite)
{
    write_metro();
    open_metro();
    show_site();
    core::TextGrid *grid = view->grid();
    click_cell(view, 1, "NumberTag");
    shift_click_cell(view, 3, grid->column_of(QStringLiteral("Volume Offset")));
    GetParam().take(*this);

    const QStringList filled_tags {"7", "7", "7", ""};
    const QStringList filled_offsets {"2", "2", "2", ""};
    QStringList tags;
    QStringList offsets;
    for (int row = 1; row <= 4; ++row) {
        tags << grid->text(row, grid->column_of(QStringLiteral("NumberTag")));
        offsets << grid->text(row, grid->column_of(QStringLiteral("Volume Offset")));
    }
    EXPECT_EQ(tags, filled_tags);
    EXPECT_EQ(offsets, filled_offsets);
    EXPECT_TRUE(w->workspace().system_changed(1));

    menu("mnu_system(5)"); // Quick Save All Systems
    ASSERT_FALSE(w->workspace().data_changed());
    ASSERT_TRUE(w->close());
    w.reset();
    open_metro();
    EXPECT_EQ(site_field(6), filled_tags);
    EXPECT_EQ(site_field(7), filled_offsets);
    EXPECT_EQ(site_field(2), (QStringList {"851.0125", "851.2625", "851.5125", "851.7625"}));
}

// A selection drawn upwards and leftwards (the cursor on its lower right cell, Shift and a click
// on its upper left one) fills what one drawn the other way fills, in a group's channel grid and
// in a site's frequency grid; Quick Save and an open in a new run give the filled values back.
TEST_F(SiteFillJourney, ASelectionDrawnUpwardsFillsTheSameRows)
{
    const QString channel_two = model::make_key(model::KeyKind::Channel, 1, 0, 2);
    const auto channel_fields = [this](const QString &key) {
        const model::DataNode *record = w->workspace().tv_data.node(key);
        return record ? record->text().section(QLatin1Char(','), 1, 2) : QStringLiteral("<none>");
    };
    open_program(QSize(1024, 768));
    const QString fire = open_fire_system();
    ASSERT_EQ(channel_fields(channel_two), QStringLiteral("154.2800,Engine 5;Rescue"));
    grid::GridView *channels = show_first_group();
    click_cell(channels, 2, "Alpha Tag");
    shift_click_cell(channels, 1, channels->grid()->column_of(QStringLiteral("Frequency")));
    ASSERT_GT(channels->grid()->row(), channels->grid()->row_sel());
    ASSERT_GT(channels->grid()->col(), channels->grid()->col_sel());
    menu("mnu_options1(13)");
    menu("mnu_system(5)"); // Quick Save All Systems
    ASSERT_FALSE(w->workspace().data_changed());
    ASSERT_TRUE(w->close());
    w.reset();
    open_program(QSize(1024, 768));
    dialogs.file_names.push_back(fire);
    menu("mnu_system(0)");
    EXPECT_EQ(channel_fields(channel_two), QStringLiteral("154.4300,Fire Dispatch"));
    ASSERT_TRUE(w->close());
    w.reset();

    write_metro();
    open_metro();
    show_site();
    click_cell(view, 3, "Volume Offset");
    shift_click_cell(view, 1, view->grid()->column_of(QStringLiteral("NumberTag")));
    ASSERT_GT(view->grid()->row(), view->grid()->row_sel());
    menu("mnu_options1(13)");
    menu("mnu_system(5)");
    ASSERT_FALSE(w->workspace().data_changed());
    ASSERT_TRUE(w->close());
    w.reset();
    open_metro();
    EXPECT_EQ(site_field(6), (QStringList {"7", "7", "7", ""}));
    EXPECT_EQ(site_field(7), (QStringList {"2", "2", "2", ""}));
}

INSTANTIATE_TEST_SUITE_P(Roads, SiteFillRoads, ::testing::ValuesIn(roads),
    [](const auto &info) { return std::string(info.param.name); });
