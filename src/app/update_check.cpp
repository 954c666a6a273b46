/*
 * Extracts version numbers from a status page's text, ranks them against this release, and fetches
 * that page over the network. The text half is plain functions: evaluate_status_page collects the
 * versions behind the keyword and compare_versions orders them number by number. The fetching half
 * keeps one current reply in reply_; a reply that ends hands its text to the fetched signal only
 * while it is still that one, so a cancelled fetch stays silent.
 */
#include "app/update_check.h"

#include "core/answer_size.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>
#include <optional>
#include <vector>

namespace app {
namespace {

const QString keyword = QStringLiteral("LATESTVERSION=");

// The numbers of a version text; none when a part is not a number.
std::optional<std::vector<qint64>> version_parts(const QString &version)
{
    std::vector<qint64> parts;
    for (const QString &part : version.split(QLatin1Char('.'))) {
        bool ok = false;
        const qint64 n = part.toLongLong(&ok);
        // toLongLong takes a sign, so "-1" converts and has to be refused here; an empty part, as
        // in "2..4", already fails to convert.
        if (!ok || n < 0)
            return std::nullopt;
        parts.push_back(n);
    }
    return parts;
}

// The version that follows a keyword at `from`: digits and points, without a closing point.
QString version_at(const QString &page, qsizetype from)
{
    qsizetype end = from;
    while (end < page.size() && (page[end].isDigit() || page[end] == QLatin1Char('.')))
        ++end;
    QString version = page.mid(from, end - from);
    while (version.endsWith(QLatin1Char('.')))
        version.chop(1);
    return version;
}

} // namespace

int compare_versions(const QString &a, const QString &b)
{
    const auto pa = version_parts(a);
    const auto pb = version_parts(b);
    // A text that is no version becomes an empty list, which the padding below treats as all
    // zeros.
    const std::vector<qint64> left = pa.value_or(std::vector<qint64> {});
    const std::vector<qint64> right = pb.value_or(std::vector<qint64> {});
    const size_t n = std::max(left.size(), right.size());
    for (size_t i = 0; i < n; ++i) {
        const qint64 x = i < left.size() ? left[i] : 0;
        const qint64 y = i < right.size() ? right[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

ReleaseStatus evaluate_status_page(const QString &page, const QString &own_version)
{
    QStringList named;
    for (qsizetype at = page.indexOf(keyword); at >= 0; at = page.indexOf(keyword, at + 1)) {
        const QString version = version_at(page, at + keyword.size());
        if (!version.isEmpty() && version_parts(version))
            named << version;
    }
    if (named.isEmpty())
        return ReleaseStatus::Unknown;
    // A match anywhere wins before order counts: a page naming 2.5.0 and then 2.004.004 leaves
    // release 2.004.004 up to date.
    for (const QString &version : named) {
        if (compare_versions(version, own_version) == 0)
            return ReleaseStatus::UpToDate;
    }
    return compare_versions(named.first(), own_version) > 0 ? ReleaseStatus::Newer
                                                            : ReleaseStatus::UpToDate;
}

StatusPageFetcher::StatusPageFetcher(QObject *parent)
    : QObject(parent)
{ }

StatusPageFetcher::~StatusPageFetcher()
{
    cancel();
}

void StatusPageFetcher::fetch(const QUrl &url)
{
    cancel();
    if (!url.isValid() || url.isEmpty())
        return;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeout_ms_);
    // The network comes up with the first fetch, not with the window at start.
    if (!manager_)
        manager_ = new QNetworkAccessManager(this);
    QNetworkReply *reply = manager_->get(request);
    reply_ = reply;
    core::cap_answer_size(reply, page_size_limit, [reply] { reply->abort(); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
}

void StatusPageFetcher::cancel()
{
    if (QNetworkReply *reply = reply_.data()) {
        // abort() emits finished at once, so the reply is forgotten and disconnected first;
        // finished() then does not run for it, and deleteLater has to be called here.
        reply_.clear();
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void StatusPageFetcher::finished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != reply_.data())
        return;
    // Cleared before the signal, so a slot sees busy() as false and can start the next fetch.
    reply_.clear();
    const QString text = reply->error() == QNetworkReply::NoError
        ? QString::fromLatin1(reply->readAll())
        : QString();
    Q_EMIT fetched(text);
}

} // namespace app
