/*
 * Carries out keychain reads, writes and removals as QtKeychain jobs. Each call builds its job
 * with make_job(), connects the finished signal and then starts it; when the job ends, status_of()
 * reduces its error to a Status for the caller's callback. The jobs delete themselves afterwards,
 * so a pointer to one must not be kept.
 */
#include "rr/client/keychain.h"

#include <qt6keychain/keychain.h>

namespace rr {
namespace {

const QString service_name = QStringLiteral("ZOR-XT");

Keychain::Status status_of(const QKeychain::Job *job)
{
    switch (job->error()) {
    case QKeychain::NoError:
        return Keychain::Status::Ok;
    case QKeychain::EntryNotFound:
        return Keychain::Status::NotFound;
    // Both codes mean that retrying is pointless; Credentials then stops storing through the
    // keychain.
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return Keychain::Status::NoService;
    default:
        return Keychain::Status::Error;
    }
}

template<class JobType>
JobType *make_job(const QString &key)
{
    auto *job = new JobType(service_name);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

} // namespace

void SystemKeychain::read(const QString &key, ReadDone done)
{
    auto *job = make_job<QKeychain::ReadPasswordJob>(key);
    QObject::connect(job, &QKeychain::Job::finished, [done](QKeychain::Job *j) {
        const auto *read = static_cast<QKeychain::ReadPasswordJob *>(j);
        const Status status = status_of(j);
        // The text is taken from the job on success alone; otherwise the callback gets an empty
        // string.
        done(status, status == Status::Ok ? read->textData() : QString());
    });
    job->start();
}

void SystemKeychain::write(const QString &key, const QString &password, Done done)
{
    auto *job = make_job<QKeychain::WritePasswordJob>(key);
    job->setTextData(password);
    QObject::connect(
        job, &QKeychain::Job::finished, [done](QKeychain::Job *j) { done(status_of(j)); });
    job->start();
}

void SystemKeychain::remove(const QString &key, Done done)
{
    auto *job = make_job<QKeychain::DeletePasswordJob>(key);
    QObject::connect(
        job, &QKeychain::Job::finished, [done](QKeychain::Job *j) { done(status_of(j)); });
    job->start();
}

} // namespace rr
