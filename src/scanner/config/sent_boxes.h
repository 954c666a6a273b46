// The boxes whose texts Send To Scanner writes, as one table: the line each goes into, the form
// the send gives its text, how the tidying before the send shows it, and where the user finds
// it. The set lines write these boxes through it, and the check and the tidying before sending
// walk it, so no box goes out that was not checked.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace scanner::config {

class ConfigValues;

// How the send writes a box's text.
enum class SentForm {
    Frequency, // MHz as the eight digits of 100 Hz; an empty box or one of no value leaves its
               // range, slot or band unsent (the band scope's centre goes as 00000000)
    SearchLimit, // a custom search's limit: as Frequency, within what the scanner searches
    Tone, // Hz held within 0..3500, in tenths
    Name, // cut to 16 characters; commas and quotes "_", what a name cannot carry dropped
    OpeningLine, // cut to 16 characters; commas, quotes and line ends "_"
    FipsCode, // a number given six digits, an empty code "------"
    NumberTag, // "NONE" or a whole number 0..999; a box without a number sends 0
    HoldTime, // whole seconds, a larger number than 255 sent as 255; no number sends 0
    Count, // a whole number held in its box's range (Max AS, Max Channels)
};

// What the tidying before a send does to a box, so that the box shows what goes out.
enum class SentTidy {
    Kept, // the box keeps its text; the line's field is made from it
    Form, // the box takes the text its form gives (a frequency box only when it is not empty)
    Positive, // the same, only when the box's value is above 0
};

// A box or box array of the table.
struct SentBox
{
    const char *stem;
    int first; // -1: a single box
    int last;
    const char *record; // the line it goes into
    int row; // the row of that line; -1: the box's index
    SentForm form;
    SentTidy tidy;
    // Where the user finds it: the page, then the row ("search %1", %1 the index plus
    // row_offset, or the row's name where the page names its rows) and the box's caption.
    const char *page;
    const char *row_place;
    int row_offset;
    const char *caption;
};

// Every box the send writes, page by page.
const std::vector<SentBox> &sent_boxes();
// The entry of a box ("cstag(3)"); null for a box the send does not write.
const SentBox *sent_box(const QString &box);
// The row of the record a box goes into.
int sent_row(const SentBox &entry, const QString &box);
// The names of the boxes of an entry.
QStringList sent_box_names(const SentBox &entry);

// The field the send writes for a text of the form, once the check before sending has tidied it.
QString sent_field(SentForm form, const QString &text);
// The field of a box of the table as its form writes it.
QString sent_field(const ConfigValues &values, const QString &box);

// The caption of service search row 0..14 ("Public Safety:").
QString service_search_caption(int row);

// Where the user finds a box: its page and caption ("Custom Search, search 2, "Start:"").
QString box_place(const QString &box);

} // namespace scanner::config
