// The characters a field of a record line may hold. A record's fields are separated by commas
// and its line ends at a CR or LF, so no field holds any of the three; nor a tab or another
// control character, which no file, name or scanner command carries. Every road that writes a
// field asks here, and the field writes of the data tree refuse a text that would break its line.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace model {

// True when the text may stand in one field of a record: no comma, and no control character
// (codes 0 to 31, CR, LF and tab among them, and 127).
bool is_field_text(QStringView text);
// The text without the characters no field holds.
QString field_text(const QString &text);

// The fields joined into a record line; none when a field is no field text.
std::optional<QString> record_line(const QStringList &fields);
// The same, or none after the message (refused_field_message) that names the first field no
// record may hold and `what` was not written.
std::optional<QString> record_line_or_refusal(const QStringList &fields, const QString &what);

// Why a field write refused the text: "The text "a,b" holds a comma or a line break, which no
// field of a record may hold: <what> was not written." (for a text with no comma, CR or LF: "holds
// a control character (code 9), ...").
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
};
// Texts written otherwise than given, as the message tells of them: the first 20 in full, the
// others only counted, so that thousands of them cost no place texts.
struct ChangedTexts
{
    static constexpr int listed_limit = 20;
    QList<ChangedText> listed;
    qsizetype count = 0;

    // Whether the next text added is only counted: its place need not be worked out.
    bool listing_full() const { return listed.size() >= listed_limit; }
    void add(ChangedText text)
    {
        if (!listing_full())
            listed.append(std::move(text));
        ++count;
    }
};
// The message that tells of them, each on a line of its own (the first 20, then how many more).
QString changed_texts_message(const ChangedTexts &changed);
QString changed_texts_message(const QList<ChangedText> &changed);

} // namespace model
