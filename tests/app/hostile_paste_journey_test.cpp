// Text pasted from anywhere: a user opens a conventional system and a trunked one, puts hostile
// text on the clipboard and pastes it with Ctrl+V into every column of a channel and of a
// talkgroup. Each cell keeps only a value its column holds, every change is named where it is
// made, and Quick Save, Close All and the open that follows give back the records with those
// values and nothing else changed.
#include "channel_lines.h"
#include "window_steps.h"

#include "model/node_keys.h"
#include "support/tree_dump.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <span>
#include <vector>

namespace {

// "County": a conventional system whose group 0 holds one channel, every field of it set.
QByteArray county_file()
{
    return journey::conventional_system_lines()
        + "[C-BANK],0,Dispatch,1,0,00000000N,000000000W,1,0\r\n"
        + journey::channel_line(1,
            {{0, "851.5000"}, {1, "Fire 1"}, {2, "NFM"}, {3, "156.7"}, {7, "On"}, {9, "On"},
                {16, "293"}, {17, "Analog"}, {18, "7"}, {19, "-1"}, {24, "Off"}});
}

// "Metro": a Motorola system whose group 0 holds one talkgroup.
QByteArray metro_file()
{
    return "Korvo ZOR-XT system file\r\n[MDL],x2a\r\n[ZOR],ZOR-XT\r\n"
           "[SYSDATA],SIN,Motorola,Metro,None,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400\r\n"
           "[TRNDATA],TRN,type,False,0,Ignore,False,RSV1,RSV2,Off,Auto,Custom,00000000,"
           "1,2,3,4,5,6,7,8,9,10,False,Off,On,,0\r\n"
           "[T-BANK],0,Police,None,0,00000000N,000000000W,1,0\r\n"
           R"([T-CHAN],1,"1001","PD Dispatch","Off","","","On","","Red","Slow","5","9","Digital","12","3","On","","","")"
           "\r\n";
}

// A paste into row 1 of a column: the text on the clipboard and what the cell keeps of it. The
// pastes into one column go in order; the record keeps the last.
struct Paste
{
    const char *title;
    const char *text;
    const char *kept;
};

// The columns of a channel only.
const Paste channel_pastes[] = {
    {"Frequency", "Foo", ""},
    {"Frequency", "2000", "2000.0000"},
    {"Frequency", "154.12345", "154.1235"},
    {"Alpha Tag", "Engine,5", "Engine5"},
    {"PL/DPL", "xyz", ""},
    {"PL/DPL", "67", ""},
    {"PL/DPL", "D023", ""},
    {"PL/DPL", "CC 16", ""},
    {"PL/DPL", "search", "Search"},
    {"Tone L/Out", "yes", ""},
    {"Attenuator", "2", ""},
    {"Mode", "fm", "fm"},
    {"P25NAC", "srch", "SRCH"},
    {"P25NAC", "fff", "FFF"},
};

// The columns of a talkgroup only.
const Paste talkgroup_pastes[] = {
    {"Talkgroup", "xyz", ""},
    {"Talkgroup", "70000", "70000"},
    {"Talkgroup", "1,002", "1002"},
    {"Alpha Tag", "PD,Tac", "PDTac"},
};

// The columns both grids hold.
const Paste shared_pastes[] = {
    {"LockOut", "maybe", ""},
    {"Priority", "hi", ""},
    {"Alert Light", "purple", ""},
    {"Alert Pattern", "flash", ""},
    {"Alert Tone", "99", ""},
    {"Alert Level", "-5", ""},
    {"AudioType", "digital", "Digital"},
    {"NumberTag", "1e3", "999"},
    {"Volume Offset", "+9", "3"},
    {"Record", "ON", "On"},
};

class HostilePasteJourney : public WindowTest
{
protected:
    QString county, metro;

    QString record(const QString &key) const
    {
        const model::DataNode *node = w->workspace().tv_data.node(key);
        return node ? node->text() : QStringLiteral("<none>");
    }
    // Every record of the tree, "key=line"; the system records and their group quick keys left
    // out, which the save writes in its own form whatever was pasted.
    QStringList records() const
    {
        QStringList lines = test::dump_lines(
            w->workspace().tv_data, [](const model::DataNode &node, int) -> QString {
                return node.key() + '=' + node.text();
            });
        lines.removeIf([](const QString &line) {
            return line.startsWith(QLatin1String("SYS-")) || line.startsWith(QLatin1String("QGL-"));
        });
        return lines;
    }
    grid::GridView *group_view(int system, bool talkgroups)
    {
        click_node(model::group_key(system, 0));
        editors::GroupEditorWindow *groups = w->group_editor_window();
        return groups->view_of(talkgroups ? groups->talkgroup_grid(0) : groups->channel_grid(0));
    }
    // Each text of the grid's own pastes and the shared ones pasted with Ctrl+V into row 1 of
    // its column; the record as it was with the kept values in their fields (a record's field n
    // is the grid's column n).
    QString paste_all(
        const QString &key, int system, bool talkgroups, std::span<const Paste> own_pastes)
    {
        QStringList fields = record(key).split(QLatin1Char(','));
        grid::GridView *view = group_view(system, talkgroups);
        std::vector<Paste> pastes(own_pastes.begin(), own_pastes.end());
        pastes.insert(pastes.end(), std::begin(shared_pastes), std::end(shared_pastes));
        for (const Paste &paste : pastes) {
            SCOPED_TRACE(std::string(paste.title) + " <- " + paste.text);
            const int column = view->grid()->column_of(QString::fromLatin1(paste.title));
            EXPECT_GT(column, 0);
            click_cell(view, 1, paste.title);
            QApplication::clipboard()->setText(QString::fromLatin1(paste.text));
            dialogs.clear();
            QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(view->grid()->text(1, column), QLatin1String(paste.kept));
            const QString said = dialogs.messages().join(QLatin1Char('\n'));
            if (QLatin1String(paste.text) == QLatin1String(paste.kept)) {
                // A text kept as it stands is not named (a row left without its ID by the paste
                // before may be).
                EXPECT_FALSE(said.contains(QStringLiteral("\"%1\" is written").arg(paste.text)))
                    << qPrintable(said);
            } else {
                const QString named = QStringLiteral("Row 1, %1: \"%2\" is written as \"%3\"")
                                          .arg(QLatin1String(paste.title),
                                              QLatin1String(paste.text), QLatin1String(paste.kept));
                EXPECT_TRUE(said.contains(named)) << qPrintable(said);
            }
            fields[column] = QLatin1String(paste.kept);
        }
        return fields.join(QLatin1Char(','));
    }
};

} // namespace

TEST_F(HostilePasteJourney, EachColumnKeepsWhatItHoldsOfAPasteAndTheSaveKeepsThat)
{
    open_program(QSize(1024, 768));
    county = open_system_file(QStringLiteral("county.rsf"), county_file());
    metro = open_system_file(QStringLiteral("metro.rsf"), metro_file());
    ASSERT_EQ(dialogs.messages(), QStringList {});
    const QString channel = model::make_key(model::KeyKind::Channel, 1, 0, 1);
    const QString talkgroup = model::make_key(model::KeyKind::Talkgroup, 2, 0, 1);
    QStringList opened = records();

    const QString channel_kept = paste_all(channel, 1, false, channel_pastes);
    const QString talkgroup_kept = paste_all(talkgroup, 2, true, talkgroup_pastes);

    dialogs.clear();
    menu("mnu_system(5)"); // Quick Save All Systems
    EXPECT_EQ(dialogs.messages(), QStringList {});
    ASSERT_FALSE(w->workspace().data_changed());
    menu("mnu_close(0)"); // Close All
    ASSERT_TRUE(w->workspace().tv_data.top_level().empty());
    for (const QString &path : {county, metro}) {
        dialogs.file_names.push_back(path);
        menu("mnu_system(0)");
    }
    EXPECT_EQ(dialogs.messages(), QStringList {});

    // The two records hold what their cells kept; every other record is as the files held it.
    for (QString &line : opened) {
        if (line.startsWith(channel + '='))
            line = channel + '=' + channel_kept;
        else if (line.startsWith(talkgroup + '='))
            line = talkgroup + '=' + talkgroup_kept;
    }
    EXPECT_EQ(records().join('\n').toStdString(), opened.join('\n').toStdString());
}
