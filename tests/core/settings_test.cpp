/*
 * Checks the settings store, which saves each text with a filler x at its end and cuts the last
 * character off again on reading. The registry calls work below that and show what is really
 * stored. Single reads and saves, the reader that serves many reads and the writer that saves when
 * it goes out of scope must agree with one another. The web service's settings lie under a key of
 * their own and must not mix with the rest. Each test has its own temporary settings folder.
 */
#include "core/settings.h"

#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

using core::get_setting;
using core::save_setting;

class SettingsStore : public ::testing::Test
{
protected:
    test::TempEnvironment env;
    // The full key behind the section "com", for looking at stored values without the filler being
    // cut.
    const QString com_key = QStringLiteral("Software\\Korvo\\ZOR-XT\\com");
};

TEST_F(SettingsStore, StoresTextWithTheFillerAndStripsItOnReading)
{
    save_setting(QStringLiteral("baudrate"), QStringLiteral("57600"), QStringLiteral("com"));
    EXPECT_EQ(core::registry_read_value(com_key, QStringLiteral("baudrate")).toString(),
        QStringLiteral("57600x"));
    EXPECT_EQ(
        get_setting(QStringLiteral("baudrate"), QStringLiteral("9600x"), QStringLiteral("com")),
        QStringLiteral("57600"));
}

// The cut takes the last character whatever it is, from a default too: "57600x" gives "57600", but
// "10" without a filler gives "1". Callers therefore pass defaults that end in the filler. An
// empty default stays empty.
TEST_F(SettingsStore, MissingValuesFallBackToTheDefaultBeforeTheStrip)
{
    const QString com = QStringLiteral("com");
    EXPECT_EQ(get_setting(QStringLiteral("baudrate"), QStringLiteral("57600x"), com),
        QStringLiteral("57600"));
    EXPECT_EQ(
        get_setting(QStringLiteral("baudrate"), QStringLiteral("10"), com), QStringLiteral("1"));
    EXPECT_EQ(get_setting(QStringLiteral("baudrate"), QString(), com), QString());
    // Reading creates nothing.
    EXPECT_FALSE(core::registry_key_exists(com_key));
}

TEST_F(SettingsStore, EmptyValuesSectionsAndBlanks)
{
    // An empty section stands for the program's main key itself.
    save_setting(QStringLiteral("wleft"), QStringLiteral("120"), QString());
    EXPECT_EQ(core::registry_read_value(
                  QStringLiteral("Software\\Korvo\\ZOR-XT"), QStringLiteral("wleft"))
                  .toString(),
        QStringLiteral("120x"));
    EXPECT_EQ(get_setting(QStringLiteral("wleft"), QStringLiteral("0x"), QString()),
        QStringLiteral("120"));

    // A saved empty text is a value and not a missing one, so the default is not used.
    save_setting(QStringLiteral("empty"), QString(), QStringLiteral("options"));
    EXPECT_EQ(
        get_setting(QStringLiteral("empty"), QStringLiteral("defx"), QStringLiteral("options")),
        QString());

    // The filler shields the blanks at the end: only the leading ones are lost to the trim.
    save_setting(QStringLiteral("padded"), QStringLiteral("  a b  "), QStringLiteral("options"));
    EXPECT_EQ(get_setting(QStringLiteral("padded"), QStringLiteral("x"), QStringLiteral("options")),
        QStringLiteral("a b  "));

    // QSettings separates the items of a list with commas, so a text that holds one must still
    // come back as a single text.
    save_setting(QStringLiteral("comma"), QStringLiteral("a,b"), QStringLiteral("options"));
    EXPECT_EQ(get_setting(QStringLiteral("comma"), QStringLiteral("x"), QStringLiteral("options")),
        QStringLiteral("a,b"));
}

TEST_F(SettingsStore, NumbersAndOtherTypesPlacedByOtherMeans)
{
    // A number stored directly has no filler, so reading it through get_setting costs its last
    // digit.
    EXPECT_TRUE(core::registry_write_value(com_key, QStringLiteral("baudrate"), 57600));
    EXPECT_EQ(
        get_setting(QStringLiteral("baudrate"), QStringLiteral("9600x"), QStringLiteral("com")),
        QStringLiteral("5760"));

    // A text in the form of a number is stored as one, and this one does not fit into 32 bits. The
    // write fails and leaves nothing behind, so the read below falls back to the default.
    EXPECT_FALSE(
        core::registry_write_value(com_key, QStringLiteral("huge"), QStringLiteral("99999999999")));
    EXPECT_EQ(get_setting(QStringLiteral("huge"), QStringLiteral("dx"), QStringLiteral("com")),
        QStringLiteral("d"));

    {
        // Goes past the registry calls to place a value of another type. The block ends before the
        // read so that the QSettings object has written its value out.
        QSettings raw(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Korvo"),
            QStringLiteral("ZOR-XT"));
        raw.setValue(QStringLiteral("com/raw"), QByteArray("\x01\x02", 2));
    }
    // Bytes are not taken for a text, so the default is used.
    EXPECT_EQ(get_setting(QStringLiteral("raw"), QStringLiteral("defx"), QStringLiteral("com")),
        QStringLiteral("def"));
}

TEST_F(SettingsStore, TheWebServiceKeyIsSeparate)
{
    const QString rr_key = QStringLiteral("Software\\Korvo\\Tessivar\\settings");
    // A direct write keeps the text as it is, without a filler, and the direct read gives all of
    // it back.
    core::registry_write_value(rr_key, QStringLiteral("user"), QStringLiteral("scannerfan x"));
    EXPECT_EQ(core::registry_read_value(rr_key, QStringLiteral("user")).toString(),
        QStringLiteral("scannerfan x"));
    // The section "settings" of the main key is another place than the web service's key, so
    // nothing is found.
    EXPECT_EQ(
        get_setting(QStringLiteral("user"), QStringLiteral("nonex"), QStringLiteral("settings")),
        QStringLiteral("none"));
}

TEST_F(SettingsStore, OnlyNumbersInTheirOwnFormsAreWrittenAsNumbers)
{
    // What a text written directly reads back as: a number comes back in its decimal form.
    const struct
    {
        const char *written;
        const char *read;
    } cases[] = {
        {"017", "17"},
        {" 42 ", "42"},
        {"-12", "-12"},
        {"2.5", "2"},
        {"3.5", "4"},
        {"1E3", "1000"},
        {"&H1F", "31"},
        {"&o17", "15"},
        {"&HFFFFFFFF", "-1"},
        {"0x1F", "0x1F"},
        {"0b101", "0b101"},
        {"1,000", "1,000"},
        {"nan", "nan"},
        {"inf", "inf"},
        {"12x", "12x"},
        {"&O19", "&O19"},
    };
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. &H and &o mark hex and
    // octal, so &o17 is 8 + 7 = 15, and &HFFFFFFFF fills all 32 bits and reads as -1. "12x" stays
    // a text, which is why the filler also keeps saved digits from being turned into numbers.
    for (const auto &c : cases) {
        const QString name = QStringLiteral("v");
        // The cases share one name, so after a failed write the read would find the value of the
        // case before.
        ASSERT_TRUE(core::registry_write_value(com_key, name, QString::fromLatin1(c.written)))
            << c.written;
        EXPECT_EQ(core::registry_read_value(com_key, name).toString(), QString::fromLatin1(c.read))
            << c.written;
    }
    // More than 32 bits are refused, in a hex text as in a plain number.
    EXPECT_FALSE(
        core::registry_write_value(com_key, QStringLiteral("big"), QStringLiteral("&H1FFFFFFFF")));
    EXPECT_FALSE(core::registry_write_value(com_key, QStringLiteral("big"), 1e12));
}

TEST_F(SettingsStore, OnlyBlanksAreTrimmed)
{
    // The blank in front goes, but the trim stops at the tab behind it.
    save_setting(QStringLiteral("tabs"), QStringLiteral(" \tval\t "), QStringLiteral("options"));
    EXPECT_EQ(get_setting(QStringLiteral("tabs"), QStringLiteral("x"), QStringLiteral("options")),
        QStringLiteral("\tval\t "));
}

TEST(RrSettings, KeepTheirOwnKeyWithTheFiller)
{
    // Not a test of the fixture above, so it sets up its own environment before touching any
    // setting.
    test::TempEnvironment env;
    EXPECT_EQ(core::get_rr_setting(QStringLiteral("user"), QStringLiteral("x")), QString());
    core::save_rr_setting(QStringLiteral("user"), QStringLiteral("scanfan"));
    EXPECT_EQ(core::registry_read_value(
                  QStringLiteral("Software\\Korvo\\Tessivar\\settings"), QStringLiteral("user")),
        QStringLiteral("scanfanx"));
    EXPECT_EQ(core::get_rr_setting(QStringLiteral("user"), QStringLiteral("x")),
        QStringLiteral("scanfan"));
    // The name just saved for the web service must not show up in the main store.
    EXPECT_EQ(core::get_setting(QStringLiteral("user"), QStringLiteral("nonex"), QString()),
        QStringLiteral("none"));
}

TEST_F(SettingsStore, OneReaderReadsAsSingleReadsDo)
{
    save_setting(QStringLiteral("baudrate"), QStringLiteral("57600"), QStringLiteral("com"));
    save_setting(QStringLiteral("wleft"), QStringLiteral("120"), QString());
    save_setting(QStringLiteral("empty"), QString(), QStringLiteral("options"));
    // Stored without the filler, to compare how both ways of reading treat a number.
    core::registry_write_value(com_key, QStringLiteral("number"), 42);
    const struct
    {
        const char *name;
        const char *default_text;
        const char *section;
    } cases[] = {
        {"baudrate", "9600x", "com"},
        {"baudrate", "9600x", ""}, // another section holds it
        {"wleft", "0x", ""},
        {"empty", "defx", "options"},
        {"number", "0x", "com"},
        {"missing", "defx", "gps"},
    };
    // Made after the saves, so that all the values are in the store by the time it reads.
    const core::SettingsReader reader;
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        const QString default_text = QString::fromLatin1(c.default_text);
        const QString section = QString::fromLatin1(c.section);
        EXPECT_EQ(reader.get(name, default_text, section), get_setting(name, default_text, section))
            << c.name << " in " << c.section;
    }
    // Agreement alone would not show a mistake made by both, so one result is checked against a
    // fixed text: 42 loses its last digit.
    EXPECT_EQ(reader.get(QStringLiteral("number"), QStringLiteral("0x"), QStringLiteral("com")),
        QStringLiteral("4"));
}

TEST_F(SettingsStore, AWriterWritesTheStoreOutOnceWithEveryValue)
{
    save_setting(QStringLiteral("wleft"), QStringLiteral("105"), QString());
    const QString file = env.settings_folder() + QStringLiteral("/Korvo/ZOR-XT.conf");
    // Opens the file anew on each call to see what is on disk at that moment. A file that cannot
    // be opened reads as empty.
    const auto file_text = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    // Proves that the path is right and the file readable; otherwise the check for absent text
    // inside the block below would pass on an empty text.
    ASSERT_TRUE(file_text().contains(QLatin1String("wleft=105x")));
    {
        // The block sets the moment of writing: the values reach the file when the writer is
        // destroyed at its end.
        core::SettingsWriter store;
        for (int i = 1; i <= 50; ++i)
            store.save(
                QStringLiteral("optie%1").arg(i), QString::number(i), QStringLiteral("options"));
        // Without a section the value goes to the main key, where it replaces the 105 saved
        // before.
        store.save(QStringLiteral("wleft"), QStringLiteral("90"));
        // Nothing goes to the file value by value.
        EXPECT_FALSE(file_text().contains(QLatin1String("optie")));
    }
    const QString written = file_text();
    EXPECT_TRUE(written.contains(QLatin1String("optie50=50x")));
    EXPECT_TRUE(written.contains(QLatin1String("wleft=90x")));
    EXPECT_EQ(
        get_setting(QStringLiteral("optie7"), QStringLiteral("?x"), QStringLiteral("options")),
        QStringLiteral("7"));

    {
        // The same writer aimed at the web service's key, so its value is read back with
        // get_rr_setting.
        core::SettingsWriter store(core::SettingsWriter::Store::WebService);
        store.save(QStringLiteral("user"), QStringLiteral("scanner fan"));
    }
    EXPECT_EQ(core::get_rr_setting(QStringLiteral("user"), QStringLiteral("x")),
        QStringLiteral("scanner fan"));
}

// A path in a folder whose name Latin-1 cannot hold is stored whole, by single saves and by the
// writer of the shut-down alike, and found again.
TEST_F(SettingsStore, PathsOutsideLatin1AreKeptWhole)
{
    // Besides an accented letter the paths hold Chinese characters, a euro sign and a character
    // beyond 16 bits, which a QString keeps as a pair of units.
    const char *const paths[] = {"/home/Jos\u00e9/My Scanner Data Files", "C:\\\u6587\u66f8\\p.pfl",
        "/home/a/Scans \U0001F4FB/p.pfl", "a\u20acb"};
    int n = 0;
    for (const char *utf8 : paths) {
        const QString path = QString::fromUtf8(utf8);
        // Each way of saving has a name of its own, so neither can hide a loss in the other.
        const QString single = QStringLiteral("single%1").arg(++n);
        const QString written = QStringLiteral("written%1").arg(n);
        save_setting(single, path, QStringLiteral("options"));
        {
            // The writer has to be gone before the reader is made, or its value would not be in
            // the store yet.
            core::SettingsWriter writer;
            writer.save(written, path, QStringLiteral("options"));
        }
        const core::SettingsReader reader;
        for (const QString &name : {single, written}) {
            EXPECT_EQ(get_setting(name, QStringLiteral("x"), QStringLiteral("options")), path)
                << name.toStdString();
            EXPECT_EQ(reader.get(name, QStringLiteral("x"), QStringLiteral("options")), path)
                << name.toStdString();
        }
    }
}

// A settings file as earlier versions wrote it, a Latin-1 path among its values, reads as before.
TEST_F(SettingsStore, OldSettingsFilesReadAsBefore)
{
    const QString folder = env.settings_folder() + QStringLiteral("/Korvo");
    // QFile::copy does not create folders. The file is put in place before the first settings
    // call, so the store finds it as an existing one.
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(test::fixture(QStringLiteral("settings/ZOR-XT.conf")),
        folder + QStringLiteral("/ZOR-XT.conf")));
    EXPECT_EQ(get_setting(QStringLiteral("optie2"), QStringLiteral("x"), QStringLiteral("options")),
        QString::fromUtf8("/home/Jos\u00e9/Scanner Files"));
    EXPECT_EQ(
        get_setting(QStringLiteral("baudrate"), QStringLiteral("9600x"), QStringLiteral("com")),
        QStringLiteral("57600"));
}
