// A keychain for tests: a map of keys to passwords that answers on the next turn of the event
// loop, or, when absent, answers every call with "no keychain service".
#pragma once

#include "rr/client/keychain.h"

#include <QHash>
#include <QTimer>

namespace test {

class FakeKeychain : public rr::Keychain
{
public:
    bool absent = false;
    bool fail_writes = false;
    QHash<QString, QString> entries;
    int writes = 0;

    void read(const QString &key, ReadDone done) override
    {
        const Status status = absent ? Status::NoService
            : entries.contains(key)  ? Status::Ok
                                     : Status::NotFound;
        const QString password = entries.value(key);
        QTimer::singleShot(0, [done, status, password] { done(status, password); });
    }
    void write(const QString &key, const QString &password, Done done) override
    {
        ++writes;
        Status status = absent ? Status::NoService : fail_writes ? Status::Error : Status::Ok;
        if (status == Status::Ok)
            entries.insert(key, password);
        QTimer::singleShot(0, [done, status] { done(status); });
    }
    void remove(const QString &key, Done done) override
    {
        const Status status = absent ? Status::NoService : Status::Ok;
        entries.remove(key);
        QTimer::singleShot(0, [done, status] { done(status); });
    }
};

} // namespace test
