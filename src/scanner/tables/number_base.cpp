/*
 * Converts short number texts between decimal and hexadecimal, telling an empty input from an
 * unreadable one.
 */
#include "scanner/tables/number_base.h"

#include "core/number_text.h"

namespace scanner::tables {

std::optional<QString> decimal_to_hex(const QString &text)
{
    if (text.isEmpty())
        return QString();
    bool ok = false;
    const qulonglong value = text.trimmed().toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    // The base-16 text comes in lower case, so it is raised: 255 gives ff, then FF.
    return QString::number(value, 16).toUpper();
}

std::optional<QString> hex_to_decimal(const QString &text)
{
    if (text.isEmpty())
        return QString();
    const core::HexNumber number = core::hex_to_number(text);
    if (number.status != core::HexNumber::Number)
        return std::nullopt;
    return QString::number(qulonglong(number.value));
}

} // namespace scanner::tables
