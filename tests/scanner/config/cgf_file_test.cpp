/*
 * Checks how the scanner window's controls are written to and read from a "[test]" section of
 * key=value lines. Going out, cgf_lines() and cgf_bytes() turn a ConfigValues into text; coming
 * in, read_cgf() picks out the section and apply_cgf() puts its values into the controls and
 * returns the keys it refused. Tables of keys tie names to controls and fix the order of reading,
 * which is not the order of lines in the file. Tests begin with the controls of a fresh window,
 * since a missing key has an effect of its own.
 */
#include "core/text_files.h"
#include "scanner/config/cgf_file.h"
#include "scanner/config/config_controls.h"
#include "scanner/config/config_values.h"
#include "support/test_environment.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>

using namespace scanner::config;

namespace {

// Each call builds a separate set of controls with their starting values, so a test can fill one
// and load its file into another.
std::unique_ptr<ConfigValues> fresh()
{
    auto values = std::make_unique<ConfigValues>();
    add_config_controls(*values);
    return values;
}

// The body brings its own line ends, so a case can mix CRLF, LF and CR after the CRLF of the
// header.
QByteArray file(const char *body)
{
    return QByteArray("[test]\r\n") + body;
}

} // namespace

TEST(CgfFile, SaveOfAFreshWindowMatchesTheKeyTableFixture)
{
    const auto values = fresh();
    const QStringList lines = cgf_lines(*values);
    // One header line and the 690 saved keys counted in the next test make 691, so the first key
    // stands at index 1.
    ASSERT_EQ(lines.size(), 691);
    EXPECT_EQ(lines.at(1), QLatin1String("SAM10="));
    EXPECT_EQ(lines.last(), QLatin1String("SSP2514=-1"));
    const core::TextFileRead fixture =
        core::read_text_file(test::fixture(QStringLiteral("config/fresh_window.cgf")));
    // Asserted first, so that a fixture that cannot be read is not reported as a difference in
    // bytes.
    ASSERT_EQ(fixture.status, core::TextFileRead::Ok);
    EXPECT_EQ(cgf_bytes(*values), fixture.bytes);
}

TEST(CgfFile, EveryKeyIsReadOnceAndNamesAControlOfItsForm)
{
    const auto values = fresh();
    QSet<QString> keys;
    for (const CgfKey &key : cgf_saved_keys())
        keys.insert(key.key);
    // The set drops repeated names, so a key listed twice in the saved table would bring this
    // below 690.
    ASSERT_EQ(keys.size(), 690);
    for (const CgfKey &key : cgf_read_only_keys())
        keys.insert(key.key);
    const QStringList order = cgf_reading_order();
    EXPECT_EQ(QSet<QString>(order.begin(), order.end()), keys);
    // Comparing sets hides a name that stands twice in the reading order; the equal count rules
    // that out.
    EXPECT_EQ(order.size(), keys.size());
    for (const QString &name : order) {
        const CgfKey *key = cgf_key(name);
        ASSERT_NE(key, nullptr) << qPrintable(name);
        const ConfigValue *control = values->find(key->control);
        ASSERT_NE(control, nullptr) << qPrintable(key->control);
        // Forms other than Check and List all count as text here, the number form of the hold time
        // among them.
        const ValueKind expected = key->form == CgfForm::Check ? ValueKind::Check
            : key->form == CgfForm::List                       ? ValueKind::List
                                                               : ValueKind::Text;
        EXPECT_EQ(control->kind, expected) << qPrintable(name);
    }
}

TEST(CgfFile, SaveAndOpenGiveTheSameControlsAndTheSameFile)
{
    auto first = fresh();
    ConfigValues &v = *first;
    // The values sit at the edges of the format: a greyed check box, a list without a choice,
    // blanks that trimming would eat, quotes of both kinds, an equals sign inside a value and
    // letters beyond ASCII.
    v.set_check_state(QStringLiteral("csana(3)"), 2);
    v.set_position(QStringLiteral("Combo2(4)"), -1);
    v.set_position(QStringLiteral("sswait(2)"), 7);
    v.set_text(QStringLiteral("opentext(1)"), QStringLiteral(" lead"));
    v.set_text(QStringLiteral("opentext(3)"), QStringLiteral("\"quoted\""));
    v.set_text(QStringLiteral("Text3(2)"), QStringLiteral("'single'"));
    v.set_text(QStringLiteral("samel2(0)"), QStringLiteral("  "));
    v.set_text(QStringLiteral("sstag(9)"), QStringLiteral("a=b \"c"));
    v.set_text(QStringLiteral("Text9(4)"), QStringLiteral("\xe9t\xe9"));
    v.set_position(QStringLiteral("Combo14"), 2);
    v.set_text(QStringLiteral("Text14"), QStringLiteral("12"));
    v.set_position(QStringLiteral("Combo7"), 16);
    v.set_position(QStringLiteral("blcombo(4)"), 2);
    v.set_position(QStringLiteral("Combo24(5)"), 24);
    v.set_text(QStringLiteral("cchold"), QStringLiteral("12"));

    const QByteArray saved = cgf_bytes(v);
    auto second = fresh();
    EXPECT_TRUE(apply_cgf(*second, read_cgf(saved)).isEmpty());
    EXPECT_TRUE(same_file_controls(*second, v));
    EXPECT_EQ(cgf_bytes(*second), saved);
    // A text with outer blanks is saved in double quotes. A text that already has quotes gets a
    // second pair, because reading takes one pair off: ""quoted"" comes back as "quoted" with its
    // own quotes intact.
    EXPECT_TRUE(
        saved.contains("\r\nOPM1=\" lead\"\r\nOPM2=\"     ZOR XT \"\r\nOPM3=\"\"quoted\"\"\r\n"));
}

// Whatever the box holds, the file gets a whole number from 0 to 255. Digits count up to the first
// character that does not belong, so "12abc" gives 12 and "12.9" gives 12, while a text that does
// not begin with a number gives 0.
TEST(CgfFile, NumberFormOfTheCloseCallHoldTime)
{
    auto values = fresh();
    const struct
    {
        const char *text;
        const char *written;
    } cases[] = {{"12abc", "12"}, {"", "0"}, {"x5", "0"}, {" 7", "7"},
        // Whole seconds within what the scanner holds, never a number rounded through a double.
        {"99999999999999999999", "255"}, {"300", "255"}, {"1e400", "255"}, {"-5", "0"},
        {"12.9", "12"}};
    for (const auto &c : cases) {
        values->set_text(QStringLiteral("cchold"), QLatin1String(c.text));
        const QStringList lines = cgf_lines(*values);
        // The filter returns all lines with this key, so comparing with a list of one also shows
        // that the key is written once.
        EXPECT_EQ(lines.filter(QStringLiteral("CCHLD=")),
            QStringList {QLatin1String("CCHLD=") + QLatin1String(c.written)})
            << c.text;
    }
}

namespace {

struct ReadCase
{
    const char *what;
    const char *body; // lines after "[test]"
    const char *control;
    const char *expected; // text, list position or check state
};

class ReadingRules : public ::testing::TestWithParam<ReadCase>
{
};

// Turns the three kinds of control into text, so that one expected column serves the whole table.
// The control must exist, for the result of find() is used unchecked.
QString shown(const ConfigValues &values, const QString &control)
{
    const ConfigValue *value = values.find(control);
    switch (value->kind) {
    case ValueKind::List:
        return QString::number(value->position);
    case ValueKind::Check:
        return QString::number(value->state);
    case ValueKind::Text:
        return value->text;
    }
    return {};
}

} // namespace

TEST_P(ReadingRules, PutsTheValueIntoTheControl)
{
    const ReadCase c = GetParam();
    auto values = fresh();
    // The box is filled beforehand so that the "missing text" case proves something: a missing
    // text key empties its box instead of leaving it alone.
    values->set_text(QStringLiteral("Text3(1)"), QStringLiteral("before"));
    apply_cgf(*values, read_cgf(file(c.body)));
    EXPECT_EQ(shown(*values, QLatin1String(c.control)), QLatin1String(c.expected)) << c.what;
}

// Missing keys have defaults by group, such as 1 for a lockout and 2 for a service hold. Where two
// keys share a control, the line order does not decide: DISMO wins from the first line, KEYBPL
// from the second. Numbers are rounded with halves to even, so 2.5 gives 2 and 0.6 gives 1. A
// position past the list is held at its last entry, as 57 becomes 15, while a value that is no
// number is refused and the following lines still load.
INSTANTIATE_TEST_SUITE_P(Cgf, ReadingRules,
    ::testing::Values(ReadCase {"key case", "cslot3=0\r\n", "locheck(3)", "0"},
        ReadCase {"missing lockout key", "", "locheck(5)", "1"},
        ReadCase {"missing record key", "", "csrec(5)", "1"},
        ReadCase {"missing service lockout", "", "sslock(5)", "1"},
        ReadCase {"missing service hold", "", "ssholt(5)", "2"},
        ReadCase {"missing text", "", "Text3(1)", ""},
        ReadCase {"missing pause", "", "Combo15", "1"},
        ReadCase {"blanks", "  CSSTR1 =  146.5 \t\r\n", "Text1(1)", "146.5"},
        ReadCase {"double quotes", "CSTAG1=\"  ab \"\r\n", "Text3(1)", "  ab "},
        ReadCase {"single quotes", "CSTAG1='x'\r\n", "Text3(1)", "x"},
        ReadCase {"one quote stays", "CSTAG1=\"x\r\n", "Text3(1)", "\"x"},
        ReadCase {"text cut to the box", "CSTAG1=ABCDEFGHIJKLMNOPQRST\r\n", "Text3(1)",
            "ABCDEFGHIJKLMNOP"},
        ReadCase {"LF line ends", "CSSTP2=3\nCSMOD2=2\n", "Combo1(2)", "2"},
        ReadCase {"CR line ends", "CSSTP2=3\rCSMOD2=2\r", "Combo1(2)", "2"},
        ReadCase {"half to even", "CSATT1=2.5\r\n", "attcheck(1)", "2"},
        ReadCase {"rounded", "CSATT1=0.6\r\n", "attcheck(1)", "1"},
        ReadCase {"no choice", "CSSTP1=-1\r\n", "Combo2(1)", "-1"},
        ReadCase {"greyed", "TOATT2=2\r\n", "Check14(2)", "2"},
        ReadCase {"first line counts", "CSQKE1=4\r\nCSQKE1=9\r\n", "csqkey(1)", "4"},
        ReadCase {"display mode pair", "DISMO=2\r\nDIS4=1\r\n", "blcombo(4)", "2"},
        ReadCase {"key beep pair", "KEYBEEP=0\r\nKEYBPL=5\r\n", "Combo7", "5"},
        ReadCase {"search key pair", "SKSK3=7\r\nSRCKEY2=4\r\n", "Combo24(2)", "7"},
        ReadCase {"apco level after the mode", "SRCAPCO=2\r\n", "Text14", ""},
        ReadCase {"apco level from the file", "SRCAPCO=2\r\nSRCAPCOL=11\r\n", "Text14", "11"},
        ReadCase {"bad list value", "CSMOD4=abc\r\nCSSTP4=3\r\n", "Combo2(4)", "3"},
        ReadCase {"bad check value", "CSATT4=7\r\nCSCCC4=1\r\n", "attcheck(4)", "0"},
        ReadCase {"position past the list", "GPSTIZ=57\r\n", "Combo21", "15"},
        ReadCase {"bear tracker", "BTHLD=9\r\nBTBTO=1\r\n", "Check17(3)", "1"},
        ReadCase {"hold time as text", "CCHLD=12abc\r\n", "cchold", "12abc"},
        ReadCase {"other section", "[other]\r\nCSSTR1=9\r\n", "Text1(1)", ""},
        ReadCase {"later test section", "[x]\r\n[ Test ]\r\nCSSTR1=9\r\n", "Text1(1)", "9"}));

TEST(CgfFile, ValuesAreCutAt254Characters)
{
    auto values = fresh();
    const QByteArray long_value(300, 'n');
    // The value has no line end after it; it runs to the end of the data and is then cut from 300
    // to 254 characters.
    apply_cgf(*values, read_cgf(QByteArray("[test]\r\nSAM10=") + long_value));
    EXPECT_EQ(values->text(QStringLiteral("samel1(0)")), QString(254, QLatin1Char('n')));
    // Quotes go before the cap, so a saved 254-character text with a blank comes back whole.
    const QString blank_first = QLatin1Char(' ') + QString(253, QLatin1Char('m'));
    // In the file this text is 256 characters long with its quotes, so a cut made before they are
    // removed would lose its end.
    values->set_text(QStringLiteral("samel2(0)"), blank_first);
    auto again = fresh();
    apply_cgf(*again, read_cgf(cgf_bytes(*values)));
    EXPECT_EQ(again->text(QStringLiteral("samel2(0)")), blank_first);
}

TEST(CgfFile, RefusedValuesAreNamedAndTheRestLoads)
{
    auto values = fresh();
    // Set to a value other than 0, so that a refused key which reset its control would be noticed.
    values->set_position(QStringLiteral("Combo1(4)"), 3);
    const QStringList refused =
        apply_cgf(*values, read_cgf(file("CSMOD4=abc\r\nCSATT4=7\r\nCSSTR4=151.0\r\nWXDEL=")));
    // The names come in the reading order: WXDEL stands last in the file and first here. An empty
    // value is refused for a list, unlike for a text box.
    EXPECT_EQ(refused, QStringList({"WXDEL", "CSMOD4", "CSATT4"}));
    EXPECT_EQ(values->position(QStringLiteral("Combo1(4)")), 3);
    EXPECT_EQ(values->text(QStringLiteral("Text1(4)")), QLatin1String("151.0"));
    EXPECT_EQ(values->position(QStringLiteral("wxdelay")), 5);
}

TEST(CgfFile, SectionIsFoundOnlyWhenPresent)
{
    // The name must match as a whole, so "[tester]" is not the section, and a key ahead of any
    // header belongs to none.
    EXPECT_FALSE(read_cgf("SAM10=x\r\n[tester]\r\nSAM10=y\r\n").found);
    EXPECT_FALSE(read_cgf(QByteArray()).found);
    // Section and key names are compared without regard to case, and values are trimmed. A line
    // without an equals sign or without a key does not spoil the rest.
    const CgfSection section = read_cgf("[TEST]\r\nsam10 = y \r\nnoequals\r\n=empty key\r\n");
    EXPECT_TRUE(section.found);
    EXPECT_EQ(cgf_get(section, QStringLiteral("SAM10"), QStringLiteral("d")), QLatin1String("y"));
    EXPECT_EQ(cgf_get(section, QStringLiteral("SAM20"), QStringLiteral("d")), QLatin1String("d"));
}

TEST(CgfFile, BearTrackerKeysAreReadButNotSaved)
{
    auto values = fresh();
    apply_cgf(*values, read_cgf(file("BTMAX=12\r\nBTPOL=1\r\n")));
    EXPECT_EQ(values->text(QStringLiteral("Text5(0)")), QLatin1String("12"));
    // Searches the whole file for the two letters all these keys begin with, so no saved key or
    // value of this window may contain them.
    EXPECT_FALSE(cgf_bytes(*values).contains("BT"));
}

// Open changes the controls of its keys and no other (the APCO mode sets the level, a key of its
// own): a caller that opens file after file into one copy of a fresh window's controls takes back
// only those values.
TEST(CgfFile, OpenChangesOnlyTheControlsOfItsKeys)
{
    const auto fresh_values = fresh();
    // The names of the controls whose value differs from the fresh window's.
    const auto changed_controls = [&fresh_values](const ConfigValues &values) {
        QStringList names;
        for (const QString &name : fresh_values->names()) {
            const ConfigValue *was = fresh_values->find(name);
            const ConfigValue *is = values.find(name);
            // A control that is absent from the other set counts as changed too, so a lost one is
            // reported.
            if (!is || is->position != was->position || is->state != was->state
                || is->text != was->text)
                names.append(name);
        }
        return names;
    };
    QByteArray body;
    for (const QString &key : cgf_reading_order())
        body += key.toLatin1() + (key == QLatin1String("SRCAPCO") ? "=2\r\n" : "=1\r\n");
    ConfigValues opened;
    opened.copy_controls(*fresh_values);
    apply_cgf(opened, read_cgf(file(body.constData())));
    // Guards the check at the end: if opening had changed next to nothing, putting the values back
    // would prove nothing.
    EXPECT_GT(changed_controls(opened).size(), 500);

    // Only the places of the file's controls are put back to fresh values. A control that the
    // opening changed outside them would stay different and be named by the next check.
    opened.copy_values_at(*fresh_values, cgf_control_places(*fresh_values).slots);
    EXPECT_EQ(changed_controls(opened), QStringList());
}

TEST(CgfFile, SeedFilesReopenUnchanged)
{
    const QDir corpus(QStringLiteral(ZOR_SOURCE_DIR "/tests/fuzz-corpus/cgf"));
    const QStringList seeds = corpus.entryList(QDir::Files);
    // Without this a wrong path would give an empty list and the loop would pass without opening a
    // file.
    ASSERT_FALSE(seeds.isEmpty());
    for (const QString &seed : seeds)
        EXPECT_TRUE(cgf_reopens_unchanged(core::read_text_file(corpus.filePath(seed)).bytes))
            << qPrintable(seed);
    // Inputs at the edges of the number and line rules: an exponent too large for a double, a
    // minus zero, a lone quote, bare CRs as line ends, and halves that have to be rounded.
    for (const char *odd : {"[test]\nCCHLD=1e999\n", "[test]\nCCHLD=-0\nOPM1=\"\n",
             "[test]\nSAM10=a\rb\r\r\n", "[test]\nSSP250=0.5\nTOATT1=1.5\n"})
        EXPECT_TRUE(cgf_reopens_unchanged(QByteArray(odd))) << odd;
}
