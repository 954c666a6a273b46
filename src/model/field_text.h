// The characters a field of a record line may hold. A record's fields are separated by commas
// and its line ends at a CR or LF, so no field holds any of the three: every road that writes a
// field asks here, and the field writes of the data tree refuse a text that would break its line.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace model {

// True when the text may stand in one field of a record: no comma, CR or LF.
bool is_field_text(QStringView text);
// The text without its commas, CRs and LFs.
QString field_text(const QString &text);

// The fields joined into a record line; none when a field is no field text.
std::optional<QString> record_line(const QStringList &fields);

// Why a field write refused the text: "The text "a,b" holds a comma or a line break, which no
// field of a record may hold: <what> was not written."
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
// The message that tells of them, each on a line of its own (the first 20, then how many more).
QString changed_texts_message(const QList<ChangedText> &changed);

} // namespace model
