// A channel's tone, digital code and audio type as one value. The scanner keeps them in three
// fields of its channel record (the tone code, the audio type and the NAC field, which on the P2
// models carries a colour code, RAN or IDAS area as well as a P25 NAC); the data tree keeps them
// in three cells of the channel record (PL/DPL, AudioType, P25NAC). Each side is read whole and
// written whole, so no field is decided twice and none overwrites another on the way.
#pragma once

#include "core/record_fields.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace scanner {

struct ChannelCodes
{
    // CTCSS 64..113, DCS 128..231 (to 239 on the P2 models), 127 search.
    std::optional<int> tone;
    // The scanner's code of a digital code: colour code 4096 + n, RAN 8192 + n, IDAS area
    // 12288 + n; on the P2 models a plain colour code typed as its number is one too.
    std::optional<int> digital;
    // A PL/DPL text that names a digital code whose number the scanner has no code for ("CC 99").
    bool unreadable_digital = false;
    QString nac; // the P25NAC cell: a P25 NAC in hexadecimal, "SRCH", or ""
    int audio = 0; // 0 all, 1 analog, 2 digital

    // What the record's cells hold as typed, for the upload to name what it cannot send.
    QString tone_cell;
    QString audio_cell;
    QString nac_cell;
    bool digital_from_nac = false; // the digital code stands in the P25NAC cell
    bool unknown_tone = false; // a PL/DPL text that is no tone, no code and not none ("xyz")
    bool unknown_nac = false; // a P25NAC text that is no NAC ("xyz", "1001005")

    // The record's cells PL/DPL, AudioType and P25NAC.
    static ChannelCodes from_cells(const QString &tone_cell, const QString &audio_cell,
        const QString &nac_cell, bool p2_model);
    // The answer's tone, audio type and NAC fields ("CIN" fields 4, 16 and 17).
    static ChannelCodes from_answer(
        QStringView tone_field, QStringView audio_field, const QString &nac_field, bool p2_model);

    struct Cells
    {
        QString tone;
        QString audio;
        QString nac;
    };
    // The three cells as the read writes them: a digital code in PL/DPL as its text ("CC 5");
    // where PL/DPL holds a tone, the digital code goes into P25NAC beside it.
    Cells cells() const;

    struct Fields
    {
        QString tone;
        QString audio;
        QString nac;
        // What of the cells goes out otherwise than they hold it, one line each, with the texts
        // as the record holds them.
        QStringList notes;
    };
    // The tone, audio type and NAC fields of the upload's channel command, in the model's forms:
    // a code the model has no form for is left out (blank: the scanner keeps its own) and named.
    Fields fields(const core::ScannerModelForm &model) const;
};

// The digital code text a NAC field carries, in the plain form ("1005") or the older one an
// upload sent ("1001005"); "" when it carries none.
QString digital_code_text(const QString &nac);

} // namespace scanner
