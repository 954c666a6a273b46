#include "core/scrambler.h"

#include "core/dialogs.h"

namespace core {

namespace {

// Extra shift by position range (positions from 1). The amounts never fall as the position
// grows, so one character scrambles differently at every position.
int position_amount(qsizetype position)
{
    if (position < 8)
        return 1;
    if (position < 20)
        return 2;
    if (position < 50)
        return 3;
    return 4;
}

std::optional<QString> shift_text(
    const QString &text, int direction, const QString &error_text, ScrambleReport report)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype position = i + 1;
        const qsizetype original = text.at(i).unicode();
        const qsizetype code = original + direction * (position + position_amount(position));
        // A character above 255 is no code of the single-byte texts either way: letting it shift
        // into range would unscramble to text that never scrambles back.
        if (original > 255 || code < 0 || code > 255)
            break;
        result.append(QChar(char16_t(code)));
    }
    if (result.size() != text.size()) {
        if (report == ScrambleReport::Message)
            dialogs().message(error_text);
        return std::nullopt;
    }
    return result;
}

} // namespace

std::optional<QString> scramble_text(const QString &text)
{
    return shift_text(text, 1, QStringLiteral("error=127"), ScrambleReport::Message);
}

std::optional<QString> unscramble_text(const QString &text, ScrambleReport report)
{
    return shift_text(text, -1, QStringLiteral("error=128"), report);
}

} // namespace core
