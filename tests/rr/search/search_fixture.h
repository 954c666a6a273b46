// The frequency search window against a loopback web service: the service description, the
// account data, two states with matches (California, Nevada), an empty answer for every other
// state and the two counties those matches name.
#pragma once

#include "core/settings.h"
#include "rr/search/frequency_search_window.h"
#include "support/fake_keychain.h"
#include "support/loopback_http_server.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/waits.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace searchtest {

// A file that cannot be opened yields an empty array without a failure of its own, so a wrong name
// shows up only later, as an empty answer or a body that does not compare equal.
inline QByteArray fixture_bytes(const QString &name)
{
    QFile file(test::fixture(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tags belong to the marker: the bare digit 6 would also be found in a request for state 56 or
// 601.
inline QByteArray state_marker(int stid)
{
    return "<stid xsi:type=\"xsd:int\">" + QByteArray::number(stid) + "</stid>";
}

inline QByteArray county_marker(int ctid)
{
    return "<ctid xsi:type=\"xsd:int\">" + QByteArray::number(ctid) + "</ctid>";
}

// Holds characters that XML reserves, so a request that carried them unescaped would not be well
// formed.
inline const char *password = "pw&<1>";

// GoogleTest builds a new object of this class for each test, so server answers, dialogs and
// counters never carry over from one test to the next. Within one test they do, which matters
// where a test loops over several windows.
class SearchWindowTest : public ::testing::Test
{
protected:
    SearchWindowTest()
    {
        server.set_fixture_page(
            QStringLiteral("/soap2/?wsdl&v=15"), QStringLiteral("rr/service.wsdl"));
        server.set_soap_fixture(
            QStringLiteral("getUserData"), QStringLiteral("rr/search/answer_getUserData.xml"));
        server.set_soap_fixture(QStringLiteral("searchStateFreq"),
            QStringLiteral("rr/search/answer_searchStateFreq_none.xml"));
        server.set_soap_answer_when(QStringLiteral("searchStateFreq"), state_marker(6),
            fixture_bytes(QStringLiteral("rr/search/answer_searchStateFreq_ca.xml")));
        server.set_soap_answer_when(QStringLiteral("searchStateFreq"), state_marker(32),
            fixture_bytes(QStringLiteral("rr/search/answer_searchStateFreq_nv.xml")));
        server.set_soap_answer_when(QStringLiteral("getCountyInfo"), county_marker(201),
            fixture_bytes(QStringLiteral("rr/search/answer_getCountyInfo_201.xml")));
        server.set_soap_answer_when(QStringLiteral("getCountyInfo"), county_marker(3201),
            fixture_bytes(QStringLiteral("rr/search/answer_getCountyInfo_3201.xml")));
        core::save_rr_setting(
            QStringLiteral("endpoint"), server.url(QStringLiteral("/soap2/")).toString());
        core::save_rr_setting(QStringLiteral("app_key"), QStringLiteral("12345678"));
        core::save_rr_setting(QStringLiteral("user"), QStringLiteral("tester"));
        // The part after the slash must equal the user saved above, as the entry is filed under
        // that name.
        keychain.entries.insert(
            QStringLiteral("RadioReference/tester"), QString::fromLatin1(password));
        // The context points into this fixture, here and in the callback below, so a window must
        // be destroyed before it. The tests keep theirs in a local unique_ptr, which sees to that.
        context.keychain = &keychain;
        context.show_import_window = [this] { ++import_windows; };
    }

    // A window as start-up leaves it; its login waits for Timer1.
    std::unique_ptr<rr::search::FrequencySearchWindow> make()
    {
        auto w = std::make_unique<rr::search::FrequencySearchWindow>(context);
        w->client().set_timeouts(test::patience_ms, test::patience_ms);
        return w;
    }

    // A window logged in; the boxes and requests of the login are forgotten.
    std::unique_ptr<rr::search::FrequencySearchWindow> connected()
    {
        auto w = make();
        // The login is started by hand on the next line; a timer left running could start a second
        // one in the middle of a test.
        w->login_timer()->stop();
        w->login();
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return the window.
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->connected(); }, test::patience_ms));
        dialogs.clear();
        // Taken only once the login has ended, so that operations() starts with the first request
        // of the search.
        first_post = server.posts().size();
        return w;
    }

    static QComboBox *list(rr::search::FrequencySearchWindow &w, const char *name)
    {
        return w.findChild<QComboBox *>(QString::fromLatin1(name));
    }
    // Picks the first entry with this text, so of several regions with the same text only the
    // first can be reached. The ASSERT leaves this helper alone, not the calling test.
    static void choose(rr::search::FrequencySearchWindow &w, const char *name, const QString &text)
    {
        QComboBox *box = list(w, name);
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
    }
    static QTreeWidget *results(rr::search::FrequencySearchWindow &w)
    {
        return w.findChild<QTreeWidget *>(QStringLiteral("ListView2"));
    }
    static QList<QStringList> rows(rr::search::FrequencySearchWindow &w)
    {
        QList<QStringList> out;
        QTreeWidget *tree = results(w);
        for (int r = 0; r < tree->topLevelItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < tree->columnCount(); ++c)
                cells << tree->topLevelItem(r)->text(c);
            out << cells;
        }
        return out;
    }
    // Types the frequency, runs the search and waits for its end.
    static void search(rr::search::FrequencySearchWindow &w, const QString &frequency)
    {
        // setText bypasses the key filter of the box, which lets tests enter texts that could not
        // be typed. A refused input starts no search, so the wait below then ends at its first
        // check.
        w.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(frequency);
        w.search();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.searching(); }, test::patience_ms));
    }
    // The operations posted since the login, in order.
    QStringList operations() const
    {
        QStringList out;
        for (qsizetype i = first_post; i < server.posts().size(); ++i)
            out << test::LoopbackHttpServer::soap_operation(server.posts()[i].body);
        return out;
    }

    // Declared first, so it is set up before the other members and torn down after them.
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    test::LoopbackHttpServer server;
    test::FakeKeychain keychain;
    rr::search::SearchWindowContext context;
    int import_windows = 0;
    qsizetype first_post = 0;
};

} // namespace searchtest
