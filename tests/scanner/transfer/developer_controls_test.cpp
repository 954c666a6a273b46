// The transfer window's developer controls against the fake scanner: the lockout-ID read of the
// ticked systems, the quick-key pass run again, the counts and the view of the read tree, the
// copy of the read tree, and the labels the lists' clicks write.
#include "scanner/transfer/lockout_id_read.h"
#include "scanner/transfer/read_fixture.h"

#include "support/non_regular_files.h"
#include "support/qt_print.h"

#include <QDir>

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class DeveloperTest : public test::ReadWindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fake.ok());
        fake.systems = test::three_systems();
        fake.systems[0].lockout_ids = {QStringLiteral("155.0100")};
        fake.systems[2].lockout_ids = {QStringLiteral("100"), QStringLiteral("2345")};
        jobs = std::make_unique<scanner::TransferJobs>(ws,
            scanner::ReadTiming {0, 0, 0, test::judged_time_out_ms, test::judged_time_out_ms, 2});
        window = test::open_read_window(fake, ws, *jobs, clock_ms, test::judged_time_out_ms);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return window->status_label->text() == QLatin1String("OK"); },
                test::patience_ms));
        fake.clear_log();
    }

    void tick(std::initializer_list<int> rows)
    {
        for (int row : rows)
            window->scanner_list()->topLevelItem(row)->setCheckState(0, Qt::Checked);
    }
    QStringList lockout_lines() const
    {
        QFile file(scanner::lockout_id_file_path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    }
    std::unique_ptr<scanner::TransferWindow> window;
};

TEST_F(DeveloperTest, TheLockoutIdReadAsksEachTickedSystemToItsEnd)
{
    EXPECT_FALSE(window->developer_panel->isVisible());
    EXPECT_EQ(window->read_lockout_ids_button->text(), QStringLiteral("read id l/o"));
    tick({0, 2});
    window->read_lockout_ids_button->click();
    EXPECT_FALSE(
        window->program_mode_frame->isEnabled()); // nothing else talks to the scanner meanwhile
    ASSERT_TRUE(message_shown());
    EXPECT_EQ(dialogs.messages(), QStringList {QStringLiteral("Ready!")});
    EXPECT_EQ(fake.lines(), QStringList({"GLI,10", "GLI,10", "GLI,30", "GLI,30", "GLI,30"}));
    EXPECT_EQ(lockout_lines(), QStringList({"1,10,155.0100", "3,30,100", "3,30,2345", ""}));
    EXPECT_TRUE(window->program_mode_frame->isEnabled());

    // A second read appends to the file.
    dialogs.clear();
    window->read_lockout_ids_button->click();
    ASSERT_TRUE(message_shown());
    EXPECT_EQ(lockout_lines().size(), 7);
}

TEST_F(DeveloperTest, ALockoutIdReadThatGetsNoUsableAnswerStopsWithAMessage)
{
    tick({0});
    fake.script_always(QStringLiteral("GLI"), test::Scripted::silence());
    window->lockout_id_read().set_retries(1);
    window->read_lockout_ids();
    ASSERT_TRUE(message_shown());
    EXPECT_EQ(dialogs.last_message(),
        QStringLiteral("Reading the locked-out IDs stopped: no answer to \"GLI,10\"."));
    EXPECT_EQ(fake.lines(), QStringList({"GLI,10", "GLI,10"}));
    EXPECT_TRUE(window->program_mode_frame->isEnabled());

    // Outside program mode the scanner says so at once.
    dialogs.clear();
    fake.clear_scripts();
    fake.program_mode = false;
    window->read_lockout_ids();
    ASSERT_TRUE(message_shown());
    EXPECT_TRUE(dialogs.last_message().contains(QLatin1String("not in program mode")))
        << qPrintable(dialogs.last_message());
}

TEST_F(DeveloperTest, TheLockoutFileIsWrittenOnlyWhereARegularFileMayStand)
{
    // Neither a device, a link to a pipe nor a pipe (whose opening would wait for a reader) takes
    // the IDs; nothing is asked then.
    for (const test::NonRegularFile &special : test::make_non_regular_files(
             env.root(), QStringLiteral("lotemp"), QStringLiteral(".dat"))) {
        const std::optional<QString> why = window->lockout_id_read().start({{1, 10}}, special.path);
        ASSERT_TRUE(why) << qPrintable(special.kind);
        EXPECT_FALSE(window->lockout_id_read().running()) << qPrintable(special.kind);
        EXPECT_TRUE(test::still_not_regular(special)) << qPrintable(special.kind);
    }
    EXPECT_TRUE(fake.lines().isEmpty());

    // The window names the file and why.
    ASSERT_TRUE(QDir().mkpath(scanner::lockout_id_file_path()));
    tick({0});
    window->read_lockout_ids_button->click();
    ASSERT_TRUE(message_shown());
    EXPECT_EQ(dialogs.last_message(),
        QStringLiteral("The file \"%1\" cannot be written: it is a folder.")
            .arg(scanner::lockout_id_file_path()));
    EXPECT_TRUE(window->program_mode_frame->isEnabled());
    EXPECT_TRUE(fake.lines().isEmpty());
}

TEST_F(DeveloperTest, TheOtherControlsRunTheirSteps)
{
    // "read": the quick-key pass once more from its first row, ending as the listing does.
    window->read_quick_keys_again();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return fake.lines().contains(QStringLiteral("QSL")); }, test::patience_ms));
    EXPECT_EQ(fake.lines(), QStringList({"QGL,10", "QGL,20", "QGL,30", "QSL"}));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->read_frame->isEnabled(); }, test::patience_ms));

    // A read of the first two systems; the window stays (its clock stands in its first moments).
    tick({0, 1});
    window->read_choices[1]->setChecked(true);
    window->read_from_scanner();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !jobs->busy(); }, test::patience_ms));
    ASSERT_EQ(ws.tv_data.top_level().size(), size_t(2));

    window->count_read_records();
    EXPECT_EQ(dialogs.messages().mid(0, 3),
        QStringList({"number of system: 3", "number of sites: 2", "number of channels: 2"}));

    window->show_read_trees();
    EXPECT_EQ(window->read_tree_view->topLevelItemCount(), 3);
    QTreeWidgetItem *site = window->read_tree_view->topLevelItem(1)->child(2);
    EXPECT_EQ(site->text(0), QStringLiteral("SITE-21"));
    EXPECT_TRUE(site->isExpanded());
    window->read_tree_view->itemClicked(site, 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("SITE-21"));

    // "copy tree": the ticked systems of the read tree into the data tree once more.
    ws.tv_data.clear();
    window->scanner_list()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    dialogs.answers.push_back(core::Answer::Yes); // unsaved data may go
    window->copy_read_tree();
    ASSERT_EQ(ws.tv_data.top_level().size(), size_t(1));
    EXPECT_TRUE(ws.tv_data.top_level().front()->text().startsWith(QLatin1String("SIN,Motorola")));

    window->scanner_list()->itemClicked(window->scanner_list()->topLevelItem(2), 0);
    EXPECT_EQ(window->scanner_key_label->text(), QStringLiteral("YS-00030"));
    window->show_full_height();
    EXPECT_EQ(window->height(), 740);
}

} // namespace
