// The scanner's own form of each field of the upload's write commands: what the scanner takes in
// a name, a key, a code, a position, a frequency, a band-plan value. The upload asks here before
// it sends anything of a system, so that no line goes out that the scanner would refuse; every
// field out of form is named, not only the first.
#pragma once

#include <QString>
#include <QStringList>

namespace scanner {

// The most characters a name (alpha tag) of a system, site, group, channel or talkgroup holds.
inline constexpr int scanner_name_length = 16;

// Why the scanner would refuse the name: "" when it takes it. A name holds the printable ASCII
// characters, space to "~", but the comma, and at most scanner_name_length of them.
QString name_refusal(const QString &name);

// Every field of a write command that is out of the scanner's form, one line each ("the number
// tag "abc", where the scanner takes none or 0 to 999"); empty when the scanner takes the line.
// `command` is the command's name ("SIN", "TRN", "SIF", "TFQ", "GIN", "CIN", "TIN", "QGL", "MCP",
// "MBP", "ABP"), `fields` what follows the index, as the upload sends it. `p25` is false for
// the models without P25 (their end code is 0 or 1), `p2` true for the P2 models (two alert
// colours, digital codes in a channel's NAC field), `numbered_patterns` for the models that
// number their alert patterns 1 to 3.
struct UploadModelForm
{
    bool p25 = true;
    bool p2 = false;
    bool numbered_patterns = false;
};
QStringList form_refusals(
    const QString &command, const QString &fields, const UploadModelForm &model = {});

} // namespace scanner
