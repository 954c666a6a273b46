/*
 * Exercises rr::Credentials against a fake keychain and scripted dialogs, so no real key store or
 * window takes part. The fixture saves an account name and copies the result of password_ready
 * into its own fields. A test sets up old settings, keychain flags or dialog replies, calls
 * fetch(), which waits for that signal, and then reads the fields. It also looks at the keychain
 * entries, the settings and the files on disk to see where the password ended up.
 */
#include "core/scrambler.h"
#include "core/settings.h"
#include "rr/client/credentials.h"
#include "support/fake_keychain.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/waits.h"

#include <QDirIterator>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CredentialsTest : public ::testing::Test
{
protected:
    CredentialsTest()
    {
        // The keychain key holds this name: the tests look under RadioReference/tester.
        core::save_rr_setting("user", "tester");
        QObject::connect(&credentials, &rr::Credentials::password_ready,
            [this](bool found, const QString &password) {
                ready = true;
                this->found = found;
                this->password = password;
            });
    }

    void fetch()
    {
        // Cleared first, or the wait would end at once on the answer of an earlier fetch.
        ready = false;
        credentials.fetch_password();
        ASSERT_TRUE(QTest::qWaitFor([this] { return ready; }, test::patience_ms));
    }

    // True when no file below the test's folders holds the text.
    bool nowhere_on_disk(const QString &text) const
    {
        QDirIterator files(env.root(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            file.open(QIODevice::ReadOnly);
            if (file.readAll().contains(text.toLatin1()))
                return false;
        }
        return true;
    }

    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    test::FakeKeychain keychain;
    // Built with a reference to the member above, so keychain has to stay declared before it;
    // members are destroyed in reverse order.
    rr::Credentials credentials {keychain};
    bool ready = false;
    bool found = false;
    QString password;
};

} // namespace

TEST_F(CredentialsTest, AnOldClearPasswordMovesIntoTheKeychainOnce)
{
    core::save_rr_setting("pass", "Secret1");
    // The old setting wraps the scrambled text in six characters before and seven after it.
    core::save_rr_setting("ignore_mode5", "abcdef" + *core::scramble_text("Secret1") + "1234567");
    fetch();
    EXPECT_TRUE(found);
    EXPECT_EQ(password, "Secret1");
    EXPECT_EQ(keychain.entries.value("RadioReference/tester"), "Secret1");
    // The fallback nonex differs from none, so a match shows that the setting was overwritten with
    // none and is not merely absent.
    EXPECT_EQ(core::get_rr_setting("pass", "nonex"), "none");
    EXPECT_EQ(core::get_rr_setting("ignore_mode5", "nonex"), "none");
    EXPECT_TRUE(nowhere_on_disk("Secret1"));

    fetch();
    EXPECT_EQ(password, "Secret1");
    EXPECT_EQ(keychain.writes, 1);
}

TEST_F(CredentialsTest, AScrambledOldPasswordMovesToo)
{
    core::save_rr_setting("ignore_mode5", "abcdef" + *core::scramble_text("Other22") + "1234567");
    fetch();
    EXPECT_EQ(password, "Other22");
    EXPECT_EQ(keychain.entries.value("RadioReference/tester"), "Other22");
    EXPECT_EQ(core::get_rr_setting("ignore_mode5", "nonex"), "none");
}

TEST_F(CredentialsTest, AFailedKeychainWriteKeepsTheOldValues)
{
    // The clear setting may go only once the keychain has taken the password; otherwise a failed
    // write would lose the sole copy.
    keychain.fail_writes = true;
    core::save_rr_setting("pass", "Secret1");
    fetch();
    EXPECT_EQ(password, "Secret1");
    EXPECT_EQ(core::get_rr_setting("pass", "nonex"), "Secret1");
}

TEST_F(CredentialsTest, WithoutAKeychainThePasswordIsAskedAndNotStored)
{
    keychain.absent = true;
    // One reply for two prompts: the second fetch below finds none left, which counts as a cancel.
    dialogs.passwords.push_back(QString("Typed9"));
    fetch();
    EXPECT_TRUE(found);
    EXPECT_EQ(password, "Typed9");
    EXPECT_TRUE(credentials.keychain_missing());
    ASSERT_EQ(dialogs.count(test::DialogCall::Password), 1);
    EXPECT_TRUE(dialogs.calls.back().text.startsWith("No keychain service is available"));

    // Starts as true, so the check passes only if the signal came with false, and came before
    // store_password returned.
    bool stored = true;
    QObject::connect(
        &credentials, &rr::Credentials::password_stored, [&](bool ok) { stored = ok; });
    credentials.store_password("Typed9");
    EXPECT_FALSE(stored);
    EXPECT_TRUE(nowhere_on_disk("Typed9"));

    // Asked again the next time; a cancel gives no password.
    fetch();
    EXPECT_FALSE(found);
    EXPECT_EQ(dialogs.count(test::DialogCall::Password), 2);
}

TEST_F(CredentialsTest, AStoredPasswordIsReadAndForgotten)
{
    fetch();
    EXPECT_FALSE(found);
    // A keychain that works but holds no entry reports nothing found and opens no dialog, unlike a
    // missing keychain.
    EXPECT_EQ(dialogs.calls.size(), 0u);

    bool stored = false;
    QObject::connect(
        &credentials, &rr::Credentials::password_stored, [&](bool ok) { stored = ok; });
    credentials.store_password("New5");
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored; }, test::patience_ms));
    fetch();
    EXPECT_EQ(password, "New5");
    credentials.forget_password();
    EXPECT_TRUE(QTest::qWaitFor([&] { return keychain.entries.isEmpty(); }, test::patience_ms));
}
