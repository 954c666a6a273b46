// The program's files on disk: what reading and writing do where no regular file stands.
#include "core/text_files.h"
#include "support/non_regular_files.h"
#include "support/qt_print.h"
#include "support/test_environment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(TextFiles, NothingButARegularFileIsReadOrWritten)
{
    test::TempEnvironment env;
    const std::vector<test::NonRegularFile> specials =
        test::make_non_regular_files(env.root(), QStringLiteral("target"));
    ASSERT_GE(specials.size(), 1u);
    for (const test::NonRegularFile &special : specials) {
        const core::TextFileRead read = core::read_text_file(special.path, 1024);
        EXPECT_EQ(read.status, core::TextFileRead::Unreadable) << special.kind.toStdString();
        EXPECT_TRUE(read.bytes.isEmpty()) << special.kind.toStdString();

        const core::TextFileWrite written = core::write_text_file(special.path, "lines\r\n");
        EXPECT_FALSE(written.ok) << special.kind.toStdString();
        EXPECT_EQ(written.error,
            special.kind == QLatin1String("folder") ? QStringLiteral("it is a folder")
                                                    : QStringLiteral("it is not a regular file"))
            << special.kind.toStdString();

        QFile appended(special.path);
        EXPECT_TRUE(core::open_for_writing(appended, QIODevice::Append).has_value())
            << special.kind.toStdString();
        EXPECT_FALSE(appended.isOpen()) << special.kind.toStdString();
        EXPECT_TRUE(test::still_not_regular(special)) << special.kind.toStdString();
    }

    // A regular file, and a link to one, are written in place of what they held.
    const QString file = env.path(QStringLiteral("regular.txt"));
    ASSERT_TRUE(core::write_text_file(file, "old").ok);
    const QString link = env.path(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(file, link));
    EXPECT_TRUE(core::write_text_file(link, "new").ok);
    EXPECT_EQ(core::read_text_file(file).bytes, QByteArray("new"));
    QFile appended(link);
    EXPECT_FALSE(core::open_for_writing(appended, QIODevice::Append).has_value());
    appended.write("er");
    appended.close();
    EXPECT_EQ(core::read_text_file(link).bytes, QByteArray("newer"));
}

} // namespace

namespace {

QStringList byte_lines(const QByteArray &bytes, core::LineEnds ends)
{
    QStringList lines;
    core::ByteLines reader(bytes, ends);
    for (QByteArrayView line; reader.next(line);)
        lines << QString::fromLatin1(line);
    return lines;
}

} // namespace

TEST(TextFiles, LinesEndWithCrLfLfOrACrAloneWhereTheReaderTakesIt)
{
    const struct
    {
        const char *bytes;
        QStringList usual; // CR LF or LF
        QStringList any; // CR LF, LF or CR
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}, {"a", "b"}},
        {"a\nb", {"a", "b"}, {"a", "b"}},
        {"a\rb\r", {"a\rb"}, {"a", "b"}},
        {"a\r\rb\n\r\n", {"a\r\rb", ""}, {"a", "", "b", ""}},
        {"a\n\rb", {"a", "\rb"}, {"a", "", "b"}},
        {"", {}, {}},
        {"\r", {""}, {""}},
    };
    for (const auto &c : cases) {
        const QByteArray bytes(c.bytes);
        EXPECT_EQ(byte_lines(bytes, core::LineEnds::CrLfOrLf), c.usual) << c.bytes;
        EXPECT_EQ(byte_lines(bytes, core::LineEnds::CrLfLfOrCr), c.any) << c.bytes;
    }
}
