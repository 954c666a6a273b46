// The check for a newer release. The maker's status page names the newest release after the
// keyword "LATESTVERSION="; a version higher than this release's is offered to the user. The page
// is fetched in the background, so the window stays responsive while it waits.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace app {

// This release in the form the status page uses.
inline const QString own_release_version = QStringLiteral("2.004.004");

enum class ReleaseStatus {
    UpToDate, // the page names this release, or an older one
    Newer, // the page names a higher version
    Unknown, // no keyword with a version: an empty answer, an error page, no network
};

// Compares two versions part by part as numbers ("2.4.10" is above "2.004.004"); a missing part
// counts as 0. Negative, 0 or positive.
int compare_versions(const QString &a, const QString &b);

// What the page's text says about this release. The keyword is matched exactly (case-sensitive)
// anywhere in the text; a page that names this release anywhere is up to date, otherwise the
// first version named decides.
ReleaseStatus evaluate_status_page(
    const QString &page, const QString &own_version = own_release_version);

// Fetches the status page with HTTP GET.
class StatusPageFetcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int default_timeout_ms = 60000;
    // The page holds a line or two; a larger answer is no status page and is not taken.
    static constexpr qint64 page_size_limit = 1024 * 1024;

    explicit StatusPageFetcher(QObject *parent = nullptr);
    ~StatusPageFetcher() override;

    void set_timeout_ms(int ms) { timeout_ms_ = ms; }
    // Starts a fetch; one still running is cancelled first. An invalid address fetches nothing.
    void fetch(const QUrl &url);
    // Cancels a running fetch; `fetched` is not sent for it.
    void cancel();
    bool busy() const { return !reply_.isNull(); }

Q_SIGNALS:
    // The page's text; "" when the fetch failed, took longer than the time-out or was larger
    // than any status page.
    void fetched(const QString &text);

private:
    void finished(QNetworkReply *reply);

    QNetworkAccessManager *manager_ = nullptr;
    QPointer<QNetworkReply> reply_;
    int timeout_ms_ = default_timeout_ms;
};

} // namespace app
