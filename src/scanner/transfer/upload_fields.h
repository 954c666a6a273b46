// The record lines of the data tree turned into the field lists of the scanner's write commands:
// the value words of the editors become the scanner's codes, and keys, ranges, positions and
// frequencies take the forms the scanner's command rules accept. Plain functions of the line and
// the connected model.
#pragma once

#include "core/frequency.h"
#include "core/record_fields.h"

#include <QString>

namespace scanner {

// What the upload knows of the connected scanner.
struct UploadTarget
{
    QString model; // the name from "MDL", "" when unknown
    bool p2_model = false; // a BCD996P2 or BCD325P2 with current firmware
    bool model_accepted = true; // "CSY" carries its trailing ",0"

    // What the model takes, for the table of record fields: the one place a model's forms are
    // told.
    core::ScannerModelForm form() const;
    // Models without P25 take no "Analog and Digital" end code.
    bool has_p25() const { return form().p25; }
    // The BC346XT and BCT15X code the alert pattern 1..3, 0 being off.
    bool numbered_alert_patterns() const { return form().numbered_patterns; }
    // The P2 models know only the alert colours "OFF" and "RED".
    bool two_alert_colours() const { return form().two_colours; }
};

// Why the model takes no system of the type (a type text, "Mototrbo"): the P25 types need a
// model with P25, the DMR and NXDN types a P2 model. "" when it takes it.
QString system_type_refusal(const QString &type_text, const UploadTarget &target);

// The notes of the values a conversion sends otherwise than the record holds them (a value the
// model or the system type has no such form for), one line each; see core::scanner_value.
using SentNotes = QStringList;

// The protocol code of a system type text ("Motorola" -> "MOT"); "" for a text without one.
QString protocol_type_code(const QString &type_text);

// A frequency in MHz as the scanner's eight digits: 851.0125 -> "08510125"; "" for a text that is
// no frequency the scanner takes (empty, not a number, outside 25..1300 MHz).
QString frequency_digits(const QString &mhz);
// Why frequency_digits gives "" for the text, for the upload's report; `what` names the field.
using core::frequency_refusal;
// A key field: "None" and "" become ".", the key's number is kept.
QString key_field(const QString &field);
// A range of the data tree (halved) as the scanner's whole number: doubled and cut, 1 to 250 (half
// a mile to 125 miles); a range outside that, or no number, "" (the slot keeps its own) and named
// in `notes`; no range "" unnamed.
QString range_field(const QString &field, SentNotes *notes = nullptr);
// Positions as the scanner takes them, ddmmsscc and dddmmsscc followed by the hemisphere letter,
// from the record's text: the record form of the degrees, minutes, seconds and hundredths packed
// into digits ("4512345N", "40123450N": the last two digits the hundredths), or the display form
// with the hundredths after a point ("401234.50N"). An empty field is the zero position; a text
// that is no position, or one past 90 (180) degrees or with 60 minutes or seconds, gives "" (the
// slot keeps its own) and is named in `notes`.
QString latitude_field(const QString &field, SentNotes *notes = nullptr);
QString longitude_field(const QString &field, SentNotes *notes = nullptr);
// An alert pattern as the model takes it: "On" 0, "Slow" 1, "Fast" 2; on the models that number
// them from off, 0 to 3 ("Off" 0). A code the record keeps goes as it stands where the model
// takes it; anything else goes out as the model's "On".
QString alert_pattern(const QString &word, const UploadTarget &target);

// Each conversion below turns the words of the editors into the scanner's codes by the table of
// record fields, for the connected model and (where given) the system's type text; a value the
// model or type cannot take as it stands is noted in `notes`, when given.

// `convertie`: the 17 fields that follow "CIN," + slot index + ","; "" when the frequency is none
// the scanner takes.
QString channel_upload_fields(
    const QString &channel_line, const UploadTarget &target, SentNotes *notes = nullptr);
// `convertiet`: the 12 fields (13 on P2 models) that follow "TIN," + slot index + ","; "" when
// the talkgroup has no ID.
QString talkgroup_upload_fields(const QString &talkgroup_line, const UploadTarget &target,
    const QString &system_type = {}, SentNotes *notes = nullptr);

// The fields that follow the index in "SIN": fields 2..22 of the system record.
QString system_fields(
    const QString &system_line, const UploadTarget &target = {}, SentNotes *notes = nullptr);
// The fields that follow the index in "TRN": fields 2..26 of the trunk record.
QString trunk_fields(const QString &trunk_line, const UploadTarget &target,
    const QString &system_type = {}, SentNotes *notes = nullptr);
// The fields that follow the index in "SIF": fields 2..20 of the site record.
QString site_fields(const QString &site_line, const UploadTarget &target = {},
    const QString &system_type = {}, SentNotes *notes = nullptr);
// The fields that follow the slot index in "TFQ"; `system_type` is the system's type text. ""
// when the frequency is none the scanner takes.
QString site_frequency_fields(const QString &frequency_line, const QString &system_type,
    const UploadTarget &target, SentNotes *notes = nullptr);
// The 24 fields that follow the index in "MCP", or the reason the plan cannot go out.
struct BandPlanFields
{
    QString fields;
    QString refused; // "" when the plan can be sent
};
BandPlanFields band_plan_fields(const QString &band_plan_line);
// The 32 fields that follow the index in "ABP": the P25 pairs of base frequency and spacing the
// band-plan record keeps, hexadecimal (the base in 5 Hz, 4C4B40 to F7F4900; the spacing in 125 Hz,
// 1 to 400; 0 for a pair without data), each sent in the scanner's form: upper case, without
// leading zeros. A plan of more values, with a value the scanner cannot take, or with a pair that
// has one half only is refused whole, naming the pair and its value.
BandPlanFields p25_plan_fields(const QStringList &p25_plan);
// The step code of a band-plan step in kHz ("25.0" -> "2500", "6.25" -> "625"); "" for a step
// the scanner has no code for ("2.5"). An empty step is the 25 kHz default. A plan with a limit,
// step or offset the scanner cannot take is refused whole; an offset goes out as it stands, from
// -1023 to 1023.
QString band_plan_step_code(const QString &step);
// The band plans of a Motorola or EDACS site, by the site's band-plan word in any case: a custom
// plan ("Custom", and "M82C", which the scanner takes as a custom plan) goes out as CUSTOM with
// its rows; the VHF/UHF plans ("MV2", "MU2") no documented command sends.
bool is_custom_band_plan(const QString &plan);
bool is_unsent_band_plan(const QString &plan);
// The fields that follow the index in "GIN".
QString group_fields(
    const QString &group_line, const UploadTarget &target = {}, SentNotes *notes = nullptr);
// The field that follows the index in "QGL": the ten group quick-key states.
QString quick_group_fields(const QString &quick_group_line);
// The whole "QSL" command: ten fields of ten system quick-key states.
QString system_keys_command(const QString &quick_key_flags);

} // namespace scanner
