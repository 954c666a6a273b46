// The table of record fields itself: for each field of each record, its words, its rule, the
// scanner's forms on each model and system type, and its place in the line the upload sends. The
// functions that read it are in record_fields.cpp.
#include "core/record_fields.h"

#include "core/frequency.h"
#include "core/record_forms.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace core {

namespace {

// ---- the scanner's forms of their own -------------------------------------------------------

bool is_digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool digits_only(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), is_digit);
}

// The custom fleet map: one size code 0 to E for each of the eight blocks.
bool is_fleet_blocks(QStringView text)
{
    return text.size() == 8 && std::all_of(text.begin(), text.end(), [](QChar c) {
        return is_digit(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('E'));
    });
}

bool scanner_fleet_blocks(QStringView text, const ScannerModelForm &)
{
    return is_fleet_blocks(text);
}

bool scanner_trunk_nac(QStringView text, const ScannerModelForm &)
{
    return text == QLatin1String("SRCH") || is_scanner_hexadecimal(text, 3, 0, 0xFFF);
}

// A channel's NAC field: "SRCH" or a P25 NAC 0 to FFF; on the P2 models also a DMR colour code
// (1000 to 100F). An NXDN RAN or IDAS area the documents do not give for these models: none is
// taken.
bool scanner_channel_nac(QStringView text, const ScannerModelForm &model)
{
    if (text == QLatin1String("SRCH") || is_scanner_hexadecimal(text, 3, 0, 0xFFF))
        return true;
    return model.p2 && text.size() == 4 && is_scanner_hexadecimal(text, 4, 0x1000, 0x100F);
}

// A CTCSS or DCS code: 0 none, 64 to 113 CTCSS, 127 search, 128 up to 231 DCS (239 on the P2
// models).
bool scanner_tone_code(QStringView text, const ScannerModelForm &model)
{
    return is_scanner_whole_number(text, 0, 0) || is_scanner_whole_number(text, 64, 113)
        || is_scanner_whole_number(text, 127, model.p2 ? 239 : 231);
}

// One to eight digits of 100 Hz from 25 to 1300 MHz (the upload writes eight).
bool scanner_frequency(QStringView text, const ScannerModelForm &)
{
    if (text.size() > 8 || !digits_only(text))
        return false;
    const qint64 units = text.toLongLong();
    return units >= lowest_scanner_frequency && units <= highest_scanner_frequency;
}

// "ddmmsscc" and N or S, "dddmmsscc" and E or W: the records' form at the field's full width.
bool scanner_latitude(QStringView text, const ScannerModelForm &)
{
    return text.size() == 9 && !text.contains(QLatin1Char('.')) && is_record_latitude(text);
}

bool scanner_longitude(QStringView text, const ScannerModelForm &)
{
    return text.size() == 10 && !text.contains(QLatin1Char('.')) && is_record_longitude(text);
}

// One to sixteen hexadecimal digits (in upper case, as the documents write them), ":" and "-".
// The documents' appendix of each type's ID forms is not available; beside those the program sends
// the I-call of a unit as "i" and its number ("i00000"), as it always has.
bool scanner_talkgroup_id(QStringView text, const ScannerModelForm &)
{
    if (text.size() > 1 && text.front() == QLatin1Char('i'))
        return digits_only(text.sliced(1)) && text.size() <= 16;
    return !text.isEmpty() && text.size() <= 16
        && std::all_of(text.begin(), text.end(), [](QChar c) {
               return is_digit(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
                   || c == QLatin1Char(':') || c == QLatin1Char('-');
           });
}

// The colour code of a P2 model's Mototrbo or DMR site frequency: search or 0 to 15. The
// documents give no NXDN RAN or IDAS area for these models, nor the field for other types.
bool scanner_site_frequency_code(QStringView text, const ScannerModelForm &)
{
    return text == QLatin1String("SRCH") || is_scanner_whole_number(text, 0, 15);
}

// A band-plan row's lower or upper frequency: eight digits of 100 Hz, all zero in an unused row.
bool scanner_band_plan_limit(QStringView text, const ScannerModelForm &)
{
    return text.size() == 8 && digits_only(text);
}

// ---- the words ----------------------------------------------------------------------------

constexpr FieldWord no_key_words[] = {
    {"None", ".", false, true}, {"NONE", ".", false, false}, {".", ".", true, false}};
constexpr FieldWord true_false_words[] = {{"True", "1"}, {"False", "0"}};
constexpr FieldWord off_on_words[] = {{"Off", "0", true}, {"On", "1", true}};
constexpr FieldWord priority_words[] = {
    {"Off", "0", true}, {"On", "1", true}, {"Pri", "1", false, false}, {"PRI", "1", false, false}};
constexpr FieldWord delay_words[] = {{"-10", "-10", true}, {"-5", "-5", true}, {"-2", "-2", true},
    {"0", "0", true}, {"1", "1", true}, {"2", "2", true}, {"5", "5", true}, {"10", "10", true},
    {"30", "30", true}};
constexpr FieldWord end_code_words[] = {
    {"Ignore", "0"}, {"Analog", "1"}, {"Analog and Digital", "2"}};
constexpr FieldWord alert_tone_words[] = {{"Off", "0", true}};
constexpr FieldWord alert_level_words[] = {{"Auto", "0", true}, {"AUTO", "0", false, false}};
constexpr FieldWord fleet_map_words[] = {{"E1P1", "0", true}, {"E1P2", "1", true},
    {"E1P3", "2", true}, {"E1P4", "3", true}, {"E1P5", "4", true}, {"E1P6", "5", true},
    {"E1P7", "6", true}, {"E1P8", "7", true}, {"E1P9", "8", true}, {"E1P10", "9", true},
    {"E1P11", "10", true}, {"E1P12", "11", true}, {"E1P13", "12", true}, {"E1P14", "13", true},
    {"E1P15", "14", true}, {"E1P16", "15", true}, {"Custom", "16"}};
constexpr FieldWord colour_words[] = {{"Off", "OFF", true}, {"Blue", "BLUE"}, {"Red", "RED"},
    {"Magenta", "MAGENTA"}, {"Green", "GREEN"}, {"Cyan", "CYAN"}, {"Yellow", "YELLOW"},
    {"White", "WHITE"}};
constexpr FieldWord two_colour_words[] = {{"Off", "OFF", true}, {"Red", "RED"}};
// The patterns of the models that have no "off" pattern, and of those that number theirs from
// off. A record keeps the words, which mean the same on every model.
constexpr FieldWord pattern_words[] = {
    {"On", "0", true}, {"Slow", "1", true}, {"Fast", "2", true}, {"Off", {}, false, false}};
constexpr FieldWord numbered_pattern_words[] = {
    {"Off", "0", true}, {"On", "1", true}, {"Slow", "2", true}, {"Fast", "3", true}};
constexpr FieldWord site_mode_words[] = {
    {"AUTO", "AUTO", true}, {"FM", "FM", true}, {"NFM", "NFM", true}};
constexpr FieldWord channel_mode_words[] = {
    {"Auto", "AUTO"}, {"FM", "FM"}, {"NFM", "NFM"}, {"AM", "AM"}, {"WFM", "WFM"}, {"FMB", "FMB"}};
// The PL/DPL rule writes the kind of its tone into an empty Mode; the tone is an FM one.
constexpr FieldWord channel_mode_aliases[] = {{"CTCSS", "FM"}, {"DCS", "FM"}};
constexpr FieldWord band_plan_words[] = {{"800/900 Standard", "STD", true},
    {"800 Splinter", "SPL", true}, {"Custom", "CUSTOM", true}, {"STD", "STD", false, false},
    {"SPL", "SPL", false, false}, {"CUSTOM", "CUSTOM", false, false},
    // Band plans of other Motorola sites a read may meet: the write has no code for them.
    {"M82C", {}, false, false}, {"MV2", {}, false, false}, {"MU2", {}, false, false},
    {"MP25", {}, false, false}};
constexpr FieldWord edacs_site_words[] = {{"Wide(standard)", "WIDE", true},
    {"Narrow", "NARROW", true}, {"WIDE", "WIDE", false, false}, {"NARROW", "NARROW", false, false}};
// The systems the program makes itself hold a placeholder ("r") there.
constexpr FieldWord record_output_words[] = {
    {"Off", "0"}, {"Marked", "1"}, {"All On", "2"}, {"r", {}, false, false}};
constexpr FieldWord audio_words[] = {
    {"All", "0", true}, {"Analog", "1", true}, {"Digital", "2", true}};
constexpr FieldWord time_slot_words[] = {
    {"Any", "ANY"}, {"ANY", "ANY", true, false}, {"1", "1", true}, {"2", "2", true}};
constexpr FieldWord none_tag_words[] = {{"NONE", "NONE", true, false}};
constexpr FieldWord system_type_words[] = {{"Conventional", "CNV", true}, {"Motorola", "MOT", true},
    {"Edacs Narrow/Wide", "EDC", true}, {"Edacs Scat", "EDS", true}, {"LTR", "LTR", true},
    {"P25 Standard", "P25S", true}, {"P25 One Freq Trunk", "P25F", true},
    {"Mototrbo", "TRBO", true}, {"DMR One Freq Trunk", "DMR", true}, {"NXDN", "NXDN", true},
    {"NXDN One Freq Trunk", "NOFT", true}, {"DMR", "DMR", false, false}};

// The steps of a band-plan row in kHz, as the step lists offer them, and the scanner's codes of
// them (hundredths of a kHz).
constexpr FieldWord band_plan_step_words[] = {{"5.0", "500", true}, {"6.25", "625", true},
    {"10.0", "1000", true}, {"12.5", "1250", true}, {"15.0", "1500", true}, {"18.75", "1875", true},
    {"20.0", "2000", true}, {"25.0", "2500", true}, {"30.0", "3000", true}, {"31.25", "3125", true},
    {"35.0", "3500", true}, {"37.50", "3750", true}, {"40.0", "4000", true},
    {"43.75", "4375", true}, {"45.0", "4500", true}, {"50.0", "5000", true}, {"55.0", "5500", true},
    {"56.25", "5625", true}, {"60.0", "6000", true}, {"62.50", "6250", true},
    {"65.0", "6500", true}, {"68.75", "6875", true}, {"70.0", "7000", true}, {"75.0", "7500", true},
    {"80.0", "8000", true}, {"81.25", "8125", true}, {"85.0", "8500", true},
    {"87.50", "8750", true}, {"90.0", "9000", true}, {"93.75", "9375", true},
    {"95.0", "9500", true}, {"100.0", "10000", true}};

// ---- the system types ---------------------------------------------------------------------

constexpr std::string_view motorola[] = {"MOT"};
constexpr std::string_view motorola_p25[] = {"MOT", "P25S", "P25F"};
constexpr std::string_view edacs[] = {"EDC", "EDS"};
constexpr std::string_view edacs_wide[] = {"EDC"};
constexpr std::string_view edacs_scat[] = {"EDS"};
constexpr std::string_view motorola_edacs[] = {"MOT", "EDC", "EDS"};
constexpr std::string_view ltr[] = {"LTR"};
constexpr std::string_view dmr[] = {"TRBO", "DMR"};
constexpr std::string_view time_slot_types[] = {"P25S", "TRBO", "DMR"};

// ---- the records' rules -------------------------------------------------------------------

constexpr FieldRule text_rule {};
constexpr FieldRule name_rule {FieldKind::Name};
constexpr FieldRule number_tag_rule {FieldKind::Number, 0, 999, 1, none_tag_words};
constexpr FieldRule whole_number_tag_rule {FieldKind::Whole, 0, 999, 1, none_tag_words};
constexpr FieldRule flag_rule {FieldKind::Choice, 0, 1, 1, {}, true};
constexpr FieldRule true_false_rule {FieldKind::Choice, 0, 1, 1, true_false_words, true};
constexpr FieldRule off_on_rule {FieldKind::Choice, 0, 1, 1, off_on_words, true};
constexpr FieldRule priority_rule {FieldKind::Choice, 0, 1, 1, priority_words, true};
constexpr FieldRule hold_time_rule {FieldKind::Whole, 0, 255};
constexpr FieldRule p25_wait_rule {FieldKind::Whole, 0, 1000, 100};
constexpr FieldRule delay_rule {FieldKind::Choice, 0, 0, 1, delay_words};
constexpr FieldRule alert_tone_rule {FieldKind::Choice, 0, 9, 1, alert_tone_words, true};
constexpr FieldRule alert_level_rule {FieldKind::Choice, 0, 15, 1, alert_level_words, true};
constexpr FieldRule colour_rule {FieldKind::Choice, 0, 0, 1, colour_words, false, true};
constexpr FieldRule pattern_rule {FieldKind::Choice, 0, 3, 1, pattern_words, true};
constexpr FieldRule volume_offset_rule {FieldKind::Whole, -3, 3};
constexpr FieldRule audio_rule {FieldKind::Choice, 0, 2, 1, audio_words, true};
// An LCN as typing keeps it: a number held to its limits, a fraction too.
constexpr FieldRule lcn_rule {FieldKind::Number, 0, 4094};
constexpr FieldRule fleet_blocks_rule {.kind = FieldKind::Form,
    .takes = [](QStringView t) { return is_fleet_blocks(t); },
    .takes_said = "eight size codes 0 to E"};
constexpr FieldRule channel_mode_rule {.kind = FieldKind::Choice,
    .words = channel_mode_words,
    .case_blind = true,
    .aliases = channel_mode_aliases};
// The fields of a form of their own (core/record_forms.h).
constexpr FieldRule frequency_rule {.kind = FieldKind::Form,
    .takes = is_record_frequency,
    .takes_said = "a frequency of 25 MHz or more, as 145.5000",
    .fits = record_frequency};
constexpr FieldRule tone_rule {.kind = FieldKind::Form,
    .takes = is_record_tone,
    .takes_said = "Search, a CTCSS tone (67.0), a DCS code (023), 0 to 15, 232 to 239, CC 0 to "
                  "CC 15, RAN 0 to RAN 63 or IDAS 0 to IDAS 1",
    .fits = record_tone};
constexpr FieldRule channel_nac_rule {.kind = FieldKind::Form,
    .takes = is_record_channel_nac,
    .takes_said = "Search, SRCH, a hexadecimal NAC 0 to 1000 or a digital code (CC 5)",
    .fits = record_channel_nac};
constexpr FieldRule trunk_nac_rule {.kind = FieldKind::Form,
    .takes = is_record_trunk_nac,
    .takes_said = "SRCH or a NAC 0 to FFF",
    .fits = record_trunk_nac};
constexpr FieldRule latitude_rule {.kind = FieldKind::Form,
    .takes = is_record_latitude,
    .takes_said = "DDMMSSss or DDMMSS.ss and N or S, at most 90 degrees, minutes and seconds "
                  "below 60",
    .fits = record_latitude};
constexpr FieldRule longitude_rule {.kind = FieldKind::Form,
    .takes = is_record_longitude,
    .takes_said = "DDDMMSSss or DDDMMSS.ss and E or W, at most 180 degrees, minutes and "
                  "seconds below 60",
    .fits = record_longitude};
constexpr FieldRule range_rule {.kind = FieldKind::Form,
    .takes = is_record_range,
    .takes_said = "0 to 125 miles in steps of 0.5",
    .fits = record_range};
constexpr FieldRule colour_code_rule {.kind = FieldKind::Form,
    .takes = is_record_colour_code,
    .takes_said = "Search, Srch, 0 to 15, RAN=0 to RAN=107, Area=0 or Area=1",
    .fits = record_colour_code};
constexpr FieldRule talkgroup_id_rule {.kind = FieldKind::Form,
    .takes = is_record_talkgroup_id,
    .takes_said = "digits, \"-\", \"*\" and \"i\"",
    .fits = record_talkgroup_id};

constexpr FieldRule band_plan_limit_rule {.kind = FieldKind::Form,
    .takes = is_record_band_plan_limit,
    .takes_said = "a frequency of 25 MHz or more, as 851.0125, or 0 in an unused row",
    .fits = record_band_plan_limit};
constexpr FieldRule band_plan_step_rule {.kind = FieldKind::Form,
    .takes = is_record_band_plan_step,
    .takes_said = "a step of the list, 5.0 to 100.0 kHz",
    .fits = record_band_plan_step};
constexpr FieldRule band_plan_offset_rule {.kind = FieldKind::Form,
    .takes = is_record_band_plan_offset,
    .takes_said = "a channel -1023 to 1023",
    .fits = record_band_plan_offset};

constexpr FieldRule key_rule(int largest)
{
    return {FieldKind::Choice, 0, largest, 1, no_key_words, true};
}

// ---- the scanner's forms ------------------------------------------------------------------

constexpr ScannerForm numbers(int least, int largest, std::string_view blank = {},
    ModelSet models = ModelSet::All, std::span<const std::string_view> types = {}, int step = 1)
{
    return {models, types, {}, true, least, largest, step, nullptr, nullptr, blank};
}

constexpr ScannerForm own(bool (*takes)(QStringView, const ScannerModelForm &), const char *said,
    ModelSet models = ModelSet::All, std::span<const std::string_view> types = {},
    bool required = false)
{
    return {models, types, {}, false, 0, 0, 1, takes, said, {}, required};
}

constexpr ScannerForm words_of(std::span<const FieldWord> words, std::string_view blank = {},
    ModelSet models = ModelSet::All, std::span<const std::string_view> types = {})
{
    return {models, types, words, false, 0, 0, 1, nullptr, nullptr, blank};
}

constexpr ScannerForm any_flag[] = {numbers(0, 1)};
constexpr ScannerForm flag_or_off[] = {numbers(0, 1, "0")};
constexpr ScannerForm system_key[] = {numbers(0, 99, ".")};
constexpr ScannerForm group_key[] = {numbers(0, 9, ".")};
constexpr ScannerForm hold_time[] = {numbers(0, 255)};
constexpr ScannerForm delay_time[] = {words_of({})};
constexpr ScannerForm number_tag[] = {numbers(0, 999)};
constexpr ScannerForm entry_number_tag[] = {numbers(0, 999, "NONE")};
constexpr ScannerForm p25_flag[] = {numbers(0, 1, {}, ModelSet::P25)};
constexpr ScannerForm p25_wait[] = {numbers(0, 1000, {}, ModelSet::P25, {}, 100)};
constexpr ScannerForm motorola_flag[] = {numbers(0, 1, {}, ModelSet::All, motorola)};
constexpr ScannerForm motorola_p25_flag[] = {numbers(0, 1, {}, ModelSet::All, motorola_p25)};
constexpr ScannerForm edacs_flag[] = {numbers(0, 1, {}, ModelSet::All, edacs)};
constexpr ScannerForm end_code[] = {
    numbers(0, 2, {}, ModelSet::P25, motorola), numbers(0, 1, {}, ModelSet::All, motorola)};
constexpr ScannerForm alert_tone[] = {numbers(0, 9)};
constexpr ScannerForm entry_alert_tone[] = {numbers(0, 9, "0")};
constexpr ScannerForm alert_level[] = {numbers(0, 15)};
constexpr ScannerForm entry_alert_level[] = {numbers(0, 15, "0")};
constexpr ScannerForm fleet_map[] = {numbers(0, 16, {}, ModelSet::All, motorola)};
constexpr ScannerForm custom_fleet_map[] = {
    own(scanner_fleet_blocks, "eight size codes 0 to E", ModelSet::All, motorola)};
constexpr ScannerForm trunk_colour[] = {words_of(two_colour_words, {}, ModelSet::TwoColours),
    words_of(colour_words, {}, ModelSet::Colours)};
constexpr ScannerForm entry_colour[] = {words_of(two_colour_words, "OFF", ModelSet::TwoColours),
    words_of(colour_words, "OFF", ModelSet::Colours)};
constexpr ScannerForm trunk_pattern[] = {
    {ModelSet::Numbered, {}, numbered_pattern_words, true, 0, 3},
    {ModelSet::Unnumbered, {}, pattern_words, true, 0, 2}};
constexpr ScannerForm entry_pattern[] = {
    {ModelSet::Numbered, {}, numbered_pattern_words, true, 0, 3, 1, nullptr, nullptr, "1"},
    {ModelSet::Unnumbered, {}, pattern_words, true, 0, 2, 1, nullptr, nullptr, "0"}};
constexpr ScannerForm trunk_nac[] = {
    own(scanner_trunk_nac, "SRCH or a hexadecimal NAC 0 to FFF", ModelSet::P25)};
constexpr ScannerForm site_mode[] = {words_of({})};
constexpr ScannerForm channel_mode[] = {words_of({}, "AUTO")};
constexpr ScannerForm latitude[] = {own(scanner_latitude, "8 digits and N or S")};
constexpr ScannerForm longitude[] = {own(scanner_longitude, "9 digits and E or W")};
constexpr ScannerForm range[] = {
    {ModelSet::All, {}, {}, true, 1, 250, 1, nullptr, "1 to 250, doubled"}};
constexpr ScannerForm band_plan[] = {words_of(band_plan_words, {}, ModelSet::All, motorola_edacs)};
constexpr ScannerForm edacs_site[] = {words_of(edacs_site_words, {}, ModelSet::All, edacs_wide)};
constexpr ScannerForm frequency[] = {own(
    scanner_frequency, "up to eight digits of 100 Hz, 25 to 1300 MHz", ModelSet::All, {}, true)};
constexpr ScannerForm lcn[] = {numbers(0, 30, {}, ModelSet::All, edacs_wide),
    numbers(0, 20, {}, ModelSet::All, ltr), numbers(0, 4094, {}, ModelSet::All, dmr)};
constexpr ScannerForm scat_number_tag[] = {numbers(0, 999, {}, ModelSet::All, edacs_scat)};
constexpr ScannerForm scat_volume_offset[] = {numbers(-3, 3, {}, ModelSet::All, edacs_scat)};
constexpr ScannerForm site_frequency_code[] = {
    own(scanner_site_frequency_code, "SRCH or 0 to 15", ModelSet::P2, dmr)};
constexpr ScannerForm tone_code[] = {
    own(scanner_tone_code, "0, 64 to 113, 127 or 128 to 239", ModelSet::P2),
    own(scanner_tone_code, "0, 64 to 113, 127 or 128 to 231")};
constexpr ScannerForm entry_audio[] = {numbers(0, 2, "0", ModelSet::P25)};
constexpr ScannerForm channel_nac[] = {
    own(scanner_channel_nac, "SRCH, a hexadecimal NAC 0 to FFF or a colour code 1000 to 100F",
        ModelSet::P2),
    own(scanner_channel_nac, "SRCH or a hexadecimal NAC 0 to FFF", ModelSet::P25)};
constexpr ScannerForm entry_volume_offset[] = {numbers(-3, 3, "0")};
constexpr ScannerForm talkgroup_id[] = {own(scanner_talkgroup_id,
    "1 to 16 hexadecimal digits, \":\" and \"-\", or \"i\" and a unit", ModelSet::All, {}, true)};
constexpr ScannerForm time_slot[] = {
    words_of(time_slot_words, "ANY", ModelSet::P2, time_slot_types)};

constexpr ScannerForm band_plan_limit[] = {
    own(scanner_band_plan_limit, "8 digits of 100 Hz, or all zero", ModelSet::All, motorola_edacs)};
constexpr ScannerForm band_plan_step[] = {
    words_of(band_plan_step_words, {}, ModelSet::All, motorola_edacs)};
constexpr ScannerForm band_plan_offset[] = {
    numbers(-1023, 1023, {}, ModelSet::All, motorola_edacs)};

// ---- the table ----------------------------------------------------------------------------

using K = RecordKind;
constexpr Conversion own_conversion = Conversion::Own;

// A field of a row of the band-plan record ("MCP"): from field 2, each row's lower and upper
// frequency, step and offset, sent at the same places after the site's index.
constexpr RecordField band_plan_row_field(int field, const char *what)
{
    const int column = (field - 2) % 4;
    const bool limit = column < 2;
    return {.record = RecordKind::BandPlan,
        .field = field,
        .what = what,
        .rule = limit     ? band_plan_limit_rule
            : column == 2 ? band_plan_step_rule
                          : band_plan_offset_rule,
        .command = "MCP",
        .sent = field,
        .forms = limit    ? std::span<const ScannerForm>(band_plan_limit)
            : column == 2 ? std::span<const ScannerForm>(band_plan_step)
                          : std::span<const ScannerForm>(band_plan_offset),
        .conversion = Conversion::Own};
}

// Field 2 of every record that names something is its name. A record of a site, a group or the
// trunk settings is written as "<command>,<index>," and its fields from 2 on; the grids' records
// are sent in the scanner's order, each field to its place.
// A row of named fields, wrapped where the line is full.
// clang-format off
const RecordField table[] = {
    // The system record ("SIN").
    {.record = K::System, .field = 1, .what = "system type",
        .rule = {FieldKind::Choice, 0, 0, 1, system_type_words}, .list = "System Type XT"},
    {.record = K::System, .field = 2, .what = "system name", .rule = name_rule, .command = "SIN",
        .sent = 2},
    {.record = K::System, .field = 3, .what = "quick key", .rule = key_rule(99), .command = "SIN",
        .sent = 3, .forms = system_key},
    {.record = K::System, .field = 4, .what = "hold time", .rule = hold_time_rule, .command = "SIN",
        .sent = 4, .forms = hold_time},
    {.record = K::System, .field = 5, .what = "lockout", .rule = flag_rule, .command = "SIN",
        .sent = 5, .forms = any_flag},
    {.record = K::System, .field = 6, .what = "delay time", .rule = delay_rule, .command = "SIN",
        .sent = 6, .forms = delay_time, .list = "Delay time"},
    // Protect and record output go out as the editors write them, to fields the scanner keeps
    // to itself.
    {.record = K::System, .field = 7, .what = "protect", .rule = text_rule, .command = "SIN",
        .sent = 7, .conversion = Conversion::Own},
    {.record = K::System, .field = 12, .what = "start-up key", .rule = key_rule(9),
        .command = "SIN", .sent = 12, .forms = group_key},
    {.record = K::System, .field = 13, .what = "record output",
        .rule = {FieldKind::Choice, 0, 2, 1, record_output_words, true}, .command = "SIN",
        .sent = 13, .conversion = Conversion::Own, .list = "record"},
    {.record = K::System, .field = 19, .what = "number tag", .rule = whole_number_tag_rule,
        .command = "SIN", .sent = 19, .forms = number_tag},
    {.record = K::System, .field = 20, .what = "analog AGC", .rule = flag_rule, .command = "SIN",
        .sent = 20, .forms = p25_flag},
    {.record = K::System, .field = 21, .what = "digital AGC", .rule = flag_rule, .command = "SIN",
        .sent = 21, .forms = p25_flag},
    {.record = K::System, .field = 22, .what = "P25 wait time", .rule = p25_wait_rule,
        .command = "SIN", .sent = 22, .forms = p25_wait, .list = "p25wait"},

    // The trunk settings ("TRN").
    {.record = K::Trunk, .field = 2, .what = "ID mode", .rule = true_false_rule, .command = "TRN",
        .sent = 2, .forms = any_flag},
    {.record = K::Trunk, .field = 3, .what = "status bit", .rule = true_false_rule,
        .command = "TRN", .sent = 3, .forms = motorola_flag},
    {.record = K::Trunk, .field = 4, .what = "end code",
        .rule = {FieldKind::Choice, 0, 2, 1, end_code_words, true}, .command = "TRN", .sent = 4,
        .forms = end_code, .list = "mot_end1"},
    {.record = K::Trunk, .field = 5, .what = "EDACS ID format", .rule = true_false_rule,
        .command = "TRN", .sent = 5, .forms = edacs_flag},
    {.record = K::Trunk, .field = 8, .what = "alert tone", .rule = alert_tone_rule,
        .command = "TRN", .sent = 8, .forms = alert_tone, .list = "Alert Tone",
        .list_numbers = true},
    {.record = K::Trunk, .field = 9, .what = "alert level", .rule = alert_level_rule,
        .command = "TRN", .sent = 9, .forms = alert_level, .list = "Alert Level",
        .list_numbers = true},
    {.record = K::Trunk, .field = 10, .what = "fleet map",
        .rule = {FieldKind::Choice, 0, 16, 1, fleet_map_words, true}, .command = "TRN", .sent = 10,
        .forms = fleet_map, .list = "Fleetmap"},
    {.record = K::Trunk, .field = 11, .what = "custom fleet map", .rule = fleet_blocks_rule,
        .command = "TRN", .sent = 11, .forms = custom_fleet_map},
    {.record = K::Trunk, .field = 22, .what = "P25 ID format", .rule = true_false_rule,
        .command = "TRN", .sent = 22, .forms = motorola_p25_flag},
    {.record = K::Trunk, .field = 23, .what = "alert colour", .rule = colour_rule, .command = "TRN",
        .sent = 23, .forms = trunk_colour, .list = "Color"},
    {.record = K::Trunk, .field = 24, .what = "alert pattern", .rule = pattern_rule,
        .command = "TRN", .sent = 24, .forms = trunk_pattern, .list = "Pattern"},
    {.record = K::Trunk, .field = 25, .what = "P25 NAC", .rule = trunk_nac_rule, .command = "TRN",
        .sent = 25, .forms = trunk_nac, .conversion = Conversion::Own},
    {.record = K::Trunk, .field = 26, .what = "priority ID scan", .rule = true_false_rule,
        .command = "TRN", .sent = 26, .forms = any_flag},

    // The site record ("SIF").
    {.record = K::Site, .field = 2, .what = "site name", .rule = name_rule, .command = "SIF",
        .sent = 2},
    {.record = K::Site, .field = 3, .what = "quick key", .rule = key_rule(99), .command = "SIF",
        .sent = 3, .forms = system_key},
    {.record = K::Site, .field = 4, .what = "hold time", .rule = hold_time_rule, .command = "SIF",
        .sent = 4, .forms = hold_time},
    {.record = K::Site, .field = 5, .what = "lockout", .rule = flag_rule, .command = "SIF",
        .sent = 5, .forms = any_flag},
    {.record = K::Site, .field = 6, .what = "modulation",
        .rule = {FieldKind::Choice, 0, 0, 1, site_mode_words}, .command = "SIF", .sent = 6,
        .forms = site_mode, .list = "modext"},
    {.record = K::Site, .field = 7, .what = "attenuator", .rule = flag_rule, .command = "SIF",
        .sent = 7, .forms = any_flag},
    {.record = K::Site, .field = 8, .what = "control channel only", .rule = flag_rule,
        .command = "SIF", .sent = 8, .forms = any_flag},
    {.record = K::Site, .field = 11, .what = "start-up key", .rule = key_rule(9), .command = "SIF",
        .sent = 11, .forms = group_key},
    {.record = K::Site, .field = 12, .what = "latitude", .rule = latitude_rule, .command = "SIF",
        .sent = 12, .forms = latitude, .conversion = Conversion::Own},
    {.record = K::Site, .field = 13, .what = "longitude", .rule = longitude_rule, .command = "SIF",
        .sent = 13, .forms = longitude, .conversion = Conversion::Own},
    {.record = K::Site, .field = 14, .what = "range", .rule = range_rule, .command = "SIF",
        .sent = 14, .forms = range, .conversion = Conversion::Own},
    {.record = K::Site, .field = 15, .what = "GPS enable", .rule = flag_rule, .command = "SIF",
        .sent = 15, .forms = any_flag, .conversion = Conversion::Own},
    {.record = K::Site, .field = 17, .what = "band plan",
        .rule = {FieldKind::Choice, 0, 0, 1, band_plan_words}, .command = "SIF", .sent = 17,
        .forms = band_plan, .list = "sitetype_m"},
    {.record = K::Site, .field = 18, .what = "EDACS site type",
        .rule = {FieldKind::Choice, 0, 0, 1, edacs_site_words}, .command = "SIF", .sent = 18,
        .forms = edacs_site, .list = "sitetype_e"},
    {.record = K::Site, .field = 19, .what = "P25 wait time", .rule = p25_wait_rule,
        .command = "SIF", .sent = 19, .forms = p25_wait},

    // The group record ("GIN").
    {.record = K::Group, .field = 2, .what = "group name", .rule = name_rule, .command = "GIN",
        .sent = 2},
    {.record = K::Group, .field = 3, .what = "quick key", .rule = key_rule(9), .command = "GIN",
        .sent = 3, .forms = group_key},
    {.record = K::Group, .field = 4, .what = "lockout", .rule = flag_rule, .command = "GIN",
        .sent = 4, .forms = any_flag},
    {.record = K::Group, .field = 5, .what = "latitude", .rule = latitude_rule, .command = "GIN",
        .sent = 5, .forms = latitude, .conversion = Conversion::Own},
    {.record = K::Group, .field = 6, .what = "longitude", .rule = longitude_rule, .command = "GIN",
        .sent = 6, .forms = longitude, .conversion = Conversion::Own},
    {.record = K::Group, .field = 7, .what = "range", .rule = range_rule, .command = "GIN",
        .sent = 7, .forms = range, .conversion = Conversion::Own},
    {.record = K::Group, .field = 8, .what = "GPS enable", .rule = flag_rule, .command = "GIN",
        .sent = 8, .forms = any_flag, .conversion = Conversion::Own},

    // The site frequencies ("TFQ"), as the site editor's grid shows them.
    {.record = K::SiteFrequency, .field = 2, .what = "Frequency", .rule = frequency_rule,
        .command = "TFQ", .sent = 2, .forms = frequency, .conversion = Conversion::Own},
    {.record = K::SiteFrequency, .field = 3, .what = "LCN", .rule = lcn_rule, .command = "TFQ",
        .sent = 3, .forms = lcn},
    {.record = K::SiteFrequency, .field = 4, .what = "LockOut", .rule = off_on_rule,
        .command = "TFQ", .sent = 4, .forms = flag_or_off, .list = "LockOut"},
    {.record = K::SiteFrequency, .field = 5, .what = "Record", .rule = off_on_rule},
    {.record = K::SiteFrequency, .field = 6, .what = "NumberTag", .rule = number_tag_rule,
        .command = "TFQ", .sent = 6, .forms = scat_number_tag},
    {.record = K::SiteFrequency, .field = 7, .what = "Volume Offset", .rule = volume_offset_rule,
        .command = "TFQ", .sent = 7, .forms = scat_volume_offset, .list = "Volume Offset"},
    {.record = K::SiteFrequency, .field = 8, .what = "ColorCode", .rule = colour_code_rule,
        .command = "TFQ", .sent = 9, .forms = site_frequency_code, .conversion = Conversion::Own},

    // The channels ("CIN"), as the group editor's grid shows them.
    {.record = K::Channel, .field = 1, .what = "Frequency", .rule = frequency_rule,
        .command = "CIN", .sent = 3, .forms = frequency, .conversion = Conversion::Own},
    {.record = K::Channel, .field = 2, .what = "Alpha Tag", .rule = name_rule, .command = "CIN",
        .sent = 2},
    {.record = K::Channel, .field = 3, .what = "LockOut", .rule = off_on_rule, .command = "CIN",
        .sent = 7, .forms = flag_or_off},
    {.record = K::Channel, .field = 4, .what = "PL/DPL", .rule = tone_rule, .command = "CIN",
        .sent = 5, .forms = tone_code, .conversion = Conversion::Own},
    {.record = K::Channel, .field = 5, .what = "Tone L/Out", .rule = off_on_rule, .command = "CIN",
        .sent = 6, .forms = flag_or_off},
    {.record = K::Channel, .field = 6, .what = "Attenuator", .rule = off_on_rule, .command = "CIN",
        .sent = 9, .forms = flag_or_off},
    {.record = K::Channel, .field = 7, .what = "Mode", .rule = channel_mode_rule, .command = "CIN",
        .sent = 4, .forms = channel_mode, .list = "Mode"},
    {.record = K::Channel, .field = 8, .what = "Priority", .rule = priority_rule, .command = "CIN",
        .sent = 8, .forms = flag_or_off},
    {.record = K::Channel, .field = 9, .what = "Alert Light", .rule = colour_rule, .command = "CIN",
        .sent = 16, .forms = entry_colour, .list = "Alert Light"},
    {.record = K::Channel, .field = 10, .what = "Alert Pattern", .rule = pattern_rule,
        .command = "CIN", .sent = 17, .forms = entry_pattern, .list = "Alert Pattern"},
    {.record = K::Channel, .field = 11, .what = "Alert Tone", .rule = alert_tone_rule,
        .command = "CIN", .sent = 10, .forms = entry_alert_tone},
    {.record = K::Channel, .field = 12, .what = "Alert Level", .rule = alert_level_rule,
        .command = "CIN", .sent = 11, .forms = entry_alert_level},
    // The audio type goes out beside the tone and the NAC, which may ask for digital audio.
    {.record = K::Channel, .field = 13, .what = "AudioType", .rule = audio_rule, .command = "CIN",
        .sent = 13, .forms = entry_audio, .list = "AudioType"},
    {.record = K::Channel, .field = 14, .what = "P25NAC", .rule = channel_nac_rule,
        .command = "CIN", .sent = 14, .forms = channel_nac, .conversion = Conversion::Own},
    {.record = K::Channel, .field = 15, .what = "NumberTag", .rule = number_tag_rule,
        .command = "CIN", .sent = 15, .forms = entry_number_tag},
    {.record = K::Channel, .field = 16, .what = "Volume Offset", .rule = volume_offset_rule,
        .command = "CIN", .sent = 18, .forms = entry_volume_offset},
    // Record goes out as the editors' 0 or 1, to a field the scanner keeps to itself.
    {.record = K::Channel, .field = 17, .what = "Record", .rule = off_on_rule, .command = "CIN",
        .sent = 12, .forms = flag_or_off},

    // The talkgroups ("TIN"), as the group editor's grid shows them.
    {.record = K::Talkgroup, .field = 1, .what = "Talkgroup", .rule = talkgroup_id_rule,
        .command = "TIN", .sent = 3, .forms = talkgroup_id, .conversion = Conversion::Own},
    {.record = K::Talkgroup, .field = 2, .what = "Alpha Tag", .rule = name_rule, .command = "TIN",
        .sent = 2},
    {.record = K::Talkgroup, .field = 3, .what = "LockOut", .rule = off_on_rule, .command = "TIN",
        .sent = 4, .forms = flag_or_off},
    {.record = K::Talkgroup, .field = 4, .what = "Priority", .rule = priority_rule,
        .command = "TIN", .sent = 5, .forms = flag_or_off, .list = "Priority"},
    {.record = K::Talkgroup, .field = 5, .what = "Alert Light", .rule = colour_rule,
        .command = "TIN", .sent = 11, .forms = entry_colour},
    {.record = K::Talkgroup, .field = 6, .what = "Alert Pattern", .rule = pattern_rule,
        .command = "TIN", .sent = 12, .forms = entry_pattern},
    {.record = K::Talkgroup, .field = 7, .what = "Alert Tone", .rule = alert_tone_rule,
        .command = "TIN", .sent = 6, .forms = entry_alert_tone},
    {.record = K::Talkgroup, .field = 8, .what = "Alert Level", .rule = alert_level_rule,
        .command = "TIN", .sent = 7, .forms = entry_alert_level},
    {.record = K::Talkgroup, .field = 9, .what = "AudioType", .rule = audio_rule, .command = "TIN",
        .sent = 9, .forms = entry_audio},
    {.record = K::Talkgroup, .field = 10, .what = "NumberTag", .rule = number_tag_rule,
        .command = "TIN", .sent = 10, .forms = entry_number_tag},
    {.record = K::Talkgroup, .field = 11, .what = "Volume Offset", .rule = volume_offset_rule,
        .command = "TIN", .sent = 13, .forms = entry_volume_offset},
    {.record = K::Talkgroup, .field = 12, .what = "Record", .rule = off_on_rule, .command = "TIN",
        .sent = 8, .forms = flag_or_off, .list = "Record"},
    {.record = K::Talkgroup, .field = 13, .what = "DMR Tslot",
        .rule = {FieldKind::Choice, 0, 0, 1, time_slot_words}, .command = "TIN", .sent = 14,
        .forms = time_slot, .list = "DMR Tslot"},

};
// clang-format on

} // namespace

std::span<const RecordField> record_fields()
{
    // The table, and after it the band-plan record ("MCP"): six rows of a Motorola or EDACS
    // site's custom plan, each named by its range.
    static const std::vector<RecordField> fields = [] {
        constexpr int band_plan_fields = 24;
        static const std::array<std::string, band_plan_fields> names = [] {
            const char *const columns[] = {"lower frequency", "upper frequency", "step", "offset"};
            std::array<std::string, band_plan_fields> out;
            for (int i = 0; i < band_plan_fields; ++i)
                out[size_t(i)] =
                    std::string(columns[i % 4]) + " of range " + std::to_string(i / 4 + 1);
            return out;
        }();
        std::vector<RecordField> out(std::begin(table), std::end(table));
        for (int i = 0; i < band_plan_fields; ++i)
            out.push_back(band_plan_row_field(2 + i, names[size_t(i)].c_str()));
        return out;
    }();
    return fields;
}

} // namespace core
