// A site holds up to 999 frequencies, more than a new site's grid shows: a journey that opens a
// system file whose one site holds all 999, shows the site, saves and opens it again.
#include "window_steps.h"

#include "editors/site_editor.h"
#include "model/node_keys.h"
#include "support/generated_files.h"

#include <QFile>
#include <QMdiSubWindow>
#include <QTabWidget>

namespace {

constexpr int most_site_frequencies = 999;

QString site_frequency(int n)
{
    return QString::number(851.0 + n * 0.0125, 'f', 4);
}

// A Motorola system "Metro" of one talkgroup whose one site "Hill" holds `frequencies`
// frequencies.
QByteArray system_with_one_site(int frequencies)
{
    QByteArray bytes = test::generated_system_file(QStringLiteral("Metro"), 1);
    QByteArray site = "[SITEDATA],SIF,type,Hill,None,0,0,AUTO,0,0,rsv,rsv,None,,,0,0,rsv,"
                      "800/900 Standard,Wide(standard),400,\r\n";
    for (int n = 1; n <= frequencies; ++n)
        site += "[SITETFQ],TFQ,type," + site_frequency(n).toLatin1() + ",,,,,,,\r\n";
    site += "[PLANDATA],MCP,type,851.0250,854.0000,25.0,440,851.0125,868.9875,25.0,0,,,,,,,,,,,,,"
            ",,,,\r\n";
    bytes.insert(bytes.indexOf("[T-BANK]"), site);
    return bytes;
}

class SiteFrequenciesJourney : public WindowTest
{
protected:
    // The frequencies the site holds, in the order of its records.
    QStringList site_frequencies() const
    {
        QStringList frequencies;
        const model::DataNode *site = w->workspace().tv_data.node(model::site_key(1, 1));
        if (site) {
            for (const model::DataNode *record : site->children())
                frequencies << record->text().section(QLatin1Char(','), 2, 2);
        }
        return frequencies;
    }
};

} // namespace

// Shown, committed by Quick Save, and read again: every frequency the file held is there.
TEST_F(SiteFrequenciesJourney, ASiteOfNineHundredNinetyNineFrequenciesKeepsThemAll)
{
    const QString metro = env.path(QStringLiteral("metro.rsf"));
    {
        QFile file(metro);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(system_with_one_site(most_site_frequencies));
    }
    QStringList held;
    for (int n = 1; n <= most_site_frequencies; ++n)
        held << site_frequency(n);

    open_program(QSize(1024, 768));
    dialogs.file_names.push_back(metro);
    menu("mnu_system(0)");
    ASSERT_EQ(site_frequencies(), held);

    click_node(model::site_key(1, 1));
    auto *site_editor = qobject_cast<editors::SiteEditorWindow *>(w->site_editor_frame()->widget());
    ASSERT_NE(site_editor, nullptr);
    site_editor->findChild<QTabWidget *>(QStringLiteral("systab1"))->setCurrentIndex(1);
    grid::GridView *view = site_editor->frequency_view();
    EXPECT_EQ(view->model()->rowCount(), most_site_frequencies);
    click_cell(view, most_site_frequencies, "Frequency");
    EXPECT_EQ(view->grid()->text(most_site_frequencies, 1), site_frequency(most_site_frequencies));

    menu("mnu_system(5)"); // Quick Save All Systems
    EXPECT_EQ(status(*w), "Done saving");
    ASSERT_FALSE(w->workspace().data_changed());
    {
        QFile file(metro);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().count("[SITETFQ]"), most_site_frequencies);
    }
    ASSERT_TRUE(w->close());
    w.reset();

    open_program(QSize(1024, 768));
    dialogs.file_names.push_back(metro);
    menu("mnu_system(0)");
    EXPECT_EQ(site_frequencies(), held);
}
