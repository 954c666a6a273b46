// The program's files on disk: what reading and writing do where no regular file stands.
#include "core/text_files.h"
#include "support/non_regular_files.h"
#include "support/qt_print.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

TEST(TextFiles, NothingButARegularFileIsReadOrWritten)
{
    test::TempEnvironment env;
    const std::vector<test::NonRegularFile> specials =
        test::make_non_regular_files(env.root(), QStringLiteral("target"));
    ASSERT_GE(specials.size(), 1u);
    // What stands there is named, by the reader and the writer alike.
    const QHash<QString, QString> said = {{"folder", "it is a folder"},
        {"pipe", "it is not a regular file (a FIFO)"},
        {"link to a pipe", "it is not a regular file (a FIFO)"},
        {"device", "it is not a regular file (a character device)"}};
    for (const test::NonRegularFile &special : specials) {
        const core::TextFileRead read = core::read_text_file(special.path, 1024);
        EXPECT_EQ(read.status, core::TextFileRead::Unreadable) << special.kind.toStdString();
        EXPECT_TRUE(read.bytes.isEmpty()) << special.kind.toStdString();
        EXPECT_EQ(read.error, said.value(special.kind)) << special.kind.toStdString();

        const core::TextFileWrite written = core::write_text_file(special.path, "lines\r\n");
        EXPECT_FALSE(written.ok) << special.kind.toStdString();
        EXPECT_EQ(written.error, said.value(special.kind)) << special.kind.toStdString();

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

// A path the system cannot follow to a file is not missing: what is wrong with it is said. A path
// where nothing stands, or where nothing can (inside a file), is missing.
TEST(TextFiles, APathThatLeadsToNoFileSaysWhy)
{
    test::TempEnvironment env;
    const QString file = env.path(QStringLiteral("file.txt"));
    ASSERT_TRUE(core::write_text_file(file, "x").ok);
    const QHash<QString, QString> said = {{"link loop", "it is a symbolic link loop"},
        {"dangling link", "it is a link to a file that does not exist"}};
    std::vector<test::NonRegularFile> cases =
        test::make_broken_links(env.root(), QStringLiteral("broken"));
    ASSERT_EQ(cases.size(), 2u);
    cases.push_back({QStringLiteral("missing"), env.path(QStringLiteral("none.txt"))});
    cases.push_back({QStringLiteral("inside a file"), file + QStringLiteral("/inner.txt")});
    for (const test::NonRegularFile &c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        const QString why = said.value(c.kind);
        const core::TextFileRead read = core::read_text_file(c.path);
        EXPECT_EQ(read.status,
            why.isEmpty() ? core::TextFileRead::NotFound : core::TextFileRead::Unreadable);
        EXPECT_EQ(read.error, why);
        const core::PathStatus look = core::look_at_path(c.path);
        EXPECT_EQ(look.kind, why.isEmpty() ? core::PathStatus::Missing : core::PathStatus::NoFile);
        EXPECT_EQ(look.why, why);
    }
}

#ifdef Q_OS_UNIX
// A file in a folder the user may not look into is neither missing nor readable.
TEST(TextFiles, APathTheSystemMayNotLookAtIsNotMissing)
{
    test::TempEnvironment env;
    const QString folder = env.path(QStringLiteral("closed"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/file.txt");
    ASSERT_TRUE(core::write_text_file(file, "x").ok);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0), 0);
    struct Reopen
    {
        QByteArray folder;
        ~Reopen() { ::chmod(folder.constData(), 0700); }
    } reopen {QFile::encodeName(folder)};
    struct stat status;
    if (::stat(QFile::encodeName(file).constData(), &status) == 0)
        GTEST_SKIP() << "this user may look into any folder (it is root): no look is refused";
    const core::TextFileRead read = core::read_text_file(file);
    EXPECT_EQ(read.status, core::TextFileRead::Unreadable);
    EXPECT_EQ(read.error, QStringLiteral("there is no permission to look at the path"));
    EXPECT_EQ(core::look_at_path(file).kind, core::PathStatus::NoFile);
}
#endif

// A file is read whole up to the limit; a longer one is refused whole, a missing one is told
// apart from one that cannot be read, and a file whose size the system does not know ahead (as
// its own status files) is read to its end all the same.
TEST(TextFiles, AFileIsReadWholeUpToItsLimit)
{
    test::TempEnvironment env;
    const auto write = [&](const char *name, const QByteArray &bytes) {
        const QString path = env.path(QLatin1String(name));
        EXPECT_TRUE(core::write_text_file(path, bytes).ok);
        return path;
    };
    const QByteArray kilobyte(1024, 'x');
    const QString exact = write("exact.txt", kilobyte);
    const QString link = env.path(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(exact, link));
    struct Case
    {
        const char *name;
        QString path;
        qint64 limit;
        core::TextFileRead::Status status;
        QByteArray bytes;
        QString error;
    };
    const Case cases[] = {
        {"empty", write("empty.txt", {}), 1024, core::TextFileRead::Ok, {}, {}},
        {"at the limit", exact, 1024, core::TextFileRead::Ok, kilobyte, {}},
        {"through a link", link, 1024, core::TextFileRead::Ok, kilobyte, {}},
        {"no limit", exact, 0, core::TextFileRead::Ok, kilobyte, {}},
        {"one byte past", write("over.txt", kilobyte + 'y'), 1024, core::TextFileRead::Unreadable,
            {}, QStringLiteral("it is larger than 1 kB, more than any file of its kind holds")},
        {"missing", env.path(QStringLiteral("none.txt")), 1024, core::TextFileRead::NotFound, {},
            {}},
        {"no path", QString(), 1024, core::TextFileRead::NotFound, {}, {}},
        {"a NUL in the name", env.path(QStringLiteral("a")) + QChar(0) + QStringLiteral("b"), 1024,
            core::TextFileRead::NotFound, {}, {}},
        {"inside a file", exact + QStringLiteral("/inner.txt"), 1024, core::TextFileRead::NotFound,
            {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const core::TextFileRead read = core::read_text_file(c.path, c.limit);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.bytes, c.bytes);
        EXPECT_EQ(read.error, c.error);
    }

#ifdef Q_OS_LINUX
    // The system gives its status files a size of 0: they are read to their end, up to a limit.
    for (const qint64 limit : {qint64(0), qint64(64) << 10}) {
        const core::TextFileRead status =
            core::read_text_file(QStringLiteral("/proc/self/status"), limit);
        EXPECT_EQ(status.status, core::TextFileRead::Ok) << limit;
        EXPECT_TRUE(status.bytes.startsWith("Name:")) << limit;
        EXPECT_TRUE(status.bytes.contains("\nPid:")) << limit;
    }
    const core::TextFileRead cut = core::read_text_file(QStringLiteral("/proc/self/status"), 16);
    EXPECT_EQ(cut.status, core::TextFileRead::Unreadable);
    EXPECT_TRUE(cut.bytes.isEmpty());
#endif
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
