/*
 * Builds the lines that read or write a DV1's priority settings and picks the settings out of the
 * text a read brought back.
 */
#include "scanner/tables/dv1_priority.h"

#include <QRegularExpression>

namespace scanner::tables {

QStringList dv1_read_lines()
{
    return {QStringLiteral("PO"), QStringLiteral("PP"), QStringLiteral("TI"), QStringLiteral("EX")};
}

// Bank 3 and channel 7 give "PP0307"; the interval is not padded, so 5 gives "TI5".
QStringList dv1_write_lines(const Dv1Priority &priority)
{
    return {priority.enabled ? QStringLiteral("PO1") : QStringLiteral("PO0"),
        QStringLiteral("PP%1%2")
            .arg(priority.bank, 2, 10, QLatin1Char('0'))
            .arg(priority.channel, 2, 10, QLatin1Char('0')),
        QStringLiteral("TI") + QString::number(priority.interval), QStringLiteral("EX")};
}

std::optional<Dv1Priority> parse_dv1_answers(const QString &received)
{
    // The patterns are not anchored: each finds its first match anywhere in the text, whatever the
    // order of the answers or the text between them.
    static const QRegularExpression po(QStringLiteral("PO([01])"));
    static const QRegularExpression pp(QStringLiteral("PP(\\d\\d)(\\d\\d)"));
    static const QRegularExpression ti(QStringLiteral("TI(\\d\\d?)"));
    const QRegularExpressionMatch on = po.match(received);
    const QRegularExpressionMatch place = pp.match(received);
    const QRegularExpressionMatch interval = ti.match(received);
    if (!on.hasMatch() || !place.hasMatch() || !interval.hasMatch())
        return std::nullopt;
    Dv1Priority p;
    p.enabled = on.captured(1) == QLatin1String("1");
    p.bank = place.captured(1).toInt();
    p.channel = place.captured(2).toInt();
    p.interval = interval.captured(1).toInt();
    // Two digits reach 99, so bank and channel need an upper check. The interval cannot exceed 99
    // and is checked only against 0.
    if (p.bank >= dv1_banks || p.channel >= dv1_channels || p.interval < 1)
        return std::nullopt;
    return p;
}

} // namespace scanner::tables
