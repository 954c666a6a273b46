// Cut Line, Copy Line and Paste Line move whole rows between the grids: every cell as it stood,
// and a row cut brings the record it was filled from wherever and whenever it is pasted. Each road
// ends with Quick Save and the file opened again, every record there once and every value in its
// column.
#include "channel_lines.h"
#include "window_steps.h"

#include "model/node_keys.h"
#include "support/generated_files.h"

#include <functional>

namespace {

// Group 0 holds "Alpha", a P25 channel whose NumberTag the file holds as "42<TAB>" (the open
// reads it as "42" and says so) and "Mid"; group 1 "Fire 1".
QByteArray county_file()
{
    using journey::channel_line;
    return journey::conventional_system_lines()
        + "[C-BANK],0,Dispatch,1,0,00000000N,000000000W,1,0\r\n"
        + channel_line(1, {{0, "151.4300"}, {1, "Alpha"}, {2, "FM"}})
        + channel_line(2,
            {{0, "851.0125"}, {1, "Ops P25"}, {2, "AUTO"}, {16, "293"}, {17, "Digital"},
                {18, "42\t"}, {19, "-1"}, {24, "On"}})
        + channel_line(3, {{0, "153.4300"}, {1, "Mid"}, {2, "FM"}})
        + "[C-BANK],1,Fire,2,0,00000000N,000000000W,1,0\r\n"
        + channel_line(1, {{0, "460.1000"}, {1, "Fire 1"}, {2, "FM"}});
}

class LineClipboardJourney : public WindowTest
{
public:
    using WindowTest::click_node;

    QString county;

    // The county system opened, then a second system to click on.
    void open_files()
    {
        open_program(QSize(1024, 768));
        county = open_system_file(QStringLiteral("county.rsf"), county_file());
        open_system_file(
            QStringLiteral("metro.rsf"), test::generated_system_file(QStringLiteral("Metro"), 1));
    }
    // The channel grid of a group of the county, shown by a click on its node.
    grid::GridView *show_group(int group)
    {
        click_node(model::group_key(1, group));
        editors::GroupEditorWindow *groups = w->group_editor_window();
        return groups->view_of(groups->channel_grid(group));
    }
    // Rows first..last of group 0 selected whole by a click and a click with Shift, and the
    // command (Cut Line or Copy Line) run on them.
    void lines(const char *command, int first, int last)
    {
        grid::GridView *view = show_group(0);
        click_cell(view, first, "Frequency");
        if (last != first)
            shift_click_cell(view, last, 1);
        menu(command);
    }
    // Paste Line at a row of a group, the cursor in another column than the first.
    void paste_line_at(int group, int row)
    {
        click_cell(show_group(group), row, "Mode");
        menu("mnu_edit(12)");
    }
    // Every channel record of the county's groups 0 and 1: its group and its fields after the
    // tag and row number, sorted; a record held twice shows twice.
    QStringList records() const
    {
        QStringList out;
        for (int g : {0, 1}) {
            const model::DataNode *group = w->workspace().tv_data.node(model::group_key(1, g));
            if (!group)
                continue;
            for (const model::DataNode *record : group->children()) {
                const QString &line = record->text();
                out << QString::number(g) + ":" + line.mid(line.indexOf(QLatin1Char(',')) + 1);
            }
        }
        out.sort();
        return out;
    }
    void save_and_reopen()
    {
        menu("mnu_system(5)"); // Quick Save All Systems
        ASSERT_FALSE(w->workspace().data_changed());
        ASSERT_TRUE(w->close());
        w.reset();
        open_program(QSize(1024, 768));
        dialogs.file_names.push_back(county);
        menu("mnu_system(0)");
    }
};

// The records of the file by their alpha tags, each the group it is in and its fields.
struct Held
{
    QString alpha, p25, mid, fire;
};

struct Road
{
    const char *name;
    std::function<void(LineClipboardJourney &)> take;
    // The records after the road, from those of the file.
    std::function<QStringList(const Held &)> records;
};

// The record of `held` (group and fields) in another group.
QString in_group(const QString &held, int group)
{
    return QString::number(group) + held.mid(held.indexOf(QLatin1Char(':')));
}

const char *const cut_line = "mnu_edit(10)";
const char *const copy_line = "mnu_edit(11)";

const Road roads[] = {
    {"CutLineIntoAnotherGroup",
        [](LineClipboardJourney &j) {
            j.lines(cut_line, 1, 3);
            j.paste_line_at(1, 3);
        },
        [](const Held &h) {
            return QStringList {
                in_group(h.alpha, 1), in_group(h.p25, 1), in_group(h.mid, 1), h.fire};
        }},
    {"CutLineAcrossARefill",
        [](LineClipboardJourney &j) {
            j.lines(cut_line, 2, 2);
            // The editors are committed and filled with the other system, then with this one.
            j.click_node(model::system_key(2));
            j.paste_line_at(0, 6);
        },
        [](const Held &h) {
            return QStringList {h.alpha, h.p25, h.mid, h.fire};
        }},
    {"CopyLineIntoAnotherGroup",
        [](LineClipboardJourney &j) {
            j.lines(copy_line, 1, 3);
            j.paste_line_at(1, 3);
        },
        [](const Held &h) {
            return QStringList {h.alpha, h.p25, h.mid, h.fire, in_group(h.alpha, 1),
                in_group(h.p25, 1), in_group(h.mid, 1)};
        }},
};

void PrintTo(const Road &road, std::ostream *os)
{
    *os << road.name;
}

class LineClipboardRoads : public LineClipboardJourney, public ::testing::WithParamInterface<Road>
{
};

} // namespace

TEST_P(LineClipboardRoads, EveryValueStaysInItsColumnAndEveryRecordIsThereOnce)
{
    const Road &road = GetParam();
    open_files();
    const QStringList opened = records();
    ASSERT_EQ(opened.size(), 4);
    const auto find = [&opened](const char *alpha) {
        for (const QString &record : opened) {
            if (record.section(QLatin1Char(','), 1, 1) == QLatin1String(alpha))
                return record;
        }
        return QString();
    };
    const Held held {find("Alpha"), find("Ops P25"), find("Mid"), find("Fire 1")};
    // The open holds the P25 channel's NumberTag to its rule and names it: no cell holds a TAB.
    const QString told_at_open = dialogs.messages().join('\n');
    EXPECT_TRUE(told_at_open.contains("System 1, group 0, row 2, NumberTag: \"42\t\" is written as "
                                      "\"42\"."))
        << told_at_open.toStdString();
    const QStringList p25 = held.p25.split(QLatin1Char(','));
    ASSERT_EQ(p25.value(14), QStringLiteral("42")) << held.p25.toStdString();
    ASSERT_EQ(p25.value(15), QStringLiteral("-1"));
    ASSERT_EQ(p25.value(16), QStringLiteral("On"));

    road.take(*this);
    dialogs.clear();
    save_and_reopen();

    QStringList expected = road.records(held);
    expected.sort();
    EXPECT_EQ(records().join('\n').toStdString(), expected.join('\n').toStdString());
    // No commit of the road, nor the save and the open, has anything to say.
    EXPECT_EQ(dialogs.messages(), QStringList {});
}

INSTANTIATE_TEST_SUITE_P(Roads, LineClipboardRoads, ::testing::ValuesIn(roads),
    [](const auto &info) { return std::string(info.param.name); });
