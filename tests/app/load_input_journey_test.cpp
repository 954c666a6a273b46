// Journeys of input that comes while a profile loads: a click on a menu item or a toolbar button,
// a key. The load runs in one go; what came meanwhile runs when it has ended, never inside it, and
// the status label still shows each step of the load.
#include "journey_fixture.h"

#include "support/generated_files.h"

#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>
#include <functional>

namespace {

constexpr int profile_systems = 60;

bool write_file(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Records the user input that reaches any object while the status label says the program is at
// work, and what the label showed each time it was painted.
class LoadWatch : public QObject
{
public:
    explicit LoadWatch(QLabel *status)
        : status_(status)
    {
        qApp->installEventFilter(this);
    }
    ~LoadWatch() override { qApp->removeEventFilter(this); }

    QStringList input_at_work; // "<event type> while <status>"
    QStringList painted; // the label's text at each paint

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A label whose window is being destroyed is a label no longer once its own destructor
        // has run, though the widget beneath it still gets events: it is not read then.
        auto *status = qobject_cast<QLabel *>(status_.data());
        if (!status)
            return false;
        if (watched == status && event->type() == QEvent::Paint)
            painted << status->text();
        if (is_input(event->type()) && status->text().startsWith(QLatin1String("Please wait")))
            input_at_work << QString::number(event->type()) + " while " + status->text();
        return false;
    }

private:
    static bool is_input(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            return false;
        }
    }
    QPointer<QObject> status_; // of the window watched, gone with it
};

class LoadInputJourney : public Journey
{
protected:
    // A profile of `count` generated systems "Sys 1", "Sys 2", ..., each a file of its own.
    QString write_profile(const QString &name, const QString &stem, int count)
    {
        QByteArray profile = "ZEDOZ PRF V1.00\r\n";
        for (int i = 1; i <= count; ++i) {
            const QString file = env.path(stem + QString::number(i) + ".rsf");
            EXPECT_TRUE(
                write_file(file, test::generated_system_file(stem + ' ' + QString::number(i), 5)));
            profile += QFile::encodeName(file) + "\r\n";
        }
        const QString path = env.path(name);
        EXPECT_TRUE(write_file(path, profile));
        return path;
    }
    // A click posted to the widget: it waits among the window's events as a click from the
    // screen does, and runs when the window next takes its events.
    static void post_click(QWidget *widget, QPoint at)
    {
        const QPoint global = widget->mapToGlobal(at);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QCoreApplication::postEvent(widget,
                new QMouseEvent(type, QPointF(at), QPointF(global), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier));
        }
    }
    // The File menu opened and a click on its item waiting.
    void post_file_menu_click(const char *item_name)
    {
        auto *file = w->findChild<QMenu *>(QStringLiteral("mnu_file"));
        ASSERT_NE(file, nullptr);
        file->popup(w->mapToGlobal(QPoint(10, 30)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
        QAction *action = item(*w, QString::fromLatin1(item_name));
        ASSERT_NE(action, nullptr);
        post_click(file, file->actionGeometry(action).center());
    }
    // The files of the loaded systems, one a line, in the order of the data tree or sorted.
    std::string system_paths(bool sorted = false) const
    {
        QStringList paths;
        for (const model::DataNode *node : w->workspace().tv_data.top_level())
            paths << w->workspace().system_file_paths[size_t(model::key_system(node->key()))];
        if (sorted)
            paths.sort();
        return paths.join('\n').toStdString();
    }
};

// Each input waits until the load has ended: the profile loads whole under its numbers and its
// caption, then the input runs whole on what the load left.
TEST_P(LoadInputJourney, InputDuringALoadRunsWhenTheLoadHasEnded)
{
    const QString big =
        write_profile(QStringLiteral("big.pfl"), QStringLiteral("Sys"), profile_systems);
    const QString small = write_profile(QStringLiteral("small.pfl"), QStringLiteral("Other"), 2);
    const QString extra = env.path(QStringLiteral("extra.rsf"));
    ASSERT_TRUE(write_file(extra, test::generated_system_file(QStringLiteral("Extra"), 5)));
    QStringList big_files;
    for (int i = 1; i <= profile_systems; ++i)
        big_files << env.path(QStringLiteral("Sys%1.rsf").arg(i));

    const struct
    {
        const char *input;
        std::function<void()> post;
        QStringList after; // the files of the systems once the input has run
    } cases[] = {
        {"Close All", [&] { post_file_menu_click("mnu_close(0)"); }, {}},
        {"Open Profile",
            [&] {
                dialogs.file_names.push_back(small);
                post_file_menu_click("mnu_profile(0)");
            },
            {env.path("Other1.rsf"), env.path("Other2.rsf")}},
        {"Open System",
            [&] {
                dialogs.file_names.push_back(extra);
                auto *open = w->findChild<QToolButton *>(QStringLiteral("CandyButton1(17)"));
                ASSERT_NE(open, nullptr);
                post_click(open, open->rect().center());
            },
            big_files + QStringList {extra}},
        {"a key",
            [&] {
                QWidget *browser = tree();
                browser->setFocus();
                for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                    QCoreApplication::postEvent(
                        browser, new QKeyEvent(type, Qt::Key_Down, Qt::NoModifier));
            },
            big_files},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        journey::end(w);
        start_program();
        dialogs.clear();
        LoadWatch watch(w->findChild<QLabel *>(QStringLiteral("lbl_sys")));
        dialogs.file_names.push_back(big);
        c.post();
        menu("mnu_profile(0)");

        // The load has ended; nothing of the input ran inside it.
        EXPECT_TRUE(watch.input_at_work.isEmpty()) << watch.input_at_work.join('\n').toStdString();
        EXPECT_EQ(system_paths(), big_files.join('\n').toStdString());
        EXPECT_EQ(
            w->windowTitle().toStdString(), QString("ZOR-XT - Profile: " + big).toStdString());
        EXPECT_EQ(dialogs.count(test::DialogCall::Message), 0)
            << dialogs.last_message().toStdString();
        EXPECT_EQ(status(*w).toStdString(), "Ready");
        // The status label was painted while the load ran.
        EXPECT_FALSE(watch.painted.filter(QStringLiteral("Please wait opening file: ")).isEmpty())
            << watch.painted.join('\n').toStdString();

        // Now the input runs, whole.
        QApplication::processEvents();
        EXPECT_EQ(system_paths(), c.after.join('\n').toStdString());
        EXPECT_EQ(dialogs.count(test::DialogCall::Message), 0)
            << dialogs.last_message().toStdString();
        if (c.after.isEmpty()) {
            EXPECT_EQ(w->windowTitle().toStdString(), "ZOR-XT");
            continue;
        }
        save_close_reopen();
        QStringList expected = c.after;
        expected.sort();
        EXPECT_EQ(system_paths(true), expected.join('\n').toStdString());
        EXPECT_TRUE(watch.input_at_work.isEmpty()) << watch.input_at_work.join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LoadInputJourney, ::testing::Values(QSize(1024, 768)),
    [](const ::testing::TestParamInfo<QSize> &info) {
        return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
    });

} // namespace
