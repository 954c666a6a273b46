// A record's key holds its row in four digits in a group (rows 1..9999) and its number in three in
// a site (1..999): no road of the main window makes a grid row past that, and a save then reopen
// gives back every record as it was. The roads are run on a group whose last row is 9999.
#include "window_steps.h"

#include "editors/site_editor.h"
#include "model/node_keys.h"
#include "tools/easy_fill_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <functional>

namespace {

// One channel line of a system file.
QByteArray channel_line(int row, const char *frequency, const char *tag)
{
    return "[C-CHAN]," + QByteArray::number(row) + ",\"" + frequency + "\",\"" + tag
        + R"(","FM","","","Off","","Off","","Off","","","","","","Off","","All","","","Off","On",)"
          R"("Off","Auto","Off","","","","","")"
          "\r\n";
}

class RowLimit : public WindowTest
{
public:
    using WindowTest::dialogs;
    using WindowTest::w;

    // A conventional system whose group 0 holds rows 1, 1000 ("Row Thousand"), 9998 and 9999.
    QString write_group_file()
    {
        const QString path = env.path(QStringLiteral("rows.rsf"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Korvo ZOR-XT system file\r\n[MDL],x2a\r\n"
                   "[SYSDATA],SIN,Conventional,County Fire,5,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,"
                   "0,0,400\r\n[C-BANK],0,Dispatch,1,0,00000000N,000000000W,1,0\r\n"
            + channel_line(1, "153.8300", "Row One")
            + channel_line(1000, "154.4300", "Row Thousand")
            + channel_line(9998, "155.7450", "Unit 1") + channel_line(9999, "156.0000", "Unit 2"));
        return path;
    }
    void open_system(const QString &path)
    {
        dialogs.file_names.push_back(path);
        menu("mnu_system(0)");
    }
    core::TextGrid *group_grid() const { return w->group_editor_window()->channel_grid(0); }
    grid::GridView *group_view() const { return w->group_editor_window()->view_of(group_grid()); }
    void trigger(const char *name) { menu(name); }
    void press_add_channel()
    {
        auto *add =
            w->group_editor_window()->findChild<QPushButton *>(QStringLiteral("SonicClick1"));
        ASSERT_NE(add, nullptr);
        ASSERT_TRUE(add->isVisible());
        add->click();
    }
    QString record(const QString &key) const
    {
        const model::DataNode *node = w->workspace().tv_data.node(key);
        return node ? node->text() : QStringLiteral("<none>");
    }
    static void put_on_clipboard(const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
    }
    // The keys of the system's channel records, and the record of row 1000.
    QStringList channel_keys() const
    {
        QStringList keys;
        for (const model::DataNode *node : w->workspace().tv_data.nodes()) {
            if (node->key().startsWith(QLatin1String("FRQ-")))
                keys << node->key();
        }
        return keys;
    }
    // The fixture system "metro.rsf" copied and opened, its first site clicked: the site's editor.
    editors::SiteEditorWindow *open_metro_site()
    {
        metro_path = env.path(QStringLiteral("metro.rsf"));
        EXPECT_TRUE(QFile::copy(test::fixture(QStringLiteral("metro.rsf")), metro_path));
        open_system(metro_path);
        click_node(model::site_key(1, 1));
        return qobject_cast<editors::SiteEditorWindow *>(w->site_editor_frame()->widget());
    }
    // `count` site frequencies from 851.0000 up.
    static QStringList site_frequencies(int count)
    {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << QStringLiteral("%1").arg(851.0 + i * 0.0125, 0, 'f', 4);
        return list;
    }
    // Quick Save, Close All and Open again: the site holds 999 frequencies, the last `last`.
    void expect_site_saved_whole(const QString &last)
    {
        menu("mnu_system(5)");
        EXPECT_EQ(status(*w), QStringLiteral("Done saving"));
        dialogs.answers.push_back(core::Answer::Yes);
        menu("mnu_close(0)");
        dialogs.clear();
        open_system(metro_path);
        EXPECT_EQ(dialogs.messages(), QStringList {});
        const model::DataNode *saved = w->workspace().tv_data.node(model::site_key(1, 1));
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->child_count(), 999);
        EXPECT_EQ(record(model::make_key(model::KeyKind::SiteFrequency, 1, 1, 999))
                      .section(QLatin1Char(','), 2, 2),
            last);
    }
    QString metro_path;
    static QStringList rows_of(const core::TextGrid *grid, int last)
    {
        QStringList rows;
        for (int r = 0; r <= last; ++r)
            rows << grid->row_texts(r).join(QLatin1Char('|'));
        return rows;
    }
};

const QString row_past_groups =
    QStringLiteral("The grid holds at most 9999 rows: row 10000 was not added.");

} // namespace

// Every road that gives a grid rows, on a group whose last row is 9999: the grid does not grow,
// the message names the limit where a row was asked for, nothing already there changes and the
// commit writes no key past row 9999.
TEST_F(RowLimit, NoRoadMakesARowPastTheLastNumber)
{
    struct Road
    {
        const char *name;
        std::function<void(RowLimit &)> run;
        QString message; // empty: the road asks for no row
        bool fills_rows = false; // the road writes rows below the last one
    };
    const Road roads[] = {
        {"the add button", [](RowLimit &t) { t.press_add_channel(); }, row_past_groups},
        {"File > Add > New Channel", [](RowLimit &t) { t.trigger("mnu_add1(14)"); },
            row_past_groups},
        {"Return on the last row",
            [](RowLimit &t) {
                click_cell(t.group_view(), 9999, "Frequency");
                key(Qt::Key_Return);
            },
            row_past_groups},
        {"Down in the cell editor on the last row",
            [](RowLimit &t) {
                click_cell(t.group_view(), 9999, "Alpha Tag");
                key(Qt::Key_F2);
                key(Qt::Key_Down);
            },
            row_past_groups},
        {"Paste Frequencies of two lines on the last row",
            [](RowLimit &t) {
                put_on_clipboard(QStringLiteral("155.1\r\n155.2\r\n"));
                click_cell(t.group_view(), 9999, "Frequency");
                t.trigger("mnu_edit(6)");
            },
            QStringLiteral("The grid holds at most 9999 rows: frequency 2 of the clipboard "
                           "(155.2000) was not pasted.")},
        {"Paste Line on the last row after Copy Line of the row above",
            [](RowLimit &t) {
                click_cell(t.group_view(), 9998, "Frequency");
                t.trigger("mnu_edit(11)");
                click_cell(t.group_view(), 9999, "Frequency");
                t.trigger("mnu_edit(12)");
            },
            {}},
        {"Insert Line",
            [](RowLimit &t) {
                click_cell(t.group_view(), 5, "Frequency");
                t.trigger("mnu_options1(1)");
            },
            QStringLiteral("The grid holds at most 9999 rows: inserting a row here would move "
                           "the filled row 9999 to row 10000.\nNothing was inserted.")},
        {"Paste of two lines on the last row",
            [](RowLimit &t) {
                put_on_clipboard(QStringLiteral("155.1000\tA\r\n155.2000\tB\r\n"));
                click_cell(t.group_view(), 9999, "Frequency");
                t.trigger("mnu_edit(4)");
            },
            QStringLiteral("The grid holds at most 9999 rows: the last line of the clipboard was "
                           "not pasted.")},
        {"Fill Down to the last row",
            [](RowLimit &t) {
                click_cell(t.group_view(), 9998, "Frequency");
                shift_click_cell(t.group_view(), 9999, 1);
                t.trigger("mnu_options1(13)");
            },
            {}},
        {"Fill Series to the last row",
            [](RowLimit &t) {
                click_cell(t.group_view(), 9998, "Alpha Tag");
                shift_click_cell(t.group_view(), 9999, 2);
                t.trigger("mnu_options1(14)");
            },
            {}},
        {"Easy Fill up to row 9999",
            [](RowLimit &t) {
                t.trigger("mnu_options1(10)");
                auto *fill = t.w->findChild<tools::EasyFillWindow *>();
                ASSERT_NE(fill, nullptr);
                fill->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText("8999");
                fill->findChild<QLineEdit *>(QStringLiteral("Text2"))->setText("9999");
                fill->findChild<QLineEdit *>(QStringLiteral("Text6"))->setText("150");
                fill->findChild<QCheckBox *>(QStringLiteral("ef(1)"))->setChecked(true);
                fill->findChild<QPushButton *>(QStringLiteral("Command5"))->click();
                fill->close();
            },
            {}, true},
        {"Paste Group",
            [](RowLimit &t) {
                journey::click_node(*t.w, model::group_key(1, 0));
                t.trigger("mnu_ppop_tree(0)");
                journey::click_node(*t.w, model::system_key(1));
                t.trigger("mnu_ppop_tree(1)");
                journey::click_node(*t.w, model::group_key(1, 0));
            },
            {}},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        w = restart_active(QSize(1024, 768));
        open_system(write_group_file());
        click_node(model::group_key(1, 0));
        ASSERT_EQ(group_grid()->rows(), 10000);
        const QStringList rows = rows_of(group_grid(), 9998);
        const QString thousand = record(QStringLiteral("FRQ-001-00-1000"));
        dialogs.clear();

        road.run(*this);
        EXPECT_EQ(dialogs.messages(),
            road.message.isEmpty() ? QStringList {} : QStringList {road.message});
        EXPECT_EQ(group_grid()->rows(), 10000);
        if (!road.fills_rows) {
            EXPECT_EQ(rows_of(group_grid(), 9998), rows);
        }
        w->commit_editors();
        EXPECT_EQ(record(QStringLiteral("FRQ-001-00-1000")), thousand);
        for (const QString &key : channel_keys()) {
            const std::optional<model::NodeKey> parsed = model::parse_key(key);
            EXPECT_TRUE(parsed && parsed->row <= 9999) << key.toStdString();
        }
        TearDown();
    }
}

// The add button and Return on row 9999 make no row 10000; Quick Save says it saved, and the file
// opened again holds "Row Thousand" on row 1000 and no row past 9999.
TEST_F(RowLimit, AGroupSavedAtItsLastRowKeepsRowThousand)
{
    w = restart_active(QSize(1024, 768));
    const QString path = write_group_file();
    open_system(path);
    click_node(model::group_key(1, 0));
    press_add_channel();
    click_cell(group_view(), 9999, "Frequency");
    key(Qt::Key_Return);
    EXPECT_EQ(dialogs.messages(), (QStringList {row_past_groups, row_past_groups}));
    EXPECT_EQ(group_grid()->rows(), 10000);
    EXPECT_EQ(group_grid()->row(), 9999);

    menu("mnu_system(5)");
    EXPECT_EQ(status(*w), QStringLiteral("Done saving"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("[C-CHAN],")) {
            EXPECT_LE(line.split(',').value(1).toInt(), 9999) << line.toStdString();
        }
    }
    file.close();

    dialogs.answers.push_back(core::Answer::Yes);
    menu("mnu_close(0)");
    dialogs.clear();
    open_system(path);
    EXPECT_EQ(dialogs.messages(), QStringList {});
    EXPECT_EQ(record(QStringLiteral("FRQ-001-00-1000")).section(QLatin1Char(','), 1, 2),
        QStringLiteral("154.4300,Row Thousand"));
    EXPECT_EQ(record(QStringLiteral("FRQ-001-00-9999")).section(QLatin1Char(','), 1, 2),
        QStringLiteral("156.0000,Unit 2"));
    EXPECT_EQ(channel_keys().size(), 4);
}

// A site takes 999 frequencies by Ctrl+V; Return on row 999 makes no row 1000, and the file saved
// then opens whole.
TEST_F(RowLimit, ASiteSavedAtItsLastFrequencyOpensWhole)
{
    w = restart_active(QSize(1024, 768));
    editors::SiteEditorWindow *editor = open_metro_site();
    ASSERT_NE(editor, nullptr);
    grid::GridView *view = editor->frequency_view();
    const QStringList frequencies = site_frequencies(999);
    put_on_clipboard(frequencies.join(QStringLiteral("\r\n")));
    click_cell(view, 1, "Frequency");
    menu("mnu_edit(4)");
    core::TextGrid &grid = editor->frequency_grid();
    ASSERT_EQ(grid.rows(), 1000);
    dialogs.clear();

    click_cell(view, 999, "Frequency");
    view->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(dialogs.messages(),
        QStringList {"The grid holds at most 999 rows: row 1000 was not added."});
    EXPECT_EQ(grid.rows(), 1000);
    expect_site_saved_whole(frequencies.back());
}

// Edit > Paste Frequencies of 300 lines into a site's frequency page takes all 300, past the 256
// rows a new site's grid has; 1000 lines stop at row 999 and name the one left out. Saved and
// opened again, the site holds every frequency pasted.
TEST_F(RowLimit, PasteFrequenciesIntoASiteTakesEveryLineUpToItsLastNumber)
{
    w = restart_active(QSize(1024, 768));
    editors::SiteEditorWindow *editor = open_metro_site();
    ASSERT_NE(editor, nullptr);
    core::TextGrid &grid = editor->frequency_grid();

    const QStringList three_hundred = site_frequencies(300);
    put_on_clipboard(three_hundred.join(QLatin1Char('\n')));
    click_cell(editor->frequency_view(), 1, "Frequency");
    dialogs.clear();
    menu("mnu_edit(6)");
    EXPECT_EQ(dialogs.messages(), QStringList {});
    ASSERT_GE(grid.rows(), 301);
    EXPECT_EQ(grid.text(300, 1), three_hundred.back());

    const QStringList thousand = site_frequencies(1000);
    put_on_clipboard(thousand.join(QLatin1Char('\n')));
    click_cell(editor->frequency_view(), 1, "Frequency");
    menu("mnu_edit(6)");
    EXPECT_EQ(dialogs.messages(),
        QStringList {"The grid holds at most 999 rows: frequency 1000 of the clipboard ("
            + thousand.back() + ") was not pasted."});
    EXPECT_EQ(grid.rows(), 1000);
    EXPECT_EQ(grid.text(999, 1), thousand.at(998));
    expect_site_saved_whole(thousand.at(998));
}
