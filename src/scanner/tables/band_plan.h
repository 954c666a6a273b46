// The scanner's band plan: for each of its 31 bands a channel step and a modulation, as "DBC"
// carries them (the step in units of 10 Hz, the mode as text), and the five built-in plans.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace scanner::tables {

inline constexpr int band_count = 31;

// The step list's texts (kHz) and the codes "DBC" carries for them, position by position.
const QStringList &band_step_texts();
const QStringList &band_step_codes();
// The mode list: "AM", "NFM", "FM", "WFM", "FMB".
const QStringList &band_mode_texts();

// One band: positions in the step and mode lists, -1 for blank.
struct Band
{
    int step = -1;
    int mode = -1;
    bool operator==(const Band &) const = default;
};
using BandTable = std::array<Band, band_count>;

// The query and the setting line of band 1..31.
QString dbc_query(int band);
QString dbc_command(int band, const Band &value);
// A "DBC" query's answer: "DBC,<step code>,<mode>". Nothing for a refusal or an answer of
// another form; a code or mode outside the lists reads as blank.
std::optional<Band> parse_dbc_answer(const QString &line);

enum class BandPreset { Default396, Default346, Euro1, Euro2, Euro3 };
BandTable band_preset(BandPreset preset);

} // namespace scanner::tables
