#include "files_fixture.h"

#include "files/print_commands.h"
#include "files/print_job.h"
#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

class PrintCommands : public test::FilesTest
{
protected:
    using LayOut = void (*)(files::FileCommandContext &, files::PrintLayout &);
    using Print = void (*)(files::FileCommandContext &);

    // Runs the command into a PDF and checks that every page pdftotext reads has the lines of
    // the page data. The page data's lines, page by page.
    std::vector<QStringList> print_and_compare(LayOut lay_out, Print print)
    {
        const QString pdf = env.path(QStringLiteral("job.pdf"));
        QFile::remove(pdf);
        files::FileCommandContext ctx = context();
        const core::PrintTarget target = test::pdf_target(pdf);
        files::PrintLayout out = files::layout_for(target);
        lay_out(ctx, out);
        std::vector<QStringList> pages;
        for (const files::PrintedPage &page : out.pages())
            pages.push_back(files::page_lines(page, 9));

        statuses.clear();
        dialogs.clear();
        dialogs.printers.push_back(target);
        print(ctx);
        EXPECT_EQ(dialogs.count(test::DialogCall::Printer), 1);
        const std::vector<QStringList> printed = test::pdf_pages(pdf);
        EXPECT_EQ(printed.size(), pages.size());
        for (size_t n = 0; n < std::min(printed.size(), pages.size()); ++n)
            EXPECT_EQ(test::text_lines(printed[n]), test::text_lines(pages[n])) << "page " << n;
        return pages;
    }
};

TEST_F(PrintCommands, CurrentGridPrintsTheGroupOnShowFromItsRecords)
{
    show_system(metro, 0);
    const auto pages = print_and_compare(files::lay_out_current_grid, files::print_current_grid);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].at(4), QStringLiteral("Groupname: Dispatch QK:1"));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // The empty group on show gives no page at all; a talkgroup group prints its talkgroups.
    show_system(metro, 1);
    EXPECT_TRUE(print_and_compare(files::lay_out_current_grid, files::print_current_grid).empty());
    show_system(county, 0);
    const auto talkgroups =
        print_and_compare(files::lay_out_current_grid, files::print_current_grid);
    ASSERT_EQ(talkgroups.size(), 1u);
    EXPECT_EQ(talkgroups[0].at(2), QStringLiteral("System: County Trunk"));
}

TEST_F(PrintCommands, CurrentSystemPrintsEveryShownGroupFromTheEditor)
{
    show_system(metro);
    const auto pages =
        print_and_compare(files::lay_out_current_system, files::print_current_system);
    // Group 0, the empty group 1 from the editor's grid, and the long group 2 on two pages.
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0].at(3), QStringLiteral("Group#: 0"));
    EXPECT_EQ(pages[1].at(3), QStringLiteral("Group#: 1"));
    EXPECT_EQ(pages[2].at(3), QStringLiteral("Group#: 2"));
    EXPECT_EQ(pages[3].at(0).simplified(), QStringLiteral("61 211.0000 Ch 61 Off Off Off FM On"));
}

TEST_F(PrintCommands, AllSystemsShowsEachSystemThenFinishes)
{
    show_system(metro);
    const auto pages = print_and_compare(files::lay_out_all_systems, files::print_all_systems);
    ASSERT_EQ(pages.size(), 4u); // the empty group 1 of Metro Fire adds no page
    EXPECT_EQ(pages[3].at(2), QStringLiteral("System: County Trunk"));
    EXPECT_EQ(statuses,
        (QStringList {QStringLiteral("Please wait printing file: Metro Fire"),
            QStringLiteral("Please wait printing file: County Trunk"),
            QStringLiteral("Print ok")}));
    EXPECT_EQ(dialogs.count(test::DialogCall::Beep), 2);
    EXPECT_EQ(dialogs.messages(), QStringList {QStringLiteral("Finished printing.")});
}

// The box that ends the printing of all systems is at least as wide as its title bar needs for
// the whole title beside the window's icon and its three buttons: a narrower box shows the title
// cut ("ZO...T").
TEST_F(PrintCommands, TheFinishedBoxShowsItsWholeTitle)
{
    // The scripted dialogs, but the boxes come up as the program shows them.
    class RealBoxes : public test::ScriptedDialogs
    {
    public:
        core::Answer message(const QString &text, core::Buttons buttons, core::Icon icon,
            const QString &title, std::optional<core::Answer> default_button) override
        {
            return ui::qt_dialogs().message(text, buttons, icon, title, default_button);
        }
    };
    show_system(metro);
    RealBoxes boxes;
    boxes.printers.push_back(test::pdf_target(env.path(QStringLiteral("job.pdf"))));
    QString text;
    QString title;
    int width = 0;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        watch.stop();
        text = box->text();
        title = box->windowTitle();
        width = box->width();
        box->button(QMessageBox::Ok)->click();
    });
    watch.start();
    files::FileCommandContext ctx = context();
    files::print_all_systems(ctx);
    EXPECT_EQ(text, QStringLiteral("Finished printing."));
    EXPECT_EQ(title, QStringLiteral("ZOR-XT"));
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int square = metrics.height() + 8; // the window's icon or one of its buttons
    EXPECT_GE(width, metrics.horizontalAdvance(title) + 4 * square);
}

TEST_F(PrintCommands, CancelPrintsNothingAndAFailingPrinterIsReportedOnce)
{
    show_system(metro);
    const QString missing = env.path(QStringLiteral("missing/job.pdf"));
    for (auto print :
        {files::print_current_grid, files::print_current_system, files::print_all_systems}) {
        dialogs.clear();
        statuses.clear();
        auto ctx = context();
        print(ctx); // the dialog cancelled
        EXPECT_EQ(dialogs.count(test::DialogCall::Printer), 1);
        EXPECT_TRUE(dialogs.messages().isEmpty());
        EXPECT_TRUE(statuses.isEmpty());

        dialogs.clear();
        dialogs.printers.push_back(test::pdf_target(missing));
        print(ctx);
        EXPECT_EQ(dialogs.messages(),
            QStringList {QStringLiteral("The printout could not be sent to ") + missing + '.'});
        EXPECT_EQ(dialogs.count(test::DialogCall::Beep), 0);
        EXPECT_FALSE(statuses.contains(QStringLiteral("Print ok")));
    }
}

} // namespace
