// Journeys of saving through the main window, as a user goes: systems opened and saved under
// another name, the scanner's systems read over the loaded profile and saved as a profile of
// their own, each ending by reading the saved files back.
#include "window_steps.h"

#include "browser/browser.h"
#include "browser/browser_view.h"
#include "core/fields.h"
#include "core/folders.h"
#include "model/node_keys.h"
#include "scanner/transfer/read_fixture.h"
#include "scanner/transfer/transfer_window.h"
#include "support/fake_scanner.h"
#include "support/waits.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

class SaveJourney : public WindowTest
{
protected:
    void start_program() { open_program(QSize(1024, 768)); }
    // File > Open System of the file.
    void open_system(const QString &path)
    {
        dialogs.file_names.push_back(path);
        menu("mnu_system(0)");
    }
    QString copy_fixture(const QString &name)
    {
        const QString target = env.path(name);
        EXPECT_TRUE(QFile::copy(test::fixture(name), target)) << name.toStdString();
        return target;
    }
    // The names of the loaded systems, in the browser's order.
    QStringList system_names() const
    {
        QStringList names;
        for (const model::DataNode *node : w->browser_tree().top_level())
            names << core::field_of(w->workspace().tv_data.node(node->key())->text(), 2);
        return names;
    }
    QString shown_file() const
    {
        return w->findChild<QLabel *>(QStringLiteral("lbl_filename"))->text();
    }
    static QByteArray bytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void screenshot(const QString &name) const
    {
        if (const QString folder = qEnvironmentVariable("ZOR_SCREENSHOTS"); !folder.isEmpty())
            w->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
};

} // namespace

// Save System As onto the file of the other loaded system is refused, naming it; both files still
// hold their own systems after a quick save. A system saved under another name goes on being
// saved there.
TEST_F(SaveJourney, SaveAsOntoAnotherLoadedSystemsFile)
{
    const QString fire = copy_fixture(QStringLiteral("fire.rsf"));
    const QString metro = copy_fixture(QStringLiteral("metro.rsf"));
    start_program();
    open_system(fire);
    open_system(metro);
    ASSERT_EQ(system_names(), (QStringList {"County Fire", "Metro Transit"}));

    click_node(model::system_key(2));
    dialogs.clear();
    dialogs.file_names.push_back(fire);
    menu("mnu_system(2)");
    EXPECT_EQ(dialogs.messages(),
        QStringList {QDir::toNativeSeparators(fire)
            + " is the file of the system \"County Fire\", which is loaded too.\nThe system "
              "\"Metro Transit\" was not saved: it would replace that file.\nSave it under "
              "another name, or close \"County Fire\" first."});
    EXPECT_EQ(shown_file(), metro);
    menu("mnu_system(5)");
    EXPECT_EQ(status(*w), QStringLiteral("Done saving"));

    // Under a name of its own, the system is saved there from now on.
    const QString elsewhere = env.path(QStringLiteral("elsewhere.rsf"));
    dialogs.file_names.push_back(elsewhere);
    menu("mnu_system(2)");
    EXPECT_EQ(shown_file(), elsewhere);
    screenshot(QStringLiteral("save-as-file-label"));
    ASSERT_TRUE(QFile::remove(elsewhere));
    menu("mnu_system(1)");
    EXPECT_TRUE(QFile::exists(elsewhere));
    EXPECT_EQ(w->workspace().system_file_paths[2], elsewhere);

    menu("mnu_close(0)");
    for (const QString &path : {fire, metro, elsewhere})
        open_system(path);
    EXPECT_EQ(system_names(), (QStringList {"County Fire", "Metro Transit", "Metro Transit"}));
}

// The scanner's systems replace the open profile's: the window names no profile, Save Profile asks
// for a new one and leaves the old one as it was, and saving again writes the same files.
TEST_F(SaveJourney, DownloadFromScannerBelongsToNoProfile)
{
    test::FakeScanner fake;
    ASSERT_TRUE(fake.ok());
    fake.systems = test::three_systems();
    const QString old_profile = env.path(QStringLiteral("old.pfl"));
    {
        QFile file(old_profile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("ZEDOZ PRF V1.00\r\n" + copy_fixture(QStringLiteral("fire.rsf")) + "\r\n"
            + copy_fixture(QStringLiteral("metro.rsf")) + "\r\n")
                       .toLatin1());
    }
    const QByteArray old_profile_bytes = bytes(old_profile);
    start_program();
    dialogs.file_names.push_back(old_profile);
    menu("mnu_profile(0)");
    ASSERT_EQ(w->windowTitle(), "ZOR-XT - Profile: " + old_profile);

    // Download from Scanner: "Read All Systems", "Read from Scanner"; the window closes itself.
    w->port_settings().port_path = fake.device();
    bool read = false;
    QTimer::singleShot(0, w.get(), [&] {
        auto *window = w->findChild<scanner::TransferWindow *>(QStringLiteral("com396"));
        if (window
            && QTest::qWaitFor(
                [window] { return window->status_label->text() == QLatin1String("OK"); },
                test::patience_ms)) {
            QTest::mouseClick(window->read_choices[0], Qt::LeftButton);
            QTest::mouseClick(window->read_button, Qt::LeftButton);
            read = true;
        } else if (window) {
            window->reject();
        }
    });
    menu("mnu_scan_down");
    ASSERT_TRUE(read);
    ASSERT_EQ(system_names(), (QStringList {"Fire", "Metro", "County"}));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ZOR-XT"));
    screenshot(QStringLiteral("after-download"));

    const QString new_profile = env.path(QStringLiteral("scanner.pfl"));
    dialogs.clear();
    dialogs.file_names.push_back(new_profile);
    menu("mnu_profile(1)");
    EXPECT_EQ(dialogs.count(test::DialogCall::SaveFile), 1);
    EXPECT_EQ(bytes(old_profile), old_profile_bytes);
    EXPECT_EQ(w->windowTitle(), "ZOR-XT - Profile: " + new_profile);
    const QString folder = core::data_folder();
    const QStringList files {"County.rsf", "Fire.rsf", "Metro.rsf"};
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), files);
    const QByteArray saved = bytes(new_profile);

    // Saved again: the same files, the same profile, no copy beside them.
    dialogs.clear();
    menu("mnu_profile(1)");
    EXPECT_EQ(dialogs.count(test::DialogCall::SaveFile), 0);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), files);
    EXPECT_EQ(bytes(new_profile), saved);

    menu("mnu_close(0)");
    dialogs.file_names.push_back(new_profile);
    menu("mnu_profile(0)");
    EXPECT_EQ(system_names(), (QStringList {"Fire", "Metro", "County"}));
    dialogs.file_names.push_back(old_profile);
    menu("mnu_profile(0)");
    EXPECT_EQ(system_names(), (QStringList {"County Fire", "Metro Transit"}));
}
