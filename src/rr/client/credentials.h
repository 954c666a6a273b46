// The RadioReference account: the user name in the web-service store ("user"), the password in
// the system keychain under "RadioReference/" + user name. A password an earlier version kept in
// the store is moved into the keychain once. Without a keychain service the password is asked
// for each time and never stored.
#pragma once

#include "rr/client/keychain.h"

#include <QObject>
#include <QString>

namespace rr {

class Credentials : public QObject
{
    Q_OBJECT
public:
    explicit Credentials(Keychain &keychain, QObject *parent = nullptr);

    QString user() const;
    void set_user(const QString &user);
    static QString keychain_key(const QString &user);

    // Finds the password; password_ready() follows. Without a keychain the user is asked.
    void fetch_password();
    // Keeps a password the user typed; password_stored() follows (false without a keychain).
    void store_password(const QString &password);
    // Drops the stored password (after the service refused the account).
    void forget_password();

    // True once the keychain answered that there is no keychain service.
    bool keychain_missing() const { return keychain_missing_; }

Q_SIGNALS:
    // `found` is false when nothing is stored or the user cancelled the question.
    void password_ready(bool found, const QString &password);
    void password_stored(bool stored);

private:
    QString legacy_password() const;
    void ask_user();

    Keychain &keychain_;
    bool keychain_missing_ = false;
};

} // namespace rr
