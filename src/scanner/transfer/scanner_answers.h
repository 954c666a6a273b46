// The scanner's answers to the read's queries turned into record lines of the data tree's formats,
// with the chain indexes each answer carries. Pure functions: an answer either gives its record
// line (with the record type's number of fields) and its indexes, or is refused (no value) when
// it is not an answer to the query or lacks a number the read goes on with.
#pragma once

#include "core/record_fields.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace scanner {

// What the read's conversions need to know of the connected scanner.
struct AnswerTraits
{
    // What the model takes, as the table of record fields knows each model (the P2 models with
    // current firmware keep the DMR codes; the BC346XT and BCT15X number their alert patterns
    // from off): the codes of the model's answers become the records' words by the table.
    core::ScannerModelForm model;
    bool p2_model() const { return model.p2; }
    const core::ScannerModelForm &form() const { return model; }
};
// The traits of the model the scanner names in its "MDL" answer; `p2_model` where a P2 model's
// firmware is current enough to count as one.
AnswerTraits answer_traits(const QString &model, bool p2_model);

// "SIN": the system line (23 fields) and the system's chains.
struct SystemAnswer
{
    QString line;
    QString type_code; // answer field 1 ("CNV", "MOT", ...)
    QString name;
    bool conventional = false;
    // The scanner keeps the system's settings, frequencies and IDs to itself: it answers them
    // blank, in this answer and in those of every record of the system.
    bool protected_system = false;
    int forward = -1; // the next system; -1 after the last
    int head = -1; // first group (conventional) or first site (trunked); -1 for none
    int tail = -1;
};
std::optional<SystemAnswer> read_system_answer(const QString &answer);

// "SIN" of a system whose type code is none the program takes ("X2", "EDN", or a code of a newer
// firmware): no record can say what it holds, so the read passes it over and names it, and goes
// on along the list. None for an answer that is no such system (see read_system_answer).
struct OtherTypeSystem
{
    QString type_code;
    QString name;
    int forward = -1; // the next system; -1 after the last
};
std::optional<OtherTypeSystem> read_other_type_system_answer(const QString &answer);

// "TRN": the trunk settings line (27 fields) and the trunked system's group chain.
struct TrunkAnswer
{
    QString line;
    int group_head = -1;
    int group_tail = -1;
};
// The alert settings become the records' words for the model's codes.
std::optional<TrunkAnswer> read_trunk_answer(
    const QString &answer, const AnswerTraits &traits = {});

// "QGL": the group quick-key line "QGL,type," + the ten keys.
std::optional<QString> read_quick_group_answer(const QString &answer);

// A band plan a site asks to be read after the systems.
enum class BandPlanRequest {
    None,
    Custom, // "CUSTOM", "M82C": "MCP"
    P25, // "MP25", and every site of a P25 system: "ABP"
};
// The VHF/UHF plans of a site ("MV2", "MU2") are not asked: no document gives a command that
// answers them, and the site's record keeps the plan's word.
// The query of a request ("MCP", "ABP"), "" for None.
QString band_plan_command(BandPlanRequest request);

// "SIF": the site line (21 fields), the site's system, its frequency chain and the next site.
// `system_type` is the type code of the site's system ("P25S", ...), as its "SIN" answer gave it:
// the site's own answer does not name it.
struct SiteAnswer
{
    QString line;
    int forward = -1;
    int system = -1;
    int frequency_head = -1;
    // The band plans the scanner keeps for the site, in the order they are asked.
    std::vector<BandPlanRequest> band_plans;
};
std::optional<SiteAnswer> read_site_answer(const QString &answer, const QString &system_type);

// "TFQ": the site-frequency line (10 fields), its site and the next frequency.
struct SiteFrequencyAnswer
{
    QString line;
    int forward = -1;
    int site = -1;
};
std::optional<SiteFrequencyAnswer> read_site_frequency_answer(
    const QString &answer, const AnswerTraits &traits);

// "MCP": the band-plan line "MCP,type" + six rows of lower, upper, step,
// offset (26 fields).
std::optional<QString> read_band_plan_answer(
    const QString &answer, const QString &command = QStringLiteral("MCP"));
// "ABP": the sixteen pairs of base frequency and spacing, as the scanner gave them (32 fields);
// none for an answer of another form.
std::optional<QStringList> read_p25_plan_answer(const QString &answer);

// "GIN": the group line (9 fields), its system, its entry chain and the next group.
struct GroupAnswer
{
    QString line;
    int forward = -1;
    int system = -1;
    int head = -1; // first channel or talkgroup; -1 for none
    int tail = -1;
};
std::optional<GroupAnswer> read_group_answer(const QString &answer);

// "CIN" and "TIN": the channel (17 fields) or talkgroup line (13, 14 on P2 models), its group and
// the next entry.
struct EntryAnswer
{
    QString line;
    int forward = -1;
    int group = -1;
    // A channel's NAC field that no cell of its record carries ("" when the record keeps it, or
    // the field holds none): the read names such a channel.
    QString nac_left_out;
};
std::optional<EntryAnswer> read_channel_answer(const QString &answer, const AnswerTraits &traits);
std::optional<EntryAnswer> read_talkgroup_answer(const QString &answer, const AnswerTraits &traits);

// The record conversions by themselves. group_line_from_answer: none when the range (field 13) is
// neither blank nor a number.
std::optional<QString> group_line_from_answer(const QString &answer);
QString channel_line_from_answer(const QString &answer, const AnswerTraits &traits);
QString talkgroup_line_from_answer(const QString &answer, const AnswerTraits &traits);

// The text of the code of a trunk frequency: the colour code itself on a P2 model (0-15,
// "SRCH" as "Search"), otherwise nxdn_code_text of the number.
QString site_frequency_code_text(const QString &field, const AnswerTraits &traits);

// A frequency field of eight digits as the records hold it: "08510125" gives "0851.0125".
QString answer_frequency(const QString &field);
// The same for a channel or a site frequency, whose blank field (a protected system's) stays
// blank.
QString record_frequency(const QString &field);
// A band-plan step in hundredths of a kHz as the band-plan records show it ("2500" gives "25.0");
// a code the table does not list as it stands.
QString band_plan_step_text(const QString &code);

} // namespace scanner
