// The system keychain that holds the account's password, behind a small interface so tests can
// stand in a keychain of their own. Every call answers once, later, through its callback.
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace rr {

class Keychain
{
public:
    enum class Status {
        Ok,
        NotFound, // nothing stored under the key
        NoService, // no keychain service on this system
        Error,
    };
    using ReadDone = std::function<void(Status, const QString &password)>;
    using Done = std::function<void(Status)>;

    virtual ~Keychain() = default;
    virtual void read(const QString &key, ReadDone done) = 0;
    virtual void write(const QString &key, const QString &password, Done done) = 0;
    virtual void remove(const QString &key, Done done) = 0;
};

// The system's keychain through QtKeychain, under the service "ZOR-XT"; never the insecure
// plain-file fallback.
class SystemKeychain final : public Keychain
{
public:
    void read(const QString &key, ReadDone done) override;
    void write(const QString &key, const QString &password, Done done) override;
    void remove(const QString &key, Done done) override;
};

} // namespace rr
