// An upload the scanner refuses a good many lines of, through the main window on a screen of
// 1024 x 768 with the program's own Qt dialogs: the transfer window keeps its size and stays within
// the screen through the upload, and the summary, longer than the screen is tall, scrolls inside a
// box whose OK button the mouse reaches.
#include "app/app_fixture.h"
#include "scanner/transfer/transfer_window.h"
#include "support/fake_scanner.h"
#include "ui/qt_dialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <functional>

namespace {

QString shown(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// With ZOR_SCREENSHOT_DIR set to a folder, the window is kept there as a picture to look at.
void save_picture(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

TEST_F(AppTest, TheUploadSummaryOfManyRefusalsScrollsInABoxWithinTheScreen)
{
    test::FakeScanner fake;
    ASSERT_TRUE(fake.ok());
    // The scanner takes the systems, sites and groups, and refuses every setting of them; it
    // answers the queries of the listing as ever.
    for (const char *command : {"SIN", "SIF", "GIN", "CIN", "TIN", "TFQ"}) {
        auto &answer = fake.commands[QLatin1String(command)];
        answer = [own = answer](const QStringList &fields) {
            return fields.size() > 2 ? QStringLiteral("ERR") : own(fields);
        };
    }

    auto w = restart_active(QSize(1024, 700));
    w->port_settings().port_path = fake.device();
    w->port_settings().baud_rate = 57600;
    // Two copies of each fixture: more refusals than lines the screen is tall.
    int copy = 0;
    for (const char *name : {"fire.rsf", "metro.rsf", "fire.rsf", "metro.rsf"}) {
        const QString path =
            env.path(QString::number(++copy) + QLatin1Char('_') + QString::fromLatin1(name));
        ASSERT_TRUE(QFile::copy(test::fixture(QString::fromLatin1(name)), path));
        dialogs.file_names.push_back(path);
        w->run_system_menu(0);
    }
    ASSERT_EQ(w->workspace().tv_data.top_level().size(), size_t(4));

    core::set_dialogs(&ui::qt_dialogs());
    ui::set_dialog_parent(w.get());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QStringList problems;
    QString summary;
    int refusals = 0;
    bool scrolls = false;
    bool sent = false;
    QPointer<scanner::TransferWindow> window;
    std::function<void(QMessageBox *)> answer;
    QTimer::singleShot(0, w.get(), [&] {
        window = qobject_cast<scanner::TransferWindow *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return window->status_label->text() == QLatin1String("OK"); },
                test::patience_ms));
        // The long command lines the upload shows on its way and its counts leave the window
        // at the size it had.
        const QSize before = window->size();
        // Any other box is answered and noted; the summary is measured.
        answer = [&, before](QMessageBox *box) {
            if (!box->text().startsWith(QLatin1String("Sent to the scanner"))) {
                problems << QStringLiteral("a box before the summary: ") + box->text();
                test::when_modal<QMessageBox>(answer);
                box->accept();
                return;
            }
            summary = box->text();
            ASSERT_FALSE(window.isNull());
            refusals = summary.count(QLatin1String("\" got ERR"));
            if (window->size() != before)
                problems << QStringLiteral("transfer window grew from %1x%2 to %3x%4")
                                .arg(before.width())
                                .arg(before.height())
                                .arg(window->width())
                                .arg(window->height());
            if (!screen.contains(window->frameGeometry()))
                problems
                    << QStringLiteral("transfer window %1").arg(shown(window->frameGeometry()));
            if (!screen.contains(box->frameGeometry()))
                problems << QStringLiteral("summary box %1").arg(shown(box->frameGeometry()));
            QAbstractButton *ok = box->button(QMessageBox::Ok);
            ASSERT_NE(ok, nullptr);
            if (!screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())))
                problems << QStringLiteral("OK button out of reach");
            const auto *area = box->findChild<QPlainTextEdit *>();
            scrolls = area && area->isVisible() && area->verticalScrollBar()->maximum() > 0;
            save_picture(window, QStringLiteral("upload_window_after"));
            save_picture(box, QStringLiteral("upload_summary_box"));
            QTest::mouseClick(ok, Qt::LeftButton);
        };
        test::when_modal<QMessageBox>(answer);
        QTest::mouseClick(window->send_choices[0], Qt::LeftButton);
        QTest::mouseClick(window->send_button, Qt::LeftButton);
        sent = true;
    });
    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_scan_upload")));
    core::set_dialogs(&dialogs);
    ui::set_dialog_parent(nullptr);
    ASSERT_TRUE(sent);
    EXPECT_GE(refusals, 40) << qPrintable(summary);
    EXPECT_TRUE(summary.startsWith(QLatin1String("Sent to the scanner: 4 systems,")))
        << qPrintable(summary);
    EXPECT_TRUE(scrolls);
    EXPECT_TRUE(problems.isEmpty()) << qPrintable(problems.join(QLatin1Char('\n')));
    w->workspace().clear_all_changes();
}
