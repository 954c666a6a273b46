/*
 * Stateless helpers for the window's searches: text goes in, and an index, a key verdict, cleaned
 * text or a request URL comes out, with an empty optional where there is nothing to select or
 * send.
 */
#include "rr/import/lookup.h"

#include "gps/geocode.h"

#include <QtCore/qnamespace.h>

namespace rr::import {

std::optional<int> find_node(const QStringList &texts, const QString &search)
{
    // QString finds an empty text in every string, so without this test an empty search would pick
    // the first node.
    if (search.isEmpty())
        return std::nullopt;
    for (int i = 0; i < texts.size(); ++i) {
        if (texts[i].contains(search, Qt::CaseSensitive))
            return i;
    }
    return std::nullopt;
}

ZipKey zip_key(int key, const QString &text, bool with_control)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return ZipKey::Lookup;
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Delete
        || key == Qt::Key_Backspace)
        return ZipKey::Keep;
    if (with_control && (key == Qt::Key_C || key == Qt::Key_V))
        return ZipKey::Keep;
    if (!with_control && text.size() == 1 && text[0] >= QLatin1Char('0')
        && text[0] <= QLatin1Char('9'))
        return ZipKey::Keep;
    return ZipKey::Discard;
}

QString clean_geocode_text(const QByteArray &answer)
{
    QString text = QString::fromLatin1(answer);
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    QString halved;
    for (qsizetype i = 0; i < text.size(); ++i) {
        halved += text[i];
        // Pairs are halved in one pass, not collapsed: four blanks become two, and three also
        // become two.
        if (text[i] == QLatin1Char(' ') && i + 1 < text.size() && text[i + 1] == QLatin1Char(' '))
            ++i;
    }
    text = halved;
    // Read first, so a doubly encoded "&amp;quot;" turns into "&quot;" and then into an apostrophe
    // on the next line.
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("'"));
    text.replace(QLatin1Char(','), QLatin1Char(';'));
    text.replace(QStringLiteral("/><bandplan"), QStringLiteral("/>\r\n<bandplan"));
    QString kept;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u >= 128)
            continue;
        // Codes 10 and 13 are spared, which keeps the line break put before "<bandplan" above.
        if ((u >= 1 && u <= 9) || u == 11 || u == 12 || (u >= 14 && u <= 31))
            continue;
        kept += c;
    }
    return kept;
}

std::optional<QUrl> address_request_url(const QString &address)
{
    const QString service = gps::geocode_service_url();
    const QString key = gps::geocode_key();
    // A value of blanks alone counts as not set.
    if (service.trimmed().isEmpty() || key.trimmed().isEmpty())
        return std::nullopt;
    gps::GeocodeQuery query;
    query.kind = gps::LookupKind::Place;
    query.place = address;
    return gps::geocode_request_url(service, query, key);
}

} // namespace rr::import
