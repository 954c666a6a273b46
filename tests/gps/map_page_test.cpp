/*
 * Checks the map page written to disk and the link built for a position. write_map_page() accepts
 * two coordinate strings, refuses anything but plain decimals, and reports success, path and error
 * in one result. The link and the script address come from the settings and fall back to defaults,
 * so each test has its own temporary environment.
 */
#include "core/settings.h"
#include "gps/map_page.h"
#include "support/test_environment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(MapPage, TheWrittenPageIsTheFortyLinePage)
{
    test::TempEnvironment env;
    // This is just a path; nothing here creates the folder, so the first write has to.
    const QString folder = env.path(QStringLiteral("maps"));
    // Another position first: the page is replaced, never appended to.
    ASSERT_TRUE(gps::write_map_page(QStringLiteral("1.5"), QStringLiteral("2.5"), folder).ok);
    const gps::MapPageWrite written =
        gps::write_map_page(QStringLiteral("40.712800"), QStringLiteral("-74.006000"), folder);
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    EXPECT_EQ(written.path, folder + QStringLiteral("/map.html"));
    // Compares the raw bytes, so a change in line ends or spacing fails as well as a change in the
    // text.
    EXPECT_EQ(file_bytes(written.path), file_bytes(test::fixture(QStringLiteral("gps/map.html"))));
}

TEST(MapPage, OnlyDecimalDegreesAreWritten)
{
    test::TempEnvironment env;
    const QString folder = env.path(QStringLiteral("maps"));
    // The refused forms are empty text, a letter, script text after a number, an exponent and a
    // decimal comma. One bad value is enough: in "40.7" with "x" the latitude is fine.
    for (const auto &[latitude, longitude] :
        {std::pair {"", ""}, {"40.7", "x"}, {"40.7);alert(1", "2"}, {"1e5", "2"}, {"40,7", "2"}}) {
        const gps::MapPageWrite written = gps::write_map_page(
            QString::fromLatin1(latitude), QString::fromLatin1(longitude), folder);
        EXPECT_FALSE(written.ok) << latitude;
    }
    // The refusal comes before the file is created, so no partial page is left.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/map.html")));
}

TEST(MapPage, AFailedWriteNamesTheFile)
{
    test::TempEnvironment env;
    // A file stands where the folder should be.
    const QString folder = env.path(QStringLiteral("blocked"));
    // Opening for writing creates an empty file under the folder's name, so no map.html can be
    // made below it.
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The numbers are valid, so the failure has to come from the file system and not from the
    // coordinate check.
    const gps::MapPageWrite written =
        gps::write_map_page(QStringLiteral("3.5"), QStringLiteral("4.5"), folder);
    EXPECT_FALSE(written.ok);
    EXPECT_TRUE(written.error.contains(QStringLiteral("map.html"))) << written.error.toStdString();
}

TEST(MapPage, TheLinkAndTheScriptComeFromTheSettings)
{
    test::TempEnvironment env;
    // Nothing is stored yet, so this shows the default address.
    EXPECT_EQ(gps::map_link(QStringLiteral("45.500000"), QStringLiteral("-122.250000")),
        "https://maps.google.com/?ie=UTF8&om=1&ll=45.500000,-122.250000&spn=0.024282,0.040255");
    core::save_setting(QStringLiteral("map_url"), QStringLiteral("http://127.0.0.1:9/"), "gps");
    core::save_setting(
        QStringLiteral("map_script_url"), QStringLiteral("http://127.0.0.1:9/js"), "gps");
    EXPECT_EQ(gps::map_link(QStringLiteral("1"), QStringLiteral("2")),
        "http://127.0.0.1:9/?ie=UTF8&om=1&ll=1,2&spn=0.024282,0.040255");
    // at() counts from 0, so this is the fifteenth line of the page; adding a line above it in the
    // page moves the index.
    EXPECT_EQ(
        gps::map_page_lines(QStringLiteral("1"), QStringLiteral("2"), gps::map_script_url()).at(14),
        "<script src=\"http://127.0.0.1:9/js\"></script>");
}
