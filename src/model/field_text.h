// The characters a field of a record line may hold. A record's fields are separated by commas
// and its line ends at a CR or LF, so no field holds any of the three; nor a tab or another
// control character, which no file, name or scanner command carries, nor a character past ASCII,
// which the scanner refuses. Every road that writes a
// field asks here, and the field writes of the data tree refuse a text that would break its line.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace model {

// True when the text may stand in one field of a record: the printable ASCII characters, space
// to "~", but the comma. No control character (codes 0 to 31, CR, LF and tab among them, and
// 127), and none past ASCII (an accented letter, a no-break space, a byte of a UTF-8 character):
// what a scanner takes in a name and in every other field.
bool is_field_text(QStringView text);
// The text without the characters no field holds.
QString field_text(const QString &text);

// The fields joined into a record line; none when a field is no field text.
std::optional<QString> record_line(const QStringList &fields);
// The same, or none after the message (refused_field_message) that names the first field no
// record may hold and `what` was not written.
std::optional<QString> record_line_or_refusal(const QStringList &fields, const QString &what);

// The name of a record (of a system, site, group, channel or talkgroup) holds field text, and at
// most name_length() characters: the width the scanner shows a name in.
int name_length();
bool is_name_text(QStringView text);
// The text as a name holds it: without the characters no field holds, cut to name_length().
QString name_text(const QString &text);

// How a message names a character no field holds that is no comma: "a control character (code
// 9)" or "a character past ASCII (code 233)".
QString refused_character_text(QChar c);
// Why a field write refused the text: "The text "a,b" holds a comma or a line break, which no
// field of a record may hold: <what> was not written." (for a text with no comma, CR or LF: "holds
// a control character (code 9), ..." or "holds a character past ASCII (code 233), ...").
QString refused_field_message(const QString &text, const QString &what);
// A text as a message quotes it: its first 40 characters, in double quotes.
QString quoted_text(const QString &text);

// A text that a road wrote otherwise than it was given, because its place does not take some of
// its characters: the place ("Row 3, Alpha Tag"), the text as given and as written.
struct ChangedText
{
    QString place;
    QString given;
    QString written;
    bool name = true; // the text of a name (else of another field)
    QString takes = {}; // what the place takes, where that is a list or a range ("0 to 255")
};
// Texts written otherwise than given, as the message tells of them: the first 20 in full, the
// others only counted, so that thousands of them cost no place texts nor what the places take.
struct ChangedTexts
{
    static constexpr int listed_limit = 20;
    QList<ChangedText> listed;
    qsizetype count = 0;
    bool only_names = true;

    // Whether the next text added is only counted: its place need not be worked out.
    bool listing_full() const { return listed.size() >= listed_limit; }
    void add(ChangedText text)
    {
        only_names = only_names && text.name;
        if (!listing_full()) {
            // Room for every text listed at once: a paste of thousands names the first twenty.
            if (listed.isEmpty())
                listed.reserve(listed_limit);
            listed.append(std::move(text));
        }
        ++count;
    }
};
// The message that tells of them: a head that says why a place did not take them as given (a
// comma, a control character, a character past ASCII, a name's length, a list or range, the
// characters typing gives the place: only the reasons that apply), then each on a line of its
// own (the first 20, then how many more), with what its place takes where that is a list or a
// range.
QString changed_texts_message(const ChangedTexts &changed);
QString changed_texts_message(const QList<ChangedText> &changed);

} // namespace model
