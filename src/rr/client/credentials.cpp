/*
 * Finds, stores and drops the account password, using the keychain first and a dialog as the
 * fallback. A fetch looks for an old password in the settings and, if there is one, writes it to
 * the keychain before anything is deleted; otherwise it reads the keychain. Keychain answers come
 * through callbacks, and the outcome is reported by signals. Once an answer says there is no
 * service, keychain_missing_ stays set for the life of the object, and storing and forgetting no
 * longer call the keychain.
 */
#include "rr/client/credentials.h"

#include "core/dialogs.h"
#include "core/scrambler.h"
#include "core/settings.h"

#include <QPointer>

namespace rr {
namespace {

const QString user_setting = QStringLiteral("user");
const QString clear_password_setting = QStringLiteral("pass");
// A fixed 6-character prefix, the scrambled password and a fixed 7-character suffix.
const QString scrambled_password_setting = QStringLiteral("ignore_mode5");

} // namespace

Credentials::Credentials(Keychain &keychain, QObject *parent)
    : QObject(parent)
    , keychain_(keychain)
{ }

QString Credentials::user() const
{
    return core::get_rr_setting(user_setting, QStringLiteral("x"));
}

void Credentials::set_user(const QString &user)
{
    core::save_rr_setting(user_setting, user);
}

// The user name is part of the key, so after set_user() the password calls address another entry.
QString Credentials::keychain_key(const QString &user)
{
    return QStringLiteral("RadioReference/") + user;
}

// The clear text wins over the scrambled one. An empty result means there is nothing to move, and
// that includes a text that cannot be unscrambled.
QString Credentials::legacy_password() const
{
    const QString clear = core::get_rr_setting(clear_password_setting, QStringLiteral("x"));
    if (!clear.isEmpty())
        return clear;
    const QString framed = core::get_rr_setting(scrambled_password_setting, QStringLiteral("x"));
    // 13 is the 6-character prefix plus the 7-character suffix. A text of 20 characters leaves 7
    // in the middle to unscramble; one of 13 or fewer holds no password.
    if (framed.size() <= 13)
        return QString();
    return core::unscramble_text(framed.mid(6, framed.size() - 13)).value_or(QString());
}

void Credentials::fetch_password()
{
    // The callback may run after this object is gone; the QPointer is then null and the answer is
    // dropped.
    QPointer<Credentials> self(this);
    const QString key = keychain_key(user());
    const QString old = legacy_password();
    if (!old.isEmpty()) {
        keychain_.write(key, old, [self, old](Keychain::Status status) {
            if (!self)
                return;
            if (status == Keychain::Status::Ok) {
                // Only a confirmed copy in the keychain lets the stored ones go.
                core::remove_rr_setting(clear_password_setting);
                core::remove_rr_setting(scrambled_password_setting);
                Q_EMIT self->password_ready(true, old);
            } else if (status == Keychain::Status::NoService) {
                self->keychain_missing_ = true;
                self->ask_user();
            } else {
                // The move failed but the old password is still known, so it is used. The settings
                // keep it, and the next fetch tries the move again.
                Q_EMIT self->password_ready(true, old);
            }
        });
        return;
    }
    keychain_.read(key, [self](Keychain::Status status, const QString &password) {
        if (!self)
            return;
        switch (status) {
        case Keychain::Status::Ok:
            Q_EMIT self->password_ready(true, password);
            break;
        case Keychain::Status::NotFound:
            Q_EMIT self->password_ready(false, QString());
            break;
        case Keychain::Status::NoService:
            self->keychain_missing_ = true;
            self->ask_user();
            break;
        case Keychain::Status::Error:
            self->ask_user();
            break;
        }
    });
}

void Credentials::ask_user()
{
    QString prompt;
    if (keychain_missing_)
        prompt = QStringLiteral("No keychain service is available, so the password is not "
                                "stored.\n");
    prompt += QStringLiteral("RadioReference password for %1:").arg(user());
    const std::optional<QString> answer =
        core::dialogs().password_input(prompt, QStringLiteral("RadioReference"));
    // A cancelled dialog and an empty entry both count as not found.
    Q_EMIT password_ready(answer.has_value() && !answer->isEmpty(), answer.value_or(QString()));
}

void Credentials::store_password(const QString &password)
{
    // Here the signal is emitted before the call returns, so listeners must be connected
    // beforehand.
    if (keychain_missing_) {
        Q_EMIT password_stored(false);
        return;
    }
    QPointer<Credentials> self(this);
    keychain_.write(keychain_key(user()), password, [self](Keychain::Status status) {
        if (!self)
            return;
        if (status == Keychain::Status::NoService)
            self->keychain_missing_ = true;
        Q_EMIT self->password_stored(status == Keychain::Status::Ok);
    });
}

void Credentials::forget_password()
{
    // The result of the removal is ignored and no signal follows.
    if (!keychain_missing_)
        keychain_.remove(keychain_key(user()), [](Keychain::Status) {});
}

} // namespace rr
