// Easy Fill: a range of rows of the channel grid on show filled with ascending frequencies and
// with chosen tags, tones, modes, attenuator and lockout values. The fill works on the dialog's
// texts and choices, apart from any widget.
#pragma once

#include "core/group_pages.h"
#include "grid/grid_context.h"
#include "model/workspace.h"

#include <QString>
#include <QStringList>

namespace tools {

// The step list in kHz; "10.0" is chosen when the dialog opens.
const QStringList &easy_fill_steps();
inline constexpr int easy_fill_default_step = 6;
// The tone list: "Search", the CTCSS tones, then the DCS entries 1..112 (the last eight empty).
QStringList easy_fill_tones();

// The highest row the range may reach.
inline constexpr int easy_fill_last_row = 9000;

// The dialog's boxes and choices as the fill reads them. The fill writes back what it
// normalises: From and To, Start and Stop, "Stop:", and "Alpha Tag:" when the tags come from the
// frequencies.
struct EasyFill
{
    QString from = QStringLiteral("1");
    QString to = QStringLiteral("100");
    QString start = QStringLiteral("406.0000"); // MHz
    QString step = QStringLiteral("10.0"); // kHz
    bool stop_on = false;
    QString stop; // MHz
    bool frequency = false;
    bool frequency_as_tag = false;
    bool alpha_tag = false;
    QString tag;
    bool series = false;
    bool tone = false;
    QStringList tones; // the tone list the index counts in
    int tone_index = 0;
    bool tone_auto = false; // each row the next tone
    bool mode = false;
    QString mode_value;
    bool attenuator = false;
    QString attenuator_value;
    bool lockout = false;
    QString lockout_value;
};

enum class FrequencyPass {
    Done, // ran, or was not asked for
    Refused, // the start frequency is empty, zero or outside the scanner's bands
};

// Normalises the range and the frequency boxes, then fills the rows of the range in the channel
// grid of the page on show; with talkgroup pages on show only the boxes change. Only the
// frequency pass adds rows, as many as the range needs; the row numbers are renewed at the end.
// The tags are held to the name rule, and one message tells what it changed of them: the tag as
// the box gave it, or each tag of a series.
// The loaded system is marked changed when a cell changed. A fill whose rows would pass the room
// the data tree has for the grid's records (`room`) fills nothing and says so.
FrequencyPass easy_fill_page(EasyFill &fill, core::GroupPages &pages, model::Workspace &ws,
    const grid::RecordRoom &room = {});

// True for a frequency in MHz the scanner receives.
bool in_scanner_bands(double mhz);
// The start box's text in the form of the grid's frequency cells; a start outside the scanner's
// bands stays as typed, for the fill to refuse.
QString easy_fill_start_text(const QString &text);

} // namespace tools
