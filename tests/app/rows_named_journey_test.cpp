// No row goes without a word: a user opens system files holding rows no record keeps (a talkgroup
// or a channel without its ID or frequency, a channel line of twenty values more than a line
// holds), types an LCN into a site's row without a frequency, reads a scanner holding a protected
// system, saves everything and opens it again. Each row is kept, or named where it is left out.
#include "window_steps.h"

#include "editors/site_editor.h"
#include "model/node_keys.h"
#include "scanner/transfer/read_fixture.h"
#include "support/fake_scanner.h"
#include "support/tree_dump.h"

#include <QDir>
#include <QMdiSubWindow>

namespace {

class RowsNamedJourney : public WindowTest
{
protected:
    // The records of the groups and sites; the system records are left out, which the system
    // editor writes in its own form once it has shown them.
    std::string records() const
    {
        QStringList lines = test::dump_lines(
            w->workspace().tv_data, [](const model::DataNode &node, int) -> QString {
                return node.key() + '=' + node.text();
            });
        lines.removeIf([](const QString &line) { return line.startsWith(QLatin1String("SYS-")); });
        return lines.join(QLatin1Char('\n')).toStdString();
    }
    bool holds(const QString &key) const { return w->workspace().tv_data.contains(key); }
};

} // namespace

TEST_F(RowsNamedJourney, RowsNoRecordKeepsAreNamedAtTheOpenAndTheSave)
{
    open_program(QSize(1024, 768));
    // The fire fixture with channel 2 without its frequency, and twenty values more behind the
    // thirtieth of channel 9.
    QFile source(test::fixture(QStringLiteral("fire.rsf")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray fire_text = source.readAll();
    fire_text.replace("[C-CHAN],2,\"154.2800\"", "[C-CHAN],2,\"\"");
    const qsizetype nine = fire_text.indexOf("[C-CHAN],9,");
    fire_text.insert(fire_text.indexOf('\r', nine), QByteArray(",\"more\"").repeated(20));
    dialogs.clear();
    const QString fire = open_system_file(QStringLiteral("fire.rsf"), fire_text);
    const QString metro = open_fixture_with("metro.rsf", "[T-CHAN],2,\"1002\"", "[T-CHAN],2,\"\"");
    const QString said = dialogs.messages().join(QLatin1Char('\n'));
    EXPECT_TRUE(said.contains(QLatin1String("fire.rsf was loaded without 1 channel or talkgroup "
                                            "line(s) that hold values but no frequency or "
                                            "talkgroup (a row without one is no row) and the "
                                            "values of 1 channel or talkgroup line(s) past the "
                                            "ones a line holds")))
        << qPrintable(said);
    EXPECT_TRUE(said.contains(QLatin1String("metro.rsf was loaded without 1 channel or talkgroup "
                                            "line(s) that hold values but no frequency or "
                                            "talkgroup")))
        << qPrintable(said);
    EXPECT_FALSE(holds(QStringLiteral("FRQ-001-00-0002")));
    EXPECT_TRUE(holds(QStringLiteral("FRQ-001-00-0009")));
    EXPECT_FALSE(holds(QStringLiteral("TID-002-00-0002")));
    const std::string kept = records();

    // An LCN in the site's row 5, which holds no frequency, as the site editor's grid holds it.
    click_node(model::site_key(2, 1));
    auto *site_editor = qobject_cast<editors::SiteEditorWindow *>(w->site_editor_frame()->widget());
    ASSERT_NE(site_editor, nullptr);
    core::TextGrid &frequencies = site_editor->frequency_grid();
    ASSERT_TRUE(frequencies.text(5, 1).isEmpty());
    frequencies.set_text(5, frequencies.column_of(QStringLiteral("LCN")), QStringLiteral("7"));

    // Quick Save All: the site's row is named as it is committed, and each file asks before it
    // is written without what its open left out.
    dialogs.clear();
    dialogs.answers = {core::Answer::Ok, core::Answer::Yes, core::Answer::Yes};
    menu("mnu_system(5)");
    const QStringList saved = dialogs.messages();
    ASSERT_EQ(saved.size(), 3) << qPrintable(saved.join('\n'));
    EXPECT_EQ(saved[0],
        "A row without a frequency is not written, whatever else it holds. These rows hold no "
        "frequency and were not written: site 1 of system 2, row 5.");
    EXPECT_TRUE(saved[1].contains(QLatin1String("fire.rsf was loaded without")));
    EXPECT_TRUE(saved[2].contains(QLatin1String("metro.rsf was loaded without")));
    EXPECT_EQ(status(*w), "Done saving");

    // Opened again: the same records, without a word.
    menu("mnu_close(0)");
    ASSERT_TRUE(w->workspace().tv_data.top_level().empty());
    dialogs.clear();
    for (const QString &path : {fire, metro}) {
        dialogs.file_names.push_back(path);
        menu("mnu_system(0)");
    }
    EXPECT_EQ(dialogs.messages(), QStringList {});
    EXPECT_EQ(records(), kept);
}

// A protected system's channels and talkgroups come from the scanner without their frequency or
// ID; no line of a file keeps them, so the save names them, and its file opens again whole.
TEST_F(RowsNamedJourney, AProtectedSystemsReadRowsAreNamedAtTheSave)
{
    test::FakeScanner fake;
    ASSERT_TRUE(fake.ok());
    std::vector<test::FakeSystem> systems = test::three_systems();
    systems.back().protect = QStringLiteral("1");
    fake.systems = systems;

    open_program(QSize(1024, 768));
    w->port_settings().port_path = fake.device();
    dialogs.clear();
    transfer("mnu_scan_down", true);
    ASSERT_EQ(w->workspace().tv_data.top_level().size(), size_t(3));
    ASSERT_TRUE(holds(QStringLiteral("TID-003-00-0001")));

    dialogs.clear();
    menu("mnu_system(5)");
    const QString said = dialogs.messages().join(QLatin1Char('\n'));
    EXPECT_TRUE(said.contains(QLatin1String(
        ".rsf was written without the talkgroups that hold no ID (a protected system's, as the "
        "scanner answered them): a system file keeps no row without its ID. The system still "
        "holds them: group 0 \"Fire Ops\": 1.")))
        << qPrintable(said);
    EXPECT_TRUE(holds(QStringLiteral("TID-003-00-0001")));
}
