// A journey through the system editor's "Load Defaults" in the main window: a system of a profile
// reset to the defaults and edited is saved by Quick Save All into the file it came from, and the
// profile opened again in a new run shows the edits.
#include "journey_fixture.h"

#include "core/folders.h"

#include <QDir>
#include <QFile>
#include <QLabel>

namespace {

class LoadDefaultsJourney : public Journey
{
protected:
    static QByteArray bytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The system files of the folders a save may write into.
    static QStringList system_files(const QString &documents)
    {
        QStringList files;
        for (const QString &folder : {documents, core::data_folder()})
            files += QDir(folder).entryList({QStringLiteral("*.rsf")}, QDir::Files, QDir::Name);
        return files;
    }
    std::string shown_file() const
    {
        return system_editor()
            ->findChild<QLabel *>(QStringLiteral("lbl_filename"))
            ->text()
            .toStdString();
    }
};

} // namespace

TEST_P(LoadDefaultsJourney, QuickSaveWritesTheDefaultsIntoTheSystemsOwnFile)
{
    const QString fire = env.path(QStringLiteral("fire.rsf"));
    const QString metro = env.path(QStringLiteral("metro.rsf"));
    ASSERT_TRUE(QFile::copy(test::fixture(QStringLiteral("fire.rsf")), fire));
    ASSERT_TRUE(QFile::copy(test::fixture(QStringLiteral("metro.rsf")), metro));
    const QString profile_path = env.path(QStringLiteral("county.pfl"));
    {
        QFile file(profile_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("ZEDOZ PRF V1.00\r\n" + fire + "\r\n" + metro + "\r\n").toLatin1());
    }
    const QByteArray profile_bytes = bytes(profile_path);
    const QByteArray metro_bytes = bytes(metro);
    const QStringList files_before = system_files(env.path(QString()));

    start_program();
    dialogs.file_names.push_back(profile_path);
    menu("mnu_profile(0)");
    click_node(model::system_key(1));
    ASSERT_EQ(shown_file(), fire.toStdString());

    QTest::mouseClick(
        system_editor()->findChild<QPushButton *>(QStringLiteral("cmd_default")), Qt::LeftButton);
    EXPECT_EQ(shown_file(), fire.toStdString());
    type_into(system_editor(), QStringLiteral("txt_numtag"), QStringLiteral("12"));
    menu("mnu_system(5)"); // Quick Save All Systems
    EXPECT_EQ(status(*w), QStringLiteral("Done saving"));
    EXPECT_FALSE(w->workspace().data_changed());
    const QString saved = record(model::system_key(1));
    EXPECT_EQ(saved.toStdString(),
        "SIN,Conventional,,None,0,0,2,0,rsv,rsv,rsv,rsv,None,All On,rsv,rsv,rsv,rsv,rsv,12,0,0,"
        "400");

    // The system's own file took the save: no file beside it, the profile and the other system's
    // file as they were.
    EXPECT_EQ(system_files(env.path(QString())).join(' ').toStdString(),
        files_before.join(' ').toStdString());
    EXPECT_EQ(bytes(profile_path), profile_bytes);
    EXPECT_EQ(bytes(metro), metro_bytes);
    EXPECT_EQ(w->workspace().system_file_paths[1].toStdString(), fire.toStdString());

    ASSERT_TRUE(w->close());
    w.reset();
    start_program();
    dialogs.file_names.push_back(profile_path);
    menu("mnu_profile(0)");
    EXPECT_EQ(record(model::system_key(1)).toStdString(), saved.toStdString());
    click_node(model::system_key(1));
    EXPECT_EQ(shown_file(), fire.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Sizes, LoadDefaultsJourney,
    ::testing::Values(QSize(1024, 768), QSize(1280, 800)),
    [](const ::testing::TestParamInfo<QSize> &info) {
        return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
    });
