/*
 * Maps a page and an id to a web address, and holds small helpers for the import window's texts,
 * raw answer files and quick keys. The functions share no state and need no order of calls. The
 * address builder takes its host as an argument, and web_host_setting supplies one that begins
 * with https.
 */
#include "rr/import/web_pages.h"

#include "core/settings.h"

namespace rr::import {

QString page_address(const QString &web_host, Page page, PageId kind, qint64 id)
{
    QString host = web_host;
    // Every path begins with a slash, so those at the end of the host go first.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    const QString n = QString::number(id);
    const bool county = kind == PageId::County;
    const bool system = kind == PageId::System;
    QString path;
    switch (page) {
    case Page::CountyUpdates:
        path = county ? QStringLiteral("/db/browse/ctid/") + n + QStringLiteral("/updates")
                      : QString();
        break;
    case Page::County:
        path = county ? QStringLiteral("/apps/db/?ctid=") + n : QString();
        break;
    case Page::Updates:
        if (!county)
            path = (system ? QStringLiteral("/db/sid/") : QStringLiteral("/db/aid/")) + n
                + QStringLiteral("/updates");
        break;
    case Page::Record:
        if (!county)
            path =
                (system ? QStringLiteral("/apps/db/?sid=") : QStringLiteral("/apps/db/?aid=")) + n;
        break;
    case Page::CountyOld:
        path = county ? QStringLiteral("/modules.php?name=RR&ctid=") + n : QString();
        break;
    case Page::RecordOld:
        if (!county)
            path = (system ? QStringLiteral("/modules.php?name=TRSDB&sid=")
                           : QStringLiteral("/modules.php?name=RR&aid="))
                + n;
        break;
    }
    return path.isEmpty() ? QString() : host + path;
}

QString web_host_setting()
{
    QString host = core::get_rr_setting(
        QStringLiteral("web_host"), QStringLiteral("https://www.radioreference.comx"));
    // The pages are opened over https only.
    if (host.startsWith(QLatin1String("http://")))
        host = QStringLiteral("https://") + host.mid(7);
    else if (!host.startsWith(QLatin1String("https://")))
        host = QStringLiteral("https://") + host;
    return host;
}

QString user_name_tooltip(const QString &name)
{
    return name + QStringLiteral(" #:") + QString::number(name.size());
}

std::optional<int> free_quick_key(const std::array<int, 101> &counts)
{
    // Only the entries 0 to 99 are looked at; entry 100 of the array never yields a key.
    for (int k = 0; k < 100; ++k) {
        if (counts[size_t(k)] == 0)
            return k;
    }
    return std::nullopt;
}

QString join_raw_lines(const QByteArray &bytes)
{
    const QString text = QString::fromLatin1(bytes);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            // A line ends at CR or CR LF.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            continue;
        }
        out += c;
    }
    return out;
}

QByteArray raw_file_bytes(const QString &text)
{
    QString out = text;
    // "a\nb" becomes "a\r\nb\r\n", and an empty text gives a single line end.
    out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    out += QStringLiteral("\r\n");
    return out.toLatin1();
}

} // namespace rr::import
