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
#include "support/tree_dump.h"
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
    // Every record of the data tree as "key=text", depth first. A group record's bank number
    // (field 1) is left out: the file numbers the banks by their place.
    QStringList records() const
    {
        return test::dump_lines(
            w->workspace().tv_data, [](const model::DataNode &node, int) -> QString {
                QStringList fields = node.text().split(QLatin1Char(','));
                if (node.key().startsWith(QLatin1String("GRP-")) && fields.size() > 1)
                    fields[1] = QStringLiteral("#");
                return node.key() + '=' + fields.join(QLatin1Char(','));
            });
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

// A file whose system type holds a character past ASCII, over groups of talkgroups: the open
// names the type it keeps (Conventional) and the talkgroup lines a conventional system has no
// place for; the user looks the system over, Quick Save asks before it writes the file without
// them, and the file opened again in a new run holds what the first open made, with nothing more
// to say.
TEST_F(SaveJourney, AFileReadsAfterItsSaveAsItReadBefore)
{
    start_program();
    const QString path = open_fixture_with(
        "metro.rsf", "[SYSDATA],SIN,Motorola,", "[SYSDATA],SIN,Conventional\x80,");
    ASSERT_EQ(dialogs.messages().size(), 1);
    const QString opened = dialogs.last_message();
    EXPECT_TRUE(opened.startsWith(QDir::toNativeSeparators(path)
        + " was loaded without 5 line(s) passed over that have no place in a system file"))
        << opened.toStdString();
    EXPECT_TRUE(opened.endsWith(QStringLiteral("System 1, system type: \"Conventional\u0080\" is "
                                               "written as \"Conventional\".")))
        << opened.toStdString();
    EXPECT_TRUE(
        records().contains(QStringLiteral("GRP-001-00=GIN,#,Police,1,0,00000000N,000000000W,1,0")));
    EXPECT_EQ(w->workspace().tv_data.node(model::group_key(1, 0))->child_count(), 0);

    // The system looked at, then Quick Save: asked first, and answered Yes.
    click_node(model::system_key(1));
    dialogs.clear();
    dialogs.answers.push_back(core::Answer::Yes);
    menu("mnu_system(5)");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().contains(
        "Saving the system \"Metro Transit\" replaces the file without them."))
        << dialogs.last_message().toStdString();
    EXPECT_EQ(status(*w), QStringLiteral("Done saving"));
    EXPECT_FALSE(bytes(path).contains("[T-CHAN]"));
    // What the system editor on show gave back at the save is part of what the save wrote.
    const QStringList saved_records = records();

    ASSERT_TRUE(w->close());
    w.reset();
    start_program();
    dialogs.clear();
    open_system(path);
    EXPECT_EQ(dialogs.messages(), QStringList {});
    EXPECT_EQ(records().join('\n').toStdString(), saved_records.join('\n').toStdString());
}

// A file whose system line is one control character holds no system type: nothing can tell what
// its rows are nor show the system, so the open refuses the file whole, says why and where, and
// leaves the file as it is.
TEST_F(SaveJourney, ASystemLineWithoutItsTypeRefusesTheFileAndKeepsIt)
{
    start_program();
    const QString path = open_fixture_with("metro.rsf",
        "[SYSDATA],SIN,Motorola,Metro Transit,2,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400",
        "[SYSDATA],\x01");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.last_message(),
        "File error: " + QDir::toNativeSeparators(path)
            + " is damaged at line 7: the system line names no system type (a system takes one "
              "of Conventional, Motorola, Edacs Narrow/Wide, Edacs Scat, LTR, P25 Standard, P25 "
              "One Freq Trunk, Mototrbo, DMR One Freq Trunk, NXDN, NXDN One Freq Trunk).\nNothing "
              "was loaded.");
    EXPECT_TRUE(w->workspace().tv_data.top_level().empty());
    EXPECT_TRUE(bytes(path).contains("[SYSDATA],\x01\r\n[TRNDATA]"));
}
