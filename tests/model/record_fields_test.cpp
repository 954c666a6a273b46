// The table of record fields, over every model and system type: what a record keeps goes out in
// the scanner's form (or blank, and then named), and what the scanner answers comes back to a
// value the record keeps, which goes out again as that answer.
#include "core/band_plan_target.h"
#include "core/record_fields.h"
#include "model/field_rules.h"

#include <gtest/gtest.h>

namespace {

struct Model
{
    const char *name;
    bool p2_firmware;
};

const Model models[] = {{"BCD396XT", false}, {"BCD996XT", false}, {"BCD325P2", true},
    {"BCD996P2", true}, {"BCD996P2", false}, {"BC346XT", false}, {"BCT15X", false}};

const char *const types[] = {
    "CNV", "MOT", "EDC", "EDS", "LTR", "P25S", "P25F", "TRBO", "DMR", "NXDN", "NOFT"};

QString text_of(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// Every value a record keeps in the field, but the texts of a Form of its own: its words, its
// numbers, the fractions a cell keeps, and a blank.
QStringList kept_values(const core::FieldRule &rule)
{
    QStringList values {QString()};
    for (const core::FieldWord &word : rule.words)
        values << text_of(word.word);
    const bool numbered =
        rule.numbers || rule.kind == core::FieldKind::Whole || rule.kind == core::FieldKind::Number;
    if (numbered) {
        const int step = rule.kind == core::FieldKind::Whole ? rule.step : 1;
        for (int n = rule.least; n <= rule.largest; n += step)
            values << QString::number(n);
    }
    if (rule.kind == core::FieldKind::Number)
        values << QStringLiteral("2.5") << QString::number(rule.largest - 1) + QStringLiteral(".5");
    return values;
}

// Every value the scanner's form takes: its codes and its numbers.
QStringList taken_values(const core::RecordField &field, const core::ScannerForm &form,
    const core::ScannerModelForm &model)
{
    QStringList values;
    for (const core::FieldWord &word : form.words.empty() ? field.rule.words : form.words) {
        if (!word.code.empty())
            values << text_of(word.code);
    }
    if (form.numbers) {
        for (int n = form.least; n <= form.largest; n += form.step)
            values << QString::number(n);
    }
    values.removeDuplicates();
    values.removeIf(
        [&](const QString &value) { return !core::scanner_takes(field, form, value, model); });
    return values;
}

TEST(RecordFields, WhatARecordKeepsGoesOutInTheScannersFormOrIsNamed)
{
    for (const Model &model : models) {
        const core::ScannerModelForm form_of_model =
            core::scanner_model_form(QString::fromLatin1(model.name), model.p2_firmware);
        for (const char *type : types) {
            for (const core::RecordField &field : core::record_fields()) {
                if (field.conversion != core::Conversion::Words || !field.command)
                    continue;
                const core::ScannerForm *form =
                    core::scanner_form(field, form_of_model, QString::fromLatin1(type));
                for (const QString &value : kept_values(field.rule)) {
                    SCOPED_TRACE(std::string(model.name) + " " + type + " " + field.what + " \""
                        + value.toStdString() + "\"");
                    ASSERT_TRUE(model::keeps(field.rule, value));
                    const core::SentValue sent =
                        core::scanner_value(field, value, form_of_model, QString::fromLatin1(type));
                    if (!form) {
                        // The scanner ignores the field there: it goes out blank, unnamed.
                        EXPECT_TRUE(sent.text.isEmpty());
                        EXPECT_TRUE(sent.note.isEmpty());
                        continue;
                    }
                    EXPECT_TRUE(core::scanner_takes(field, *form, sent.text, form_of_model))
                        << sent.text.toStdString();
                    if (sent.note.isEmpty() && !value.isEmpty()) {
                        // Sent as it stands: a read of the answer gives back a value that goes
                        // out as the same answer.
                        const QString read = core::record_value(
                            field, sent.text, form_of_model, QString::fromLatin1(type));
                        EXPECT_EQ(core::scanner_value(
                                      field, read, form_of_model, QString::fromLatin1(type))
                                      .text,
                            sent.text);
                    } else if (!sent.note.isEmpty()) {
                        // Named with the field and the value.
                        EXPECT_TRUE(sent.note.contains(QLatin1String(field.what)));
                        EXPECT_TRUE(sent.note.contains(QLatin1Char('"') + value));
                    }
                }
            }
        }
    }
}

TEST(RecordFields, WhatTheScannerAnswersComesBackAndGoesOutAsItCame)
{
    for (const Model &model : models) {
        const core::ScannerModelForm form_of_model =
            core::scanner_model_form(QString::fromLatin1(model.name), model.p2_firmware);
        for (const char *type : types) {
            for (const core::RecordField &field : core::record_fields()) {
                if (field.conversion != core::Conversion::Words || !field.command)
                    continue;
                const core::ScannerForm *form =
                    core::scanner_form(field, form_of_model, QString::fromLatin1(type));
                if (!form)
                    continue;
                for (const QString &answer : taken_values(field, *form, form_of_model)) {
                    SCOPED_TRACE(std::string(model.name) + " " + type + " " + field.what + " \""
                        + answer.toStdString() + "\"");
                    const QString read =
                        core::record_value(field, answer, form_of_model, QString::fromLatin1(type));
                    EXPECT_TRUE(model::keeps(field.rule, read)) << read.toStdString();
                    const core::SentValue sent =
                        core::scanner_value(field, read, form_of_model, QString::fromLatin1(type));
                    EXPECT_EQ(sent.text, answer) << read.toStdString();
                    EXPECT_TRUE(sent.note.isEmpty()) << sent.note.toStdString();
                }
            }
        }
    }
}

// The faults of values a record kept and the scanner could not take as the upload sent them.
TEST(RecordFields, ValuesAModelOrTypeCannotTakeAreNamed)
{
    const auto model = [](const char *name) {
        return core::scanner_model_form(QString::fromLatin1(name), true);
    };
    const struct
    {
        const char *what;
        core::RecordKind kind;
        int field;
        const char *value;
        const char *model;
        const char *type;
        const char *sent;
        bool named;
    } cases[] = {
        // The audio type's codes go out as themselves.
        {"audio code 1", core::RecordKind::Talkgroup, 9, "1", "BCD396XT", "MOT", "1", false},
        {"audio code 2", core::RecordKind::Talkgroup, 9, "2", "BCD396XT", "MOT", "2", false},
        // The patterns mean the same on every model.
        {"pattern Fast, analog", core::RecordKind::Trunk, 24, "Fast", "BC346XT", "MOT", "3", false},
        {"pattern Fast, XT", core::RecordKind::Trunk, 24, "Fast", "BCD396XT", "MOT", "2", false},
        {"pattern code 3, analog", core::RecordKind::Trunk, 24, "3", "BC346XT", "MOT", "3", false},
        {"pattern code 3, XT", core::RecordKind::Trunk, 24, "3", "BCD396XT", "MOT", "", true},
        {"pattern Off, XT", core::RecordKind::Channel, 10, "Off", "BCD396XT", "CNV", "0", true},
        {"pattern Off, analog", core::RecordKind::Channel, 10, "Off", "BCT15X", "CNV", "0", false},
        // An end code the model has not.
        {"end code, analog", core::RecordKind::Trunk, 4, "Analog and Digital", "BC346XT", "MOT", "",
            true},
        // Only the types that have LCNs take them, each its own range.
        {"LCN 25, LTR", core::RecordKind::SiteFrequency, 3, "25", "BCD396XT", "LTR", "", true},
        {"LCN 20, LTR", core::RecordKind::SiteFrequency, 3, "20", "BCD396XT", "LTR", "20", false},
        {"LCN 31, EDACS", core::RecordKind::SiteFrequency, 3, "31", "BCD396XT", "EDC", "", true},
        {"LCN 2.5, LTR", core::RecordKind::SiteFrequency, 3, "2.5", "BCD396XT", "LTR", "2", true},
        {"LCN, Motorola", core::RecordKind::SiteFrequency, 3, "25", "BCD396XT", "MOT", "", false},
        // A number tag a cell keeps with a fraction goes out cut, and says so.
        {"tag 2.5", core::RecordKind::Channel, 15, "2.5", "BCD396XT", "CNV", "2", true},
        // A colour the P2 models have not.
        {"Blue, P2", core::RecordKind::Channel, 9, "Blue", "BCD325P2", "CNV", "OFF", true},
        {"blue, XT", core::RecordKind::Channel, 9, "blue", "BCD396XT", "CNV", "BLUE", false},
        // The band plan of a P25 site is no Motorola one.
        {"Custom, P25", core::RecordKind::Site, 17, "Custom", "BCD396XT", "P25S", "", false},
        {"Custom, Motorola", core::RecordKind::Site, 17, "Custom", "BCD396XT", "MOT", "CUSTOM",
            false},
        {"MV2, Motorola", core::RecordKind::Site, 17, "MV2", "BCD396XT", "MOT", "", true},
        {"wait 300", core::RecordKind::Site, 19, "300", "BCD396XT", "MOT", "300", false},
        {"mode Auto", core::RecordKind::Channel, 7, "Auto", "BCD396XT", "CNV", "AUTO", false},
        {"mode fm", core::RecordKind::Channel, 7, "fm", "BCD396XT", "CNV", "FM", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const core::SentValue sent = core::scanner_value(c.kind, c.field,
            QString::fromLatin1(c.value), model(c.model), QString::fromLatin1(c.type));
        EXPECT_EQ(sent.text, QLatin1String(c.sent));
        EXPECT_EQ(!sent.note.isEmpty(), c.named) << sent.note.toStdString();
    }
    EXPECT_EQ(core::scanner_value(core::RecordKind::SiteFrequency, 3, QStringLiteral("25"),
                  model("BCD396XT"), u"LTR")
                  .note,
        QStringLiteral("the LCN \"25\" is left out (the scanner takes 0 to 20)"));
}

// A band-plan row keeps the limits the band plan dialog, the presets and the read write, the
// listed steps and the scanner's offsets; another text is held to what the row keeps of it.
TEST(RecordFields, BandPlanRowsKeepTheirFormsAndHoldOthers)
{
    const struct
    {
        int field; // of row 1: 2 lower, 3 upper, 4 step, 5 offset; row 6 from 22
        const char *given;
        const char *kept; // the text itself where the row keeps it
    } cases[] = {
        {2, "", ""},
        {2, "0", "0"},
        {2, "851.0125", "851.0125"},
        {3, "0851.0125", "0851.0125"},
        {2, "851.025", "851.025"},
        {3, "854.000", "854.000"},
        {3, "856", "856"},
        {23, "869.9875", "869.9875"},
        {2, "025.0000", "025.0000"},
        {3, "851.03125", "851.03125"},
        {2, "851.00625", "851.00625"},
        {3, "851.031255", "851.0312"},
        {2, " 851.0125 ", "851.0125"},
        {2, "0000.0000", ""},
        {3, "0.0", ""},
        {2, "abc", ""},
        {2, "1e3", ""},
        {2, "851.", "851.0000"},
        {4, "", ""},
        {4, "25.0", "25.0"},
        {24, "6.25", "6.25"},
        {4, "100.0", "100.0"},
        {4, "25", "25.0"},
        {4, "025.0", "25.0"},
        {4, "37.5", "37.50"},
        {4, "2.5", ""},
        {4, "7.5", ""},
        {4, "x", ""},
        {5, "", ""},
        {5, "-1023", "-1023"},
        {5, "0", "0"},
        {5, "760", "760"},
        {25, "1023", "1023"},
        {5, "+5", "5"},
        {5, "05", "5"},
        {5, "12.0", "12"},
        {5, "-1024", ""},
        {5, "1024", ""},
        {5, "5000", ""},
        {5, "1.5", ""},
        {5, "x", ""},
    };
    for (const auto &c : cases) {
        const model::FieldRule rule = model::field_rule(model::KeyKind::BandPlan, c.field);
        const QString given = QString::fromLatin1(c.given);
        SCOPED_TRACE(std::to_string(c.field) + " \"" + c.given + "\"");
        EXPECT_EQ(model::keeps(rule, given), given == QLatin1String(c.kept));
        EXPECT_EQ(model::kept_text(rule, given), QLatin1String(c.kept));
    }
    // The steps the rows keep are the scanner's.
    EXPECT_EQ(core::band_plan_steps().size(), 32);
    EXPECT_EQ(core::band_plan_steps().front(), QStringLiteral("5.0"));
    EXPECT_EQ(core::band_plan_steps().back(), QStringLiteral("100.0"));
}

// The editors' lists are the table's.
TEST(RecordFields, TheEditorsListsAreTheTablesWords)
{
    EXPECT_EQ(core::list_words(u"Delay time"),
        QStringList({"-10", "-5", "-2", "0", "1", "2", "5", "10", "30"}));
    EXPECT_EQ(core::list_words(u"Pattern"), QStringList({"On", "Slow", "Fast"}));
    EXPECT_EQ(core::list_words(u"p25wait"),
        QStringList({"0", "100", "200", "300", "400", "500", "600", "700", "800", "900", "1000"}));
    EXPECT_EQ(core::list_words(u"Alert Tone"),
        QStringList({"Off", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(core::list_words(u"DMR Tslot"), QStringList({"Any", "1", "2"}));
    EXPECT_EQ(
        core::list_words(u"Volume Offset"), QStringList({"-3", "-2", "-1", "0", "1", "2", "3"}));
    EXPECT_EQ(core::list_words(u"sitetype_m"),
        QStringList({"800/900 Standard", "800 Splinter", "Custom"}));
}

} // namespace
