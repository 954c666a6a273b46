/*
 * Drives the lookup window through its named widgets and compares what the user would see with
 * what reached the test server, the settings, the shared clipboard object and the list of opened
 * URLs. The fixture owns all of these, so two windows opened in one test share the same stored
 * state. Tests that need the service call serve() before open(), then find(), which clicks the
 * button and waits until the answer has been handled. County lookups skip the server and read the
 * list file that the fixture's constructor writes.
 */
#include "core/folders.h"
#include "core/settings.h"
#include "gps/gps_lookup_window.h"
#include "gps_window_fixture.h"
#include "support/loopback_http_server.h"
#include "support/scripted_dialogs.h"
#include "support/waits.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using gps::LookupKind;

namespace {

// Keeps the event loop running while it polls, so replies and timers of the window are still
// handled. Returns false if the condition does not hold within the patience time.
bool wait_until(const std::function<bool()> &done)
{
    return QTest::qWaitFor(done, test::patience_ms);
}

// A fixture that cannot be opened gives empty bytes, so the mistake shows later as a lookup with
// the wrong result.
QByteArray fixture_bytes(const char *name)
{
    QFile file(test::fixture(QStringLiteral("gps/") + QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The windows are locals of the test bodies, so they are destroyed before the clipboard object and
// the server they work with.
class GpsLookup : public ::testing::Test
{
protected:
    GpsLookup() { gpstest::write_location_list(env); }

    // Call it after the settings and the list file are in place, as the tests expect the window to
    // start from them. The generous timeout keeps a slow machine from turning an answer into a
    // failure.
    std::unique_ptr<gps::GpsLookupWindow> open()
    {
        auto w = std::make_unique<gps::GpsLookupWindow>(clipboard);
        w->fetch().set_timeout_ms(test::patience_ms);
        w->show();
        return w;
    }
    // Points the lookup at the test server with a key.
    void serve()
    {
        // RemovePath leaves scheme, host and port. The window itself adds /maps/api/geocode/xml,
        // which is why the page below is registered under that path.
        core::save_setting(QStringLiteral("geocode_url"),
            server.url(QString()).toString(QUrl::RemovePath), QStringLiteral("gps"));
        core::save_setting(
            QStringLiteral("geocode_key"), QStringLiteral("key123"), QStringLiteral("gps"));
        server.set_page(
            QStringLiteral("/maps/api/geocode/xml"), fixture_bytes("geocode_two_results.xml"));
    }
    // Finds a child by object name and type; a base class such as QWidget also matches. Callers
    // dereference the result at once, so the name must exist with a fitting type.
    template<typename T = QLineEdit>
    T *box(gps::GpsLookupWindow &w, const char *name)
    {
        T *found = w.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(gps::GpsLookupWindow &w, const char *name) { return box(w, name)->text(); }
    QString status(gps::GpsLookupWindow &w) { return box<QLabel>(w, "Label1")->text(); }
    // Runs "Find GPS data" and waits for its answer.
    void find(gps::GpsLookupWindow &w)
    {
        // The button is disabled while a request runs, so its return to enabled marks the end, for
        // a failure as much as for an answer. A lookup that never starts a request passes the wait
        // immediately.
        auto *button = box<QPushButton>(w, "Command3s(0)");
        button->click();
        EXPECT_TRUE(wait_until([button] { return button->isEnabled(); }));
    }

    // Declared first, so the temporary environment exists before the other members are built and
    // outlives them.
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    test::LoopbackHttpServer server;
    core::GpsClipboard clipboard;
};

} // namespace

TEST_F(GpsLookup, OpensWithTheFirstChoicesWhenNothingIsStored)
{
    auto w = open();
    EXPECT_EQ(w->kind(), LookupKind::Street);
    EXPECT_TRUE(box<QRadioButton>(*w, "option1(0)")->isChecked());
    // The panel number equals the number of the kind: with kind 0 chosen, Picture3(0) is enabled
    // and panels 1 to 4 are not.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(box<QWidget>(*w, qPrintable(QStringLiteral("Picture3(%1)").arg(i)))->isEnabled(),
            i == 0);
    EXPECT_EQ(box<QComboBox>(*w, "Combo1")->currentText(), "US");
    EXPECT_EQ(box<QComboBox>(*w, "Combo1s")->currentText(), "AK");
    EXPECT_EQ(box<QComboBox>(*w, "Combo1s")->count(), 56);
    EXPECT_TRUE(box<QCheckBox>(*w, "Check1")->isChecked());
    EXPECT_TRUE(box<QCheckBox>(*w, "Check2")->isChecked());
    EXPECT_EQ(text(*w, "Text2"), "Grand Canyon");
    EXPECT_EQ(text(*w, "Text3"), "AMS");
    EXPECT_TRUE(box<QComboBox>(*w, "text1s")->currentText().isEmpty());
    EXPECT_TRUE(text(*w, "Text2s").isEmpty());
    EXPECT_TRUE(text(*w, "Text3s").isEmpty());
    // The result boxes start at "0", not empty. Later tests use this to tell an untouched box from
    // one that a lookup has cleared.
    for (const char *result : {"Text7s", "Text8s", "Text4", "Text5"})
        EXPECT_EQ(text(*w, result), "0") << result;
}

// The first window changes each input away from its default and is closed and destroyed at the end
// of the block. The second can therefore know the values just from the settings.
TEST_F(GpsLookup, InputsAndChoicesSurviveAReopen)
{
    {
        auto w = open();
        box<QRadioButton>(*w, "option1(2)")->click();
        box<QComboBox>(*w, "text1s")->setEditText(QStringLiteral("12 Main St"));
        box(*w, "Text2s")->setText(QStringLiteral("Springfield"));
        box(*w, "Text3s")->setText(QStringLiteral("90210"));
        box(*w, "Text2")->setText(QStringLiteral("Alcatraz"));
        box(*w, "Text3")->setText(QStringLiteral("JFK"));
        box<QComboBox>(*w, "Combo1s")->setCurrentText(QStringLiteral("TX"));
        box<QComboBox>(*w, "Combo1")->setCurrentIndex(6);
        // The list is sorted, so index 1 is "NY / Kings" although that county stands last in the
        // file.
        box<QComboBox>(*w, "Combo3")->setCurrentIndex(1);
        box<QCheckBox>(*w, "Check1")->setChecked(false);
        box<QCheckBox>(*w, "Check2")->setChecked(false);
        w->close();
    }
    // The state is stored as a number, not as "TX". The default "x" would come back if nothing had
    // been saved.
    EXPECT_EQ(core::get_setting(QStringLiteral("gpsstate"), QStringLiteral("x"), "gps"), "47");
    // The kind is stored as one flag per radio button, so the old choice must be written as
    // "False" when another is made.
    EXPECT_EQ(core::get_rr_setting(QStringLiteral("gps_optie2"), QStringLiteral("x")), "True");
    EXPECT_EQ(core::get_rr_setting(QStringLiteral("gps_optie0"), QStringLiteral("x")), "False");
    auto w = open();
    EXPECT_EQ(w->kind(), LookupKind::County);
    EXPECT_FALSE(box<QWidget>(*w, "Picture3(0)")->isEnabled());
    EXPECT_TRUE(box<QWidget>(*w, "Picture3(2)")->isEnabled());
    EXPECT_EQ(box<QComboBox>(*w, "text1s")->currentText(), "12 Main St");
    EXPECT_EQ(text(*w, "Text2s"), "Springfield");
    EXPECT_EQ(text(*w, "Text3s"), "90210");
    EXPECT_EQ(text(*w, "Text2"), "Alcatraz");
    EXPECT_EQ(text(*w, "Text3"), "JFK");
    EXPECT_EQ(box<QComboBox>(*w, "Combo1s")->currentText(), "TX");
    EXPECT_EQ(box<QComboBox>(*w, "Combo1")->currentText(), "UK");
    EXPECT_EQ(box<QComboBox>(*w, "Combo3")->currentText(), "NY / Kings");
    // A country other than the US hides the state.
    EXPECT_FALSE(box<QCheckBox>(*w, "Check1")->isVisibleTo(w.get()));
    // isVisibleTo() asks whether the widget would show inside this window, so the result does not
    // depend on the window being on the screen.
    EXPECT_FALSE(box<QComboBox>(*w, "Combo1s")->isVisibleTo(w.get()));
    // Being hidden does not reset the box: the unticked state comes back from the settings all the
    // same.
    EXPECT_FALSE(box<QCheckBox>(*w, "Check1")->isChecked());
    EXPECT_FALSE(box<QCheckBox>(*w, "Check2")->isChecked());

    // The last of several stored kinds wins.
    core::save_rr_setting(QStringLiteral("gps_optie4"), QStringLiteral("True"));
    // The flag for kind 2 is still "True", so two flags are now set, and 4 (airport) wins over 2
    // (county).
    auto again = open();
    EXPECT_EQ(again->kind(), LookupKind::Airport);
    EXPECT_TRUE(box<QWidget>(*again, "Picture3(4)")->isEnabled());
    EXPECT_FALSE(box<QWidget>(*again, "Picture3(2)")->isEnabled());
}

TEST_F(GpsLookup, EachKindSendsItsRequest)
{
    serve();
    auto w = open();
    // Without the map box ticked, the answers below do not each write and open a map page.
    box<QCheckBox>(*w, "Check2")->setChecked(false);
    box<QComboBox>(*w, "text1s")->setEditText(QStringLiteral("12 Main St"));
    box(*w, "Text2s")->setText(QStringLiteral("Springfield"));
    box<QComboBox>(*w, "Combo1s")->setCurrentText(QStringLiteral("TX"));
    find(*w);
    box<QCheckBox>(*w, "Check1")->setChecked(false); // the state unticked: the country goes
    find(*w);
    box<QCheckBox>(*w, "Check1")->setChecked(true);
    // Index 4 is sent as "The Netherlands". The state box is ticked again and still holds TX, yet
    // the request carries the country alone, because a state goes only with the US.
    box<QComboBox>(*w, "Combo1")->setCurrentIndex(4);
    find(*w);
    w->choose_kind(LookupKind::Zip);
    box(*w, "Text3s")->setText(QStringLiteral("90210"));
    find(*w);
    // Nothing is typed for this kind: the request uses the default place "Grand Canyon".
    w->choose_kind(LookupKind::Place);
    find(*w);
    w->choose_kind(LookupKind::Airport);
    box(*w, "Text3")->setText(QStringLiteral("ams"));
    find(*w);
    // The airport code is put in capitals in the box as well as in the request.
    EXPECT_EQ(text(*w, "Text3"), "AMS");
    const QString path = QStringLiteral("/maps/api/geocode/xml?address=");
    // Comparing the whole list checks the order and also that no lookup sent a second request.
    // Spaces inside a part become %20, while the parts are joined with ",+".
    EXPECT_EQ(server.requests(),
        QStringList({path + "12%20Main%20St,+Springfield,+TX&key=key123",
            path + "12%20Main%20St,+Springfield,+US&key=key123",
            path + "12%20Main%20St,+Springfield,+The%20Netherlands&key=key123",
            path + "zipcode:%2090210&key=key123", path + "Grand%20Canyon&key=key123",
            path + "AMS+airport&key=key123"}));
    // The key never shows.
    EXPECT_FALSE(status(*w).contains(QStringLiteral("key123")));
}

TEST_F(GpsLookup, AnswersFillTheBoxesOrSayWhyNot)
{
    serve();
    auto w = open();
    w->choose_kind(LookupKind::Place);
    find(*w);
    EXPECT_EQ(text(*w, "Text7s"), "39.799017");
    EXPECT_EQ(text(*w, "Text8s"), "-89.643957");
    EXPECT_EQ(text(*w, "Text4"), "62701");
    EXPECT_TRUE(status(*w).isEmpty());
    EXPECT_EQ(clipboard.latitude, "39.799017");
    EXPECT_EQ(clipboard.longitude, "-89.643957");
    // "Show Map" ticked: the page is written and opened.
    const QString page = core::app_data_folder() + QStringLiteral("/map.html");
    ASSERT_TRUE(QFile::exists(page));
    EXPECT_EQ(dialogs.urls(), QStringList {QUrl::fromLocalFile(page).toString()});

    server.set_page(
        QStringLiteral("/maps/api/geocode/xml"), fixture_bytes("geocode_no_postal_code.xml"));
    find(*w);
    EXPECT_EQ(text(*w, "Text7s"), "36.099763");
    // This answer has no postal code, so the box is emptied; otherwise 62701 from the lookup
    // before would stand beside the new position.
    EXPECT_TRUE(text(*w, "Text4").isEmpty());

    // One row per way to fail: what the server sends, whether it answers at all, and the exact
    // text the user must see.
    struct Failure
    {
        QByteArray body;
        int status;
        bool silent;
        const char *says;
    };
    // The same error page is served with status 500 and then 200. The two messages differ, so the
    // HTTP status has to be judged before the body is parsed.
    const Failure failures[] = {
        {fixture_bytes("geocode_zero_results.xml"), 200, false, "No result found (ZERO_RESULTS)."},
        {fixture_bytes("geocode_error_page.html"), 500, false,
            "The geocoding service answered with HTTP error 500."},
        {fixture_bytes("geocode_error_page.html"), 200, false,
            "The geocoding service's answer could not be read."},
        {{}, 200, true, "No answer from the geocoding service."},
    };
    for (const Failure &f : failures) {
        server.set_page(QStringLiteral("/maps/api/geocode/xml"), f.body, f.status);
        // Set on each round, since the server keeps the value from the round before.
        server.set_silent(f.silent);
        // Nothing comes from a silent service, however long the lookup waits.
        w->fetch().set_timeout_ms(f.silent ? 300 : test::patience_ms);
        find(*w);
        EXPECT_EQ(status(*w), QLatin1String(f.says));
        EXPECT_EQ(box<QLabel>(*w, "Label1")->toolTip(), QLatin1String(f.says));
        // A failed lookup clears the boxes, so the position of an earlier search cannot be taken
        // for the new one.
        EXPECT_TRUE(text(*w, "Text7s").isEmpty());
        EXPECT_TRUE(text(*w, "Text4").isEmpty());
        // The clipboard keeps the last position found.
        EXPECT_EQ(clipboard.latitude, "36.099763");
    }
    // Two lookups succeeded and opened the map; the four failures added nothing.
    EXPECT_EQ(dialogs.urls().size(), 2);
}

TEST_F(GpsLookup, WithoutAKeyNothingIsSent)
{
    serve();
    // Overwrites the key that serve() has just stored; the address stays valid, so the missing key
    // is the one reason to refuse.
    core::save_setting(QStringLiteral("geocode_key"), QString(), QStringLiteral("gps"));
    auto w = open();
    box<QPushButton>(*w, "Command3s(0)")->click();
    EXPECT_EQ(status(*w),
        "No geocoding service is set up: the setting \"geocode_key\" (section \"gps\") is empty.");
    EXPECT_TRUE(box<QPushButton>(*w, "Command3s(0)")->isEnabled());
    // Gives a request that was sent by mistake time to arrive; checking at once would prove
    // little.
    test::pass_time(50);
    EXPECT_TRUE(server.requests().isEmpty());
    // Still the starting "0": the refusal comes before the result boxes are cleared.
    EXPECT_EQ(text(*w, "Text7s"), "0");
}

TEST_F(GpsLookup, ARequestIsOneAtATimeAndClosingEndsIt)
{
    serve();
    // A silent server keeps the request open, and the long timeout below keeps it from ending by
    // itself before the window is closed.
    server.set_silent(true);
    auto w = open();
    w->fetch().set_timeout_ms(5000);
    auto *button = box<QPushButton>(*w, "Command3s(0)");
    button->click();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(w->fetch().busy());
    // Waits until the request has arrived, so that closing really meets one in flight.
    EXPECT_TRUE(wait_until([this] { return server.requests().size() == 1; }));
    w->close();
    // Checked without running the event loop in between: close() must end the request before it
    // returns.
    EXPECT_FALSE(w->fetch().busy());
    test::pass_time(50);
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(GpsLookup, CountyCentresComeFromTheList)
{
    auto w = open();
    w->choose_kind(LookupKind::County);
    box(*w, "Text3")->setText(QStringLiteral("jfk"));
    box(*w, "Text4")->setText(QStringLiteral("123"));
    // Even with no county chosen, the call puts the airport code in capitals and clears the postal
    // code, but leaves the position boxes as they were.
    w->find_gps_data(); // no county chosen
    EXPECT_EQ(text(*w, "Text3"), "JFK");
    EXPECT_TRUE(text(*w, "Text4").isEmpty());
    EXPECT_EQ(text(*w, "Text7s"), "0");

    auto *list = box<QComboBox>(*w, "Combo3");
    ASSERT_EQ(list->itemText(0), "A / B");
    list->setCurrentIndex(0);
    w->find_gps_data();
    // Read straight after the call, with no wait, because the position comes from the list file
    // and not over the network.
    EXPECT_EQ(text(*w, "Text7s"), "40.1");
    EXPECT_EQ(text(*w, "Text8s"), "-75.2");
    EXPECT_EQ(list->toolTip(), "A / B");
    EXPECT_EQ(clipboard.latitude, "40.1");
    EXPECT_EQ(clipboard.longitude, "-75.2");
    EXPECT_EQ(dialogs.urls().size(), 1); // the map page of the position

    w->clear_address();
    // Clearing the address also drops the chosen county; -1 is Qt's index for no selection.
    EXPECT_EQ(list->currentIndex(), -1);
}

TEST_F(GpsLookup, CopyGpsAndTheEnterKey)
{
    serve();
    auto w = open();
    box<QCheckBox>(*w, "Check2")->setChecked(false);
    box(*w, "Text7s")->setText(QStringLiteral("40.1"));
    box(*w, "Text8s")->setText(QStringLiteral("-75.2"));
    // The range is cut down to its leading number, so "12abc" becomes "12" both in the box and in
    // the shared clipboard object.
    box(*w, "Text5")->setText(QStringLiteral("12abc"));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    w->copy_gps();
    EXPECT_EQ(text(*w, "Text5"), "12");
    EXPECT_EQ(clipboard.range, "12");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "40.1,-75.2");

    // With the latitude empty, the shared object takes over the empty value, while the system
    // clipboard keeps its old text and never receives half a position such as ",-75.2".
    box(*w, "Text7s")->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    w->copy_gps();
    EXPECT_TRUE(clipboard.latitude.isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");

    // Enter in the city box starts nothing; in the airport box it looks up.
    QTest::keyClick(box(*w, "Text2s"), Qt::Key_Return);
    test::pass_time(50);
    EXPECT_TRUE(server.requests().isEmpty());
    w->choose_kind(LookupKind::Airport);
    box(*w, "Text3")->setText(QStringLiteral("sfo"));
    QTest::keyClick(box(*w, "Text3"), Qt::Key_Return);
    // The capitals appear during the key press itself; the position needs the server's reply and
    // is waited for below.
    EXPECT_EQ(text(*w, "Text3"), "SFO");
    EXPECT_TRUE(wait_until([this] { return server.requests().size() == 1; }));
    EXPECT_TRUE(wait_until([&] { return text(*w, "Text7s") == "39.799017"; }));
}
