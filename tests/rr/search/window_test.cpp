/*
 * Drives the frequency search window through its widgets and methods against the fixture's
 * scripted server, dialogs and keychain, and checks what the user sees, what is saved as settings
 * and what is posted. Tests of the login itself mostly stop the window's timer and call login() by
 * hand, while tests of what follows take a window from connected(). Server answers and saved
 * settings stay in force until a later line replaces them, so the order of the blocks inside a
 * test matters. Replies arrive through the event loop, which is why outcomes are awaited with
 * qWaitFor before they are checked.
 */
#include "rr/search/search_window_opener.h"
#include "search_fixture.h"
#include "support/waits.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace searchtest;

namespace {

// Finds the label by its object name, as the other helpers do: findChild returns null for a name
// no widget has, so a name changed in the window must be changed here as well.
QString status(rr::search::FrequencySearchWindow &w)
{
    return w.findChild<QLabel *>("lbl_status")->text();
}

bool frame_enabled(rr::search::FrequencySearchWindow &w)
{
    return w.findChild<QGroupBox *>("Frame1")->isEnabled();
}

// Runs the login and waits until it has come to an end.
void log_in(rr::search::FrequencySearchWindow &w)
{
    // The window's own timer would start a login too; stopped first, it leaves this call as the
    // only one.
    w.login_timer()->stop();
    w.login();
    // Waiting for connected() would run into the time-out on the failures this helper is used for.
    // A changed text alone might still leave a request open, so the client must be idle as well.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return status(w) != "---" && !w.client().busy(); }, test::patience_ms));
}

} // namespace

TEST_F(SearchWindowTest, LoginOutcomesShowTheirTexts)
{
    const QString domain = "www.radioreference.com";
    {
        // No login() call here: the window's timer starts it once qWaitFor runs the event loop.
        // The checks before that see the state in which the window opens, with the frame locked
        // and the status at "---".
        auto w = make();
        EXPECT_EQ(w->windowTitle(), domain + " USA Search build 005");
        EXPECT_FALSE(frame_enabled(*w));
        EXPECT_EQ(status(*w), "---");
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->connected(); }, test::patience_ms));
        EXPECT_EQ(status(*w), "Connected. Your subscription expires on: 12-31-2027");
        EXPECT_TRUE(frame_enabled(*w));
        EXPECT_EQ(dialogs.count(test::DialogCall::Beep), 1);
        EXPECT_FALSE(w->findChild<QPushButton *>("LogInBtn")->isEnabled());
    }
    // Both failing answers are made from the good one by replacing a piece of it. If the fixture's
    // text changes, replace() finds nothing, the good answer goes out and the case fails for that
    // reason.
    const struct
    {
        const char *what;
        QByteArray user_data;
        // The fault comes with HTTP status 500, yet its faultstring has to reach the user, so the
        // body must be read despite the error status.
        int http;
        const char *status;
        const char *message;
    } cases[] = {
        {"fault",
            fixture_bytes("rr/search/answer_getUserData.xml")
                .replace(
                    "<ns1:getUserDataResponse><return><username>tester</username><subExpireDate>"
                    "12-31-2027</subExpireDate></return></ns1:getUserDataResponse>",
                    "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Client</faultcode><faultstring>Invalid "
                    "Username or Password</faultstring></SOAP-ENV:Fault>"),
            500, "Error, can't read user data from RR server.", "Invalid Username or Password"},
        {"no expiry", fixture_bytes("rr/search/answer_getUserData.xml").replace("12-31-2027", ""),
            200, "No connection", "No Response From Web Service."},
    };
    for (const auto &c : cases) {
        server.set_soap_answer("getUserData", c.user_data, c.http);
        dialogs.clear();
        auto w = make();
        log_in(*w);
        EXPECT_EQ(status(*w), c.status) << c.what;
        EXPECT_TRUE(dialogs.last_message().contains(c.message)) << c.what;
        EXPECT_FALSE(frame_enabled(*w)) << c.what;
        EXPECT_FALSE(w->connected()) << c.what;
    }
    // No service description.
    server.set_page("/soap2/?wsdl&v=15", "missing", 404);
    // This case comes last because nothing in the test puts the service description back. It has a
    // status text of its own, so the user can tell it from a login that was refused.
    auto w = make();
    log_in(*w);
    EXPECT_EQ(status(*w), "Error, can not load WSDL file. Check firewall settings.");
    EXPECT_FALSE(frame_enabled(*w));
}

TEST_F(SearchWindowTest, WithoutAnAccountNothingIsSent)
{
    core::save_rr_setting("user", "");
    {
        auto w = make();
        // The message is there before login() is called, so opening the window without a user name
        // is enough to bring it and the first import window.
        EXPECT_EQ(dialogs.messages(),
            QStringList({"Please open Radioreference Import window and enter your username "
                         "and password."}));
        EXPECT_EQ(import_windows, 1);
        w->login_timer()->stop();
        w->login();
        EXPECT_EQ(dialogs.last_message(),
            "Please enter your www.radioreference.com username in the RR import window.");
        // The count runs on from the first check: login() brought the import window a second time.
        EXPECT_EQ(import_windows, 2);
    }
    EXPECT_TRUE(server.requests().isEmpty());

    // A user without a password: the masked question; cancelled, nothing goes out.
    core::save_rr_setting("user", "tester");
    // With the keychain emptied the account has a user name and nothing else. Clearing the dialogs
    // starts the counts below at zero.
    keychain.entries.clear();
    dialogs.clear();
    {
        auto w = make();
        w->login_timer()->stop();
        w->login();
        // The message follows the password question, so once it has been counted the question has
        // been counted too.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return dialogs.count(test::DialogCall::Message) == 1; }, test::patience_ms));
        EXPECT_EQ(dialogs.count(test::DialogCall::Password), 1);
        EXPECT_EQ(dialogs.last_message(), "Please enter your www.radioreference.com password.");
    }
    EXPECT_TRUE(server.requests().isEmpty());

    // A typed password serves this window only: it is neither stored nor written anywhere.
    dialogs.passwords.push_back(QString::fromLatin1(password));
    auto w = make();
    w->login_timer()->stop();
    w->login();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->connected(); }, test::patience_ms));
    EXPECT_TRUE(keychain.entries.isEmpty());
    EXPECT_EQ(core::get_rr_setting("pass", "<none>x"), "<none>");
    // The characters &, < and > of the password have to arrive escaped, or the posted XML would be
    // broken.
    EXPECT_TRUE(server.posts().constLast().body.contains("pw&amp;&lt;1&gt;"));
}

TEST_F(SearchWindowTest, StateChoicesAreKeptAndComeBack)
{
    {
        auto w = make();
        for (const char *name : {"CboState", "cbostate1", "cbostate2"}) {
            EXPECT_EQ(list(*w, name)->count(), 61);
            EXPECT_EQ(list(*w, name)->currentText(), ">> Select State <<");
        }
        // A choice in the other lists alone is not kept.
        choose(*w, "cbostate1", "NV / Nevada");
        // Closing the window is what saves the choices, and only when the first list has one: the
        // Nevada chosen in the second list is dropped here.
        w->close();
    }
    EXPECT_EQ(core::get_rr_setting("rr_src_state1_text", "<none>x"), "<none>");
    {
        auto w = make();
        QComboBox *first = list(*w, "CboState");
        // Several entries share this text, so the position has to be set directly; a search by
        // text would stop at the first of them.
        first->setCurrentIndex(56); // the third "UK - Engeland"
        EXPECT_EQ(first->toolTip(), "UK - Engeland");
        choose(*w, "cbostate1", "NV / Nevada");
        w->close();
    }
    // Position, id and text are all saved. The text alone could not tell entry 56 from its
    // namesakes, and the id 603 read back below proves that the right one was restored.
    EXPECT_EQ(core::get_rr_setting("rr_src_state_lindex", "x"), "56");
    EXPECT_EQ(core::get_rr_setting("rr_src_state_id", "x"), "603");
    EXPECT_EQ(core::get_rr_setting("rr_src_state_text", "x"), "UK - Engeland");
    EXPECT_EQ(core::get_rr_setting("rr_src_state1_text", "x"), "NV / Nevada");
    // Once the first list has a choice the other two are saved with it, even one that still stands
    // on its placeholder.
    EXPECT_EQ(core::get_rr_setting("rr_src_state2_text", "x"), ">> Select State <<");
    {
        auto w = make();
        EXPECT_EQ(list(*w, "CboState")->currentIndex(), 56);
        EXPECT_EQ(list(*w, "CboState")->currentData().toInt(), 603);
        EXPECT_EQ(list(*w, "cbostate1")->currentText(), "NV / Nevada");
        EXPECT_EQ(list(*w, "cbostate2")->currentIndex(), 0);
        // Back on the placeholder: the stored choices stay as they were.
        list(*w, "CboState")->setCurrentIndex(0);
        choose(*w, "cbostate1", "CA / California");
        w->close();
    }
    // The first list stood on its placeholder at the close, so nothing was written, not even the
    // California chosen in the second list.
    EXPECT_EQ(core::get_rr_setting("rr_src_state_lindex", "x"), "56");
    EXPECT_EQ(core::get_rr_setting("rr_src_state1_text", "x"), "NV / Nevada");

    // A text no entry has leaves the list without a choice; the search then asks for a state.
    core::save_rr_setting("rr_src_state_text", "Atlantis");
    // The saved position is still 56 here, but the text decides: without a matching entry the list
    // ends at -1 and falls back neither to 56 nor to the placeholder at 0.
    auto w = make();
    EXPECT_EQ(list(*w, "CboState")->currentIndex(), -1);
}

TEST_F(SearchWindowTest, ColumnsAndTheirSavedWidths)
{
    // Saved widths are 15 times the pixels and the keys count from 1, so "listwidth3" with 3000
    // gives column 2 a width of 200. A saved 0 gives 100 pixels, and 12000, which would be 800, is
    // held at 666.
    core::save_setting("listwidth1", "0", "grid");
    core::save_setting("listwidth2", "12000", "grid");
    core::save_setting("listwidth3", "3000", "grid");
    auto w = make();
    QTreeWidget *tree = results(*w);
    ASSERT_EQ(tree->columnCount(), 14);
    EXPECT_EQ(tree->headerItem()->text(0), "Frequencies:");
    EXPECT_EQ(tree->headerItem()->text(9), "State:");
    EXPECT_EQ(tree->headerItem()->text(13), "ctid:");
    EXPECT_EQ(tree->columnWidth(0), 100);
    EXPECT_EQ(tree->columnWidth(1), 666);
    EXPECT_EQ(tree->columnWidth(2), 200);
    EXPECT_EQ(tree->columnWidth(9), 100);
    for (int c = 10; c < 14; ++c)
        EXPECT_TRUE(tree->isColumnHidden(c)) << c;
    EXPECT_EQ(list(*w, "Combo2")->count(), 155);
    EXPECT_EQ(list(*w, "Combo2")->currentIndex(), -1);

    tree->setColumnWidth(3, 80);
    w->close();
    // The corrected widths are written back, not the values found: 100 pixels as 1500 and 666 as
    // 9990. Column 3, set to 80, becomes 1200. The hidden columns from the eleventh on get no key.
    EXPECT_EQ(core::get_setting("listwidth1", "x", "grid"), "1500");
    EXPECT_EQ(core::get_setting("listwidth2", "x", "grid"), "9990");
    EXPECT_EQ(core::get_setting("listwidth4", "x", "grid"), "1200");
    EXPECT_EQ(core::get_setting("listwidth10", "x", "grid"), "1500");
    EXPECT_EQ(core::get_setting("listwidth11", "<none>x", "grid"), "<none>");
}

TEST_F(SearchWindowTest, ViewButtonsOpenThePagesOfTheSelectedRow)
{
    auto w = connected();
    choose(*w, "CboState", "CA / California");
    search(*w, "154.7912");
    QTreeWidget *tree = results(*w);
    ASSERT_EQ(tree->topLevelItemCount(), 4);
    const auto active = [&] {
        return QList<bool>({w->view_button_active(0), w->view_button_active(1),
            w->view_button_active(2), w->view_button_active(3)});
    };
    EXPECT_EQ(active(), QList<bool>({false, false, false, false}));

    // "City Water": system 517, county 201, no agency.
    tree->setCurrentItem(tree->topLevelItem(1));
    // setCurrentItem() sends no click, so the handler is called directly. It is what switches the
    // four buttons according to the row's ids.
    w->list_clicked();
    EXPECT_EQ(active(), QList<bool>({true, true, false, false}));
    // All four buttons are clicked but only two addresses are expected: an inactive button opens
    // nothing.
    for (int i = 0; i < 4; ++i)
        w->findChild<QPushButton *>(QStringLiteral("Command3(%1)").arg(i))->click();
    EXPECT_EQ(dialogs.urls(),
        QStringList({"https://www.radioreference.com/modules.php?name=RR&ctid=201",
            "https://www.radioreference.com/apps/db/?sid=517"}));

    // The ranch: agency 77 only, on an address from the "web_host" setting.
    core::save_rr_setting("web_host", "http://rr.example.org");
    dialogs.clear();
    tree->setCurrentItem(tree->topLevelItem(2));
    w->list_clicked();
    EXPECT_EQ(active(), QList<bool>({false, false, true, false}));
    w->view_page(2);
    w->view_page(1);
    EXPECT_EQ(dialogs.urls(), QStringList({"https://rr.example.org/modules.php?name=RR&aid=77"}));

    // A new search leaves the colours; a green button opens the page of whatever row is selected.
    search(*w, "154.7912");
    EXPECT_EQ(active(), QList<bool>({false, false, true, false}));
    tree->setCurrentItem(tree->topLevelItem(0));
    dialogs.clear();
    w->view_page(2);
    EXPECT_EQ(dialogs.urls(), QStringList({"https://rr.example.org/modules.php?name=RR&aid=0"}));
}

TEST_F(SearchWindowTest, CopyPutsTheTenShownColumnsOnTheClipboard)
{
    auto w = connected();
    QClipboard *clipboard = QApplication::clipboard();
    // The marker text shows that a copy without results leaves the clipboard as it was, rather
    // than emptying it.
    clipboard->setText("before");
    w->findChild<QPushButton *>("Command4")->click();
    EXPECT_EQ(clipboard->text(), "before");

    choose(*w, "CboState", "NV / Nevada");
    choose(*w, "cbostate1", "TX / Texas");
    // The second state's request gets the same Nevada record, so the two rows differ in their
    // state column alone and come in the order of the lists.
    server.set_soap_answer_when("searchStateFreq", state_marker(48),
        fixture_bytes("rr/search/answer_searchStateFreq_nv.xml"));
    search(*w, "154.7912");
    ASSERT_EQ(rows(*w).size(), 2);
    w->findChild<QPushButton *>("Command4")->click();
    // A tab follows every column, the last one too, and each row ends in CRLF. Empty columns keep
    // their tab, so that a spreadsheet lines the rows up; the hidden id columns are left out.
    EXPECT_EQ(clipboard->text(),
        "154.79125\tNevada Fire\tNV FIRE\t\t100.0 PL\t\tM\t\tClark\tNV / Nevada\t\r\n"
        "154.79125\tNevada Fire\tNV FIRE\t\t100.0 PL\t\tM\t\tClark\tTX / Texas\t\r\n");

    // This part checks nothing and runs only when the variable names a directory. The short wait
    // lets the shown window be laid out and painted before it is grabbed.
    if (qEnvironmentVariableIsSet("ZOR_SCREENSHOT_DIR")) {
        choose(*w, "cbostate1", "CA / California");
        list(*w, "Combo2")->setCurrentIndex(0);
        search(*w, "154.7912");
        results(*w)->setCurrentItem(results(*w)->topLevelItem(2));
        w->list_clicked();
        w->show();
        QTest::qWait(100);
        w->grab().save(qEnvironmentVariable("ZOR_SCREENSHOT_DIR") + "/frm_rr_search.png");
    }
}

TEST_F(SearchWindowTest, TheOpenerActsOnlyWithAnAccountAndAFrequency)
{
    auto *owner = new QWidget;
    rr::search::SearchWindowOpener opener(owner, std::make_unique<test::FakeKeychain>());
    opener.search_frequency("154.7912");
    ASSERT_NE(opener.window(), nullptr);
    EXPECT_TRUE(opener.window()->isVisible());
    EXPECT_EQ(opener.window()->findChild<QLineEdit *>("Text1")->text(), "154.7912");
    rr::search::FrequencySearchWindow *first = opener.window();
    opener.search_frequency("851");
    // A window is already open, and the second call changes neither its text nor the window
    // itself; open() gives back the same one.
    EXPECT_EQ(first->findChild<QLineEdit *>("Text1")->text(), "154.7912");
    EXPECT_EQ(opener.open(), first);
    first->close();
    // The opener lets go of a closed window only after the event loop has run, so this is awaited.
    // The pointer kept in first must not be used after this.
    EXPECT_TRUE(QTest::qWaitFor([&] { return opener.window() == nullptr; }, test::patience_ms));

    core::save_rr_setting("user", "");
    opener.search_frequency("154.7912");
    EXPECT_EQ(opener.window(), nullptr);
    delete owner;
}

TEST_F(SearchWindowTest, HiddenCountyAndTagSearchesAndTheCountryStates)
{
    auto w = connected();
    // The county mode asks searchCountyFreq with the whole frequency and shows nothing.
    server.set_soap_answer("searchCountyFreq",
        fixture_bytes("rr/search/answer_searchStateFreq_nv.xml")
            .replace("searchStateFreq", "searchCountyFreq"));
    QComboBox *county = list(*w, "CboCounty");
    // The window is not shown, so isVisible() would be false for any child; isVisibleTo() asks
    // whether the list would appear with its window.
    EXPECT_FALSE(county->isVisibleTo(w.get()));
    county->addItem("Clark", 3201);
    county->setCurrentIndex(0);
    w->findChild<QRadioButton *>("Option2(1)")->setChecked(true);
    choose(*w, "CboState", "NV / Nevada");
    search(*w, "154.7912");
    EXPECT_EQ(operations(), QStringList({"searchCountyFreq"}));
    // The frequency goes out as a whole number, rounded and not cut: 154.7912 becomes 155. The
    // county's id comes from the data of the list entry, not from its text.
    EXPECT_TRUE(server.posts().constLast().body.contains(
        "<ctid xsi:type=\"xsd:int\">3201</ctid><freq xsi:type=\"xsd:int\">155</freq>"));
    EXPECT_TRUE(rows(*w).isEmpty());

    // The tag search lists the county's frequencies of the tag.
    server.set_soap_answer("getCountyFreqsByTag",
        fixture_bytes("rr/search/answer_searchStateFreq_nv.xml")
            .replace("searchStateFreq", "getCountyFreqsByTag"));
    list(*w, "Combo1(0)")->addItem("Fire Dispatch", 3);
    list(*w, "Combo1(0)")->setCurrentIndex(0);
    w->findChild<QPushButton *>("Command1")->click();
    QTreeWidget *tags = w->findChild<QTreeWidget *>("ListView1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return tags->topLevelItemCount() == 1; }, test::patience_ms));
    EXPECT_EQ(tags->topLevelItem(0)->text(0), "154.79125");
    EXPECT_EQ(tags->topLevelItem(0)->text(1), "Nevada Fire");
    EXPECT_EQ(tags->topLevelItem(0)->text(2), "NV FIRE");
    EXPECT_EQ(tags->columnCount(), 9);
    EXPECT_TRUE(server.posts().constLast().body.contains(
        "<ctid xsi:type=\"xsd:int\">3201</ctid><tag xsi:type=\"xsd:int\">3</tag>"));

    // The country's states replace the first list; a position stands for the state's id.
    core::save_rr_setting("country", "1");
    // The country is saved before this second window is made.
    auto c = connected();
    server.set_soap_answer("getCountryInfo",
        fixture_bytes("rr/search/answer_getUserData.xml")
            .replace("getUserData", "getCountryInfo")
            .replace("<username>tester</username><subExpireDate>12-31-2027</subExpireDate>",
                "<stateList><item><stid>32</stid><stateName>Nevada</stateName><stateCode>NV</"
                "stateCode>"
                "</item></stateList>"));
    c->get_country_data();
    QComboBox *first = list(*c, "CboState");
    // The 61 built-in entries are gone: what is left is the placeholder and the one state of the
    // answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->count() == 2; }, test::patience_ms));
    EXPECT_EQ(first->itemText(0), ">>>  Select State <<<");
    EXPECT_EQ(first->itemText(1), "NV / Nevada");
    // The stid 32 of the answer is not kept as the entry's data, and the search below must still
    // post the recorded Nevada request, byte for byte.
    EXPECT_EQ(first->itemData(1).toInt(), 0);
    EXPECT_EQ(status(*c), "Please select State.");
    first->setCurrentIndex(1);
    // Both windows have posted to the same server by now, so the index of this search's first post
    // is noted before it starts.
    first_post = server.posts().size();
    search(*c, "154.7912");
    EXPECT_EQ(
        server.posts()[first_post].body, fixture_bytes("rr/search/request_searchStateFreq_nv.xml"));
    ASSERT_EQ(rows(*c).size(), 1);
    EXPECT_EQ(rows(*c)[0][rr::search::col_state], "NV / Nevada");
}
