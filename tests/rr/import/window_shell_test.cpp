// The import window's shell without a service: the start-up from the stored options and the
// close that writes them back, the filters with their indicators, the tree and list commands,
// the free quick key, the pages, the raw answer files, the reset and the layout.
#include "core/settings.h"
#include "model/workspace.h"
#include "rr/import/import_settings.h"
#include "rr/import/import_window.h"
#include "rr/import/tree_widgets.h"
#include "support/fake_keychain.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/waits.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>

using namespace rr::import;

namespace {

// Display nodes from key, parent and text, with the tree's own colours.
QList<Node> plain_nodes(std::initializer_list<std::array<const char *, 3>> list)
{
    QList<Node> nodes;
    for (const auto &[key, parent, text] : list)
        nodes.append(
            Node {QString::fromUtf8(key), QString::fromUtf8(parent), QString::fromUtf8(text), {}});
    return nodes;
}

// Opens an ImportWindow over a temporary environment, scripted dialogs and a fake keychain. A test
// stores options and queues the start-up's dialog answers before open(), because the window needs
// both while it starts. The destructor's body deletes the window before the members it uses go
// away.
class ImportShell : public ::testing::Test
{
public:
    void open()
    {
        // Intervals of 10 and 20 ms keep the waits for the blink, the recount and the untick
        // short.
        ImportIntervals intervals;
        intervals.blink = 20;
        intervals.recount = 10;
        intervals.uncheck = 10;
        window = new ImportWindow(&keychain, nullptr, intervals);
        // A close must leave the object alive: tests read is_loaded() after it, and the window is
        // deleted by the fixture or the test.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    ~ImportShell() override { delete window; }

    template<class T = QWidget>
    T *find(const QString &name) const
    {
        // A wrong name is reported but does not stop the test here: the null pointer goes back to
        // the caller, so look at the first failure when a test crashes.
        T *w = window->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QCheckBox *box(const QString &name) const { return find<QCheckBox>(name); }
    QColor colour(int indicator) const
    {
        // Indicators 0 to 5 belong to the talkgroup types and 6 to the service tag filter; the
        // state shows in the label's text colour.
        return find<QLabel>(control_name("Label13", indicator))
            ->palette()
            .color(QPalette::WindowText);
    }
    QString stored(const QString &name) const
    {
        // The fallback stands for a name that was not written; the tests compare with "?" to tell
        // that from a stored empty value.
        return core::get_rr_setting(name, QStringLiteral("?x"));
    }

    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    test::FakeKeychain keychain;
    ImportWindow *window = nullptr;
};

const QColor grey(128, 128, 128);
const QColor green(0, 255, 0);
const QColor red(255, 0, 0);

// A value of every row unlike its default, as a user may have left them.
QMap<QString, QString> non_default_store()
{
    QMap<QString, QString> values;
    for (const SettingRow &row : import_setting_rows()) {
        // A row without a count still names one value, hence at least one pass.
        for (int i = 0; i < std::max(row.count, 1); ++i) {
            const QString name = setting_name(row, i);
            const QString def = QLatin1String(row.default_text);
            switch (row.form) {
            case SettingForm::Check:
            case SettingForm::StateNumber:
                // The default has to be looked at, because a box that starts ticked needs "0" to
                // differ.
                values[name] = def == QLatin1String("1x") ? "0" : "1";
                break;
            case SettingForm::TypeFilter:
                // One type of the six stays on, so the start-up has no type warning to give.
                values[name] = i == 3 ? "1" : "0";
                break;
            case SettingForm::Option:
                // The options are radio buttons: one may be "True", here the third in place of the
                // default first.
                values[name] = i == 2 ? "True" : "False";
                break;
            // The led rows get words their choice boxes know, such as "Magenta" for Combo4(7); the
            // remaining texts are made from the setting's name, so two rows that change places
            // would show.
            case SettingForm::Text:
                if (name == "user")
                    values[name] = "tester";
                else if (name.startsWith("ledtag"))
                    values[name] = "Law Dispatch";
                else if (name.startsWith("ledcolor"))
                    values[name] = "Magenta";
                else if (name.startsWith("ledpattern"))
                    values[name] = "Slow";
                else
                    values[name] = "Drop " + name;
                break;
            // Numbers need values within their ranges and are set by name after the loop.
            case SettingForm::Number:
                break;
            case SettingForm::Password:
            case SettingForm::Scrambled:
                break;
            }
        }
    }
    // The number 223 is the United Kingdom's entry in cmb_country. The four window values are in
    // twips, 15 to the pixel: a width of 11700 is 780 pixels.
    values["country"] = "223";
    values["window_left"] = "150";
    values["window_top"] = "300";
    values["window_width"] = "11700";
    values["window_height"] = "8400";
    return values;
}

} // namespace

TEST_F(ImportShell, AnEmptyStoreOpensWithTheDefaults)
{
    open();
    EXPECT_TRUE(window->is_loaded());
    // 100, 100 twips and 11600 x 8000 twips at the least: larger where the controls need it
    // and the screen has room.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A pixel is 15 twips here, so 100 gives 6. The place may be further left or higher, because a
    // window that grows moves back onto the screen.
    EXPECT_LE(window->pos().x(), 100 / 15);
    EXPECT_LE(window->pos().y(), 100 / 15);
    // 11600 / 15 is 773 and 8000 / 15 is 533; a smaller screen lowers the bound.
    EXPECT_GE(window->width(), std::min(11600 / 15, screen.width()));
    EXPECT_GE(window->height(), std::min(8000 / 15, screen.height()));
    const int opened_width = window->width();
    const QStringList ticked {"Check3", "Check6", "Check5", "Check9", "Check15", "Check21",
        "Check4(1)", "check8(0)", "check8(1)", "check8(5)", "check8(6)", "check8(7)", "check8(8)",
        "check8(9)"};
    // Unticked boxes are named too, so a box that wrongly starts ticked is caught.
    for (const char *name : {"Check2", "Check3", "Check6", "Check5", "Check7", "Check9", "Check15",
             "Check16", "Check17", "Check18", "Check19", "Check21", "Check22", "Check4(1)",
             "Check20(0)", "check8(0)", "check8(1)", "check8(2)", "check8(3)", "check8(4)",
             "check8(5)", "check8(6)", "check8(7)", "check8(8)", "check8(9)", "Check11",
             "ser_check(4)", "Check10"})
        EXPECT_EQ(box(name)->isChecked(), ticked.contains(name)) << name;
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(box(control_name("Check12", i))->isChecked());
        EXPECT_EQ(colour(i), green);
    }
    // The service filter is off, so its indicator is grey although no tag is ticked.
    EXPECT_EQ(colour(6), grey);
    EXPECT_TRUE(find<QRadioButton>("option1(0)")->isChecked());
    EXPECT_EQ(find<QComboBox>("cmb_country")->currentText(), "USA");
    EXPECT_EQ(find<QComboBox>("Combo2(0)")->currentText(), " Leave Untagged");
    EXPECT_EQ(find<QComboBox>("Combo8")->currentText(), "None");
    EXPECT_TRUE(find<QLineEdit>("UNameTxt")->text().isEmpty());
    // The address lookup's button says what it does.
    EXPECT_EQ(find<QPushButton>("Command19")->text(), "Find Address");
    EXPECT_FALSE(find<QTimer>("Timer2")->isActive());
    EXPECT_TRUE(find<QTimer>("Timer7")->isActive());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.last_message().toStdString();
    // Only the data, options, filter and update tabs show.
    auto *tabs = find<QTabWidget>("SSTab1");
    ASSERT_EQ(tabs->count(), 11);
    QStringList shown;
    // The tabs are hidden, not removed, so an index stays the same whichever show; Screenshots
    // relies on that with tab 7.
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->isTabVisible(i))
            shown << tabs->tabText(i);
    }
    EXPECT_EQ(shown,
        (QStringList {"Data", " Tag Options/Misc", "Trunk Options", "Service Tags", "TG Filters",
            "Update Info"}));

    // The first close writes every value but the password.
    window->close();
    // The object outlives its close, and the store is written by then, so it can be read without a
    // wait.
    EXPECT_FALSE(window->is_loaded());
    for (const QString &name : written_setting_names())
        EXPECT_NE(stored(name), "?") << name.toStdString();
    EXPECT_EQ(stored("country"), "1");
    EXPECT_EQ(stored("useroptc2"), "1");
    EXPECT_EQ(stored("tfilter0"), "1");
    EXPECT_EQ(stored("namelist_option0"), "True");
    EXPECT_EQ(stored("userscanlist1"), "1");
    EXPECT_EQ(stored("userscanlist2"), "0");
    EXPECT_EQ(stored("window_width"), QString::number(opened_width * 15));
    EXPECT_EQ(stored("pass"), "?");
    EXPECT_EQ(stored("ignore_mode5"), "?");
}

TEST_F(ImportShell, AStoreOfOtherValuesOpensAsStoredAndClosesUnchanged)
{
    const QMap<QString, QString> values = non_default_store();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        core::save_rr_setting(it.key(), it.value());
    dialogs.answers.push_back(core::Answer::Ok); // the type filter warning
    open();
    EXPECT_EQ(find<QComboBox>("cmb_country")->currentText(), "United Kingdom");
    EXPECT_TRUE(find<QRadioButton>("option1(2)")->isChecked());
    EXPECT_TRUE(box("Check11")->isChecked());
    EXPECT_FALSE(box("ser_check(35)")->isChecked());
    EXPECT_TRUE(box("ser_check(34)")->isChecked());
    EXPECT_TRUE(box("Check10")->isVisibleTo(window));
    EXPECT_EQ(find<QComboBox>("Combo4(7)")->currentText(), "Magenta");
    EXPECT_EQ(find<QLineEdit>("UNameTxt")->text(), "tester");
    EXPECT_EQ(colour(3), green);
    EXPECT_EQ(colour(0), grey);
    // One type and at least one tag are on, so the filters give no warning; the debug box, stored
    // as ticked, gives the one message.
    EXPECT_EQ(dialogs.messages(), QStringList {"Warning running debug mode!"});

    window->close();
    for (const QString &name : written_setting_names()) {
        // The stored value is what must come back, save for the names handled next, which the
        // window sets itself.
        QString expected = values.value(name);
        // Data and deprecated tags are always off; the scan lists are written, never read.
        if (name == "service35" || name == "service36")
            expected = "0";
        else if (name.startsWith("userscanlist"))
            expected = name == "userscanlist1" ? "1" : "0";
        // The place is where the window opened: grown to its controls on this small screen.
        if (name.startsWith("window_"))
            continue;
        EXPECT_EQ(stored(name), expected) << name.toStdString();
    }
}

TEST_F(ImportShell, TheStartUpWarnsOfFiltersThatLetNothingThrough)
{
    // All six types off and the tag filter on with no tag stored: both start-up checks have
    // something to say.
    for (int i = 0; i < 6; ++i)
        core::save_rr_setting(QStringLiteral("tfilter%1").arg(i), "0");
    core::save_rr_setting("servicefilter", "1");
    // Answers are taken in the order of the dialogs: Ok to the type warning, No to the tag
    // question.
    dialogs.answers = {core::Answer::Ok, core::Answer::No};
    open();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0],
        "Warning: your Talkgroup Filter setting are incorrect. Please select at least one "
        "talkgroup type in the TG Filters tab!");
    EXPECT_TRUE(dialogs.messages()[1].startsWith("Warning: Please check your Service Tag filter"));
    // The message list holds texts alone, so the call itself is looked up for its buttons.
    const auto question = std::find_if(dialogs.calls.begin(), dialogs.calls.end(),
        [](const test::DialogCall &c) { return c.text.contains("Service Tag filter"); });
    ASSERT_NE(question, dialogs.calls.end());
    EXPECT_EQ(question->buttons, core::Buttons::YesNo);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(colour(i), red);
    // No keeps the filter on with no tag.
    EXPECT_TRUE(box("Check11")->isChecked());
    EXPECT_EQ(colour(6), red);
    // Deleted without a close: the second opening has to meet the same stored filters and ask
    // again.
    delete window;
    window = nullptr;

    dialogs.clear();
    // Yes resets the filters: the types go back on, the tag filter off and its tags on, apart from
    // 36.
    dialogs.answers = {core::Answer::Ok, core::Answer::Yes};
    open();
    EXPECT_FALSE(box("Check11")->isChecked());
    EXPECT_TRUE(box("ser_check(0)")->isChecked());
    EXPECT_FALSE(box("ser_check(36)")->isChecked());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(colour(i), green);
    EXPECT_EQ(colour(6), grey);
}

TEST_F(ImportShell, ThePasswordGoesToTheKeychainOnly)
{
    open();
    find<QLineEdit>("UNameTxt")->setText("tester");
    find<QLineEdit>("UPassTxt")->setText("secret");
    window->close();
    // The keychain is written through the event loop, so the entry is waited for. It stands under
    // the service and the user name.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return keychain.entries.value("RadioReference/tester") == "secret"; },
            test::patience_ms));
    EXPECT_EQ(stored("user"), "tester");
    EXPECT_EQ(stored("pass"), "?");
    // A new window has to get the password from the keychain, not from the old box.
    delete window;

    // The stored password shows masked; an emptied box removes it.
    open();
    auto *password = find<QLineEdit>("UPassTxt");
    ASSERT_TRUE(QTest::qWaitFor([&] { return password->text() == "secret"; }, test::patience_ms));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // The user name stays, so the close knows which entry to remove.
    password->clear();
    window->close();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !keychain.entries.contains("RadioReference/tester"); }, test::patience_ms));
}

TEST_F(ImportShell, ListsAndChoiceBoxesHaveTheirColumnsAndEntries)
{
    open();
    // Rows fill these lists by column number, so a title out of place means cells under the wrong
    // heading; empty titles hold their place too.
    const QMap<QString, QStringList> titles {
        {"ListView1",
            {"#", "Talkgroup:", "Description:", "Display:", "Group:", "Subfleet:", "tag:", "mode:",
                "", "gps:", "slot:", "date:"}},
        {"ListView2",
            {"#", "Site:", "Freq:", "LCN:", "USe", "key", "id", "colorcode", "ch_id", "RAN",
                "freq count", "NAC"}},
        {"ListView3",
            {"Frequencies:", "Description:", "Display:", "Subtone:", "SubCategory/Category:",
                "Callsign:", "SubCategory:", "Mode:", "GPS:", "Service:", "CC", "slut", "upd",
                "enc", "tg"}},
        {"ListView4",
            {"#", "Site:", "ID:", "key:", "reband:", "splinter:", "lat:", "lon:", "range", "county",
                "upd", "qkey:", "tdma:"}},
        {"ListView5", {"Groups:", "# TGid's:", ""}},
        {"ListView6",
            {"Frequency/TGid:", "Alpha Tag:", "Description:", "Subtone:", "ServiceTag:",
                "Last Updated:", "sort"}},
        {"ListView7",
            {"Frequencies:", "Description:", "Display:", "Category:", "SubCategory:", "Service:",
                "CC", "slut", "enc", "tg", "id", "dmr id", "sort"}},
    };
    for (auto it = titles.cbegin(); it != titles.cend(); ++it) {
        auto *list = find<QTreeWidget>(it.key());
        QStringList got;
        for (int c = 0; c < list->columnCount(); ++c)
            got << list->headerItem()->text(c);
        EXPECT_EQ(got, it.value()) << it.key().toStdString();
    }
    auto *keys = find<QComboBox>("Combo8");
    // "None" comes first and the keys 0 to 99 follow, so key k stands at index k + 1.
    ASSERT_EQ(keys->count(), 101);
    EXPECT_EQ(keys->itemText(0), "None");
    EXPECT_EQ(keys->itemText(1), "0");
    EXPECT_EQ(keys->itemText(100), "99");
    auto *countries = find<QComboBox>("cmb_country");
    QStringList names;
    QList<int> ids;
    for (int i = 0; i < countries->count(); ++i) {
        names << countries->itemText(i);
        // The entry's data is the country id that gets stored, such as 223 for entry 4; the order
        // of the entries does not follow the ids.
        ids << countries->itemData(i).toInt();
    }
    EXPECT_EQ(names,
        (QStringList {"Select", "USA", "Canada", "Australia", "United Kingdom", "Belgium",
            "Denmark", "Finland", "France", "Germany", "Italy", "Ireland", "Japan",
            "The Netherlands", "New Zealand", "Norway"}));
    EXPECT_EQ(
        ids, (QList<int> {0, 1, 2, 16, 223, 22, 57, 68, 73, 55, 106, 99, 109, 159, 165, 160}));
}

TEST_F(ImportShell, FilterClicksSetTheIndicatorsAndTheStatus)
{
    open();
    const QString error = "ERROR: All service tags are disabled! Click Service Tags tab to check "
                          "your settings or disable the filter.";
    // The steps run on one window, and a step starts from what the one before left, so a row put
    // in or moved changes the rows after it.
    struct Step
    {
        const char *click; // a box to toggle or a button to press
        QColor st; // the service-tag indicator afterwards
        std::array<int, 3> types; // the first three type indicators: 0 grey, 1 green, 2 red
        bool error;
    };
    const Step steps[] = {
        {"Command15(2)", grey, {1, 1, 1}, false}, // All Off with the filter off
        {"Check11", red, {1, 1, 1}, true}, // the filter on with no tag
        {"ser_check(13)", green, {1, 1, 1}, false}, {"ser_check(13)", red, {1, 1, 1}, true},
        {"Command15(1)", green, {1, 1, 1}, false}, // All On
        {"Check12(0)", green, {0, 1, 1}, false}, {"Check12(1)", green, {0, 0, 1}, false},
        {"Check12(2)", green, {0, 0, 0}, false}, {"Check12(3)", green, {0, 0, 0}, false},
        {"Check12(4)", green, {0, 0, 0}, false},
        {"Check12(5)", green, {2, 2, 2}, false}, // every type off: all red
        {"Check12(2)", green, {0, 0, 1}, false}, // one on again: it green, the rest grey
        {"Command15(0)", green, {1, 1, 1}, false}, // All On of the types
        {"Command15(2)", red, {1, 1, 1}, true},
        {"Re(0)", grey, {1, 1, 1}, false}, // Reset All Filters
    };
    const QColor type_colours[] = {grey, green, red};
    for (const Step &s : steps) {
        SCOPED_TRACE(s.click);
        const QString name = QLatin1String(s.click);
        // A name is either a box or a button. The box is tried without find(), which would report
        // a failure for a button's name.
        if (auto *b = window->findChild<QCheckBox *>(name))
            b->click();
        else
            find<QPushButton>(name)->click();
        EXPECT_EQ(colour(6), s.st);
        // Three of the six types suffice: unticking type 3 or 4 changes nothing here, and when
        // type 5, the last one on, goes off as well, these three turn red.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(colour(i), type_colours[s.types[size_t(i)]]);
        EXPECT_EQ(window->status_text(), s.error ? error : QString());
    }
    EXPECT_FALSE(box("Check11")->isChecked());
    EXPECT_TRUE(box("ser_check(0)")->isChecked());
    EXPECT_FALSE(box("ser_check(35)")->isChecked());
    // Three steps end in the error, so at least three beeps are due.
    EXPECT_GE(dialogs.count(test::DialogCall::Beep), 3);

    // The red indicator blinks and repeats the error; a double-click on it ends the error.
    window->show();
    // The tag filter goes on first, then its tags off; with the filter off, having no tag would be
    // no error and nothing would blink.
    box("Check11")->click();
    find<QPushButton>("Command15(2)")->click();
    auto *st = find<QLabel>("Label13(6)");
    ASSERT_TRUE(QTest::qWaitFor([&] { return st->isHidden(); }, test::patience_ms));
    // Emptied between two blinks, so that the text found after the next hiding must have been
    // written anew.
    window->findChild<QLabel *>("lbl_status")->clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !st->isHidden(); }, test::patience_ms));
    ASSERT_TRUE(QTest::qWaitFor([&] { return st->isHidden(); }, test::patience_ms));
    EXPECT_EQ(window->status_text(), error);
    EXPECT_EQ(st->toolTip(), "ERROR: all service tags disabled!");
    // "Apply Filter" refuses the state and refreshes nothing.
    dialogs.clear();
    find<QPushButton>("Command16(1)")->click();
    EXPECT_EQ(dialogs.messages(), QStringList {"Please select at least one service tag."});
    // Indicator 0 belongs to a type; a double-click there must leave the tag filter alone.
    window->indicator_double_click(0);
    EXPECT_TRUE(box("Check11")->isChecked());
    window->indicator_double_click(6);
    EXPECT_FALSE(box("Check11")->isChecked());
    EXPECT_EQ(colour(6), grey);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !st->isHidden(); }, test::patience_ms));
    // Seeing the label once is not enough, as a blinking one is visible half of the time; the
    // pause shows that it stays.
    test::pass_time(60); // past the blink's 20 ms
    EXPECT_FALSE(st->isHidden());
}

TEST_F(ImportShell, TreeAndListCommands)
{
    open();
    // Seven nodes on three levels, of which the three deepest are frequencies.
    const QList<Node> nodes = plain_nodes({{"c1", "", "Fire"}, {"c1s1", "c1", "Dispatch"},
        {"cvfr-c1s1d1", "c1s1", "154.28"}, {"cvfr-c1s1d2", "c1s1", "154.30"}, {"c2", "", "Police"},
        {"c2s1", "c2", "City"}, {"cvfr-c2s1d1", "c2s1", "155.1"}});
    QTreeWidget *frequency_tree = window->frequency_tree();
    fill_tree(*frequency_tree, nodes);
    // Command1(0) ticks the whole tree, headings included: 7 keys. Command1(1) clears it and
    // Command1(9) ticks it again.
    find<QPushButton>("Command1(0)")->click();
    EXPECT_EQ(ticked_keys(*frequency_tree).size(), 7);
    find<QPushButton>("Command1(1)")->click();
    EXPECT_TRUE(ticked_keys(*frequency_tree).isEmpty());
    find<QPushButton>("Command1(9)")->click();
    EXPECT_EQ(ticked_keys(*frequency_tree).size(), 7);
    // Command1(4) opens the branches and Command1(5) closes them.
    find<QPushButton>("Command1(4)")->click();
    EXPECT_TRUE(frequency_tree->topLevelItem(0)->child(0)->isExpanded());
    find<QPushButton>("Command1(5)")->click();
    EXPECT_FALSE(frequency_tree->topLevelItem(0)->isExpanded());
    // The counter follows the ticks after a short delay and counts frequencies, not headings: 3 of
    // 3, though 7 nodes are ticked.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return find<QLabel>("Label3")->text() == "3 / 3"; }, test::patience_ms));

    // A category's tick reaches its descendants only.
    find<QPushButton>("Command1(1)")->click();
    frequency_tree->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(
        ticked_keys(*frequency_tree), (QStringList {"c1", "c1s1", "cvfr-c1s1d1", "cvfr-c1s1d2"}));
    // A delayed untick of a position that is gone harms nothing.
    window->delayed_uncheck(70);
    test::pass_time(30); // past the untick's 10 ms

    // The updates list sorts on its hidden date, one way and then the other.
    auto *updates = find<QTreeWidget>("ListView6");
    Rows rows;
    // The dates start in neither order, so both clicks have to move rows.
    for (const char *date : {"20240102", "20231231", "20240315"}) {
        Row r = make_row(QString("k") + date, date, 7);
        // Column 5 gets the same text in each row: sorting on what is shown there would move
        // nothing, so the order has to come from column 6.
        r.cells[5] = "x";
        r.cells[6] = date;
        rows << r;
    }
    fill_list(*updates, rows);
    const auto order = [&] {
        QStringList out;
        for (int i = 0; i < updates->topLevelItemCount(); ++i)
            out << updates->topLevelItem(i)->text(6);
        return out;
    };
    // The header's signal is sent directly in place of a mouse click; column 5 sorts by column 6,
    // ascending first.
    Q_EMIT updates->header()->sectionClicked(5);
    const QStringList first = order();
    Q_EMIT updates->header()->sectionClicked(5);
    const QStringList second = order();
    EXPECT_EQ(first, (QStringList {"20231231", "20240102", "20240315"}));
    EXPECT_EQ(second, (QStringList {"20240315", "20240102", "20231231"}));
    Q_EMIT updates->header()->sectionClicked(1);
    EXPECT_EQ(order(), second);

    // clear_lists empties the lists, leaves the trees and names the tag boxes.
    window->session().lists.list_view[3] = rows;
    // Both the widget and the rows behind it in the session have to go, while the two top items of
    // the tree stay.
    window->clear_lists();
    EXPECT_EQ(updates->topLevelItemCount(), 0);
    EXPECT_TRUE(window->session().lists.list_view[3].isEmpty());
    EXPECT_EQ(frequency_tree->topLevelItemCount(), 2);
    EXPECT_EQ(box("ser_check(2)")->text(), "Law Dispatch");
    EXPECT_EQ(box("ser_check(5)")->text(), "ser_check");
}

TEST_F(ImportShell, FindFreeQkeyCountsTheDataTreeFirst)
{
    model::Workspace ws;
    // Key 3 is used twice and key 4 not at all, so 4 is the lowest free one. The last field of a
    // node's text is its key.
    for (int k : {0, 1, 2, 3, 3, 5}) {
        const int system = int(ws.tv_data.nodes().size()) + 1;
        ws.tv_data.add_top(QStringLiteral("SYS-%1").arg(system, 3, 10, QLatin1Char('0')),
            QStringLiteral("SIN,Conventional,S%1,%2").arg(system).arg(k));
    }
    open();
    auto *keys = find<QComboBox>("Combo8");
    // Without a data tree no key is used.
    find<QPushButton>("Command24")->click();
    EXPECT_EQ(keys->currentText(), "0");
    window->set_workspace(&ws);
    // Zeroes would offer key 0; the expected 4 shows that the command counts the data tree before
    // it chooses.
    ws.quick_key_counts.fill(0); // a stale count
    find<QPushButton>("Command24")->click();
    EXPECT_EQ(keys->currentText(), "4");
    // A key given since is not offered again.
    ws.tv_data.add_top("SYS-007", "SIN,Conventional,S7,4");
    find<QPushButton>("Command24")->click();
    // Key 4 is now taken and 5 was already, hence 6.
    EXPECT_EQ(keys->currentText(), "6");
    keys->setCurrentIndex(0);
    // Takes the keys 6 to 99, so none of the hundred is left. The names start at SYS-016, clear of
    // SYS-007.
    for (int k = 6; k < 100; ++k)
        ws.tv_data.add_top(QStringLiteral("SYS-%1").arg(k + 10, 3, 10, QLatin1Char('0')),
            QStringLiteral("SIN,Conventional,S,%1").arg(k));
    find<QPushButton>("Command24")->click();
    EXPECT_EQ(keys->currentText(), "None");
}

TEST_F(ImportShell, PagesOpenTheAddressesOfTheChosenEntries)
{
    open();
    ImportSession &s = window->session();
    rr::StateRecord state;
    // The entries chosen below point into these lists. County data counts from 1, so 3 means the
    // third county, ctid 2536; system data counts from 0, so 1 means the second system, sid 701.
    for (int ctid : {11, 12, 2536}) {
        rr::CountyItem c;
        c.ctid = ctid;
        state.countyList << c;
    }
    for (int sid : {700, 701}) {
        rr::TrsItem t;
        t.sid = sid;
        state.trsList << t;
    }
    rr::AgencyItem a;
    a.aid = 42;
    s.country.agencyList << a;
    s.state = state;
    auto *county = find<QComboBox>("CboCounty");
    county->addItem(">>>  Select  <<<", -1);
    county->addItem("Third", 3);
    county->setCurrentIndex(1);
    auto *system = find<QComboBox>("CboSystem");
    // The session's entries have to match the box line for line: they tell which list an index
    // belongs to, which the box's data does not.
    s.system_entries = {{"   >>> Select <<<", -1}, {"First", 0, EntryList::StateTrs},
        {"Second", 1, EntryList::StateTrs}};
    for (const Entry &e : s.system_entries)
        system->addItem(e.text, e.data);
    system->setCurrentIndex(2);

    const QString site = "https://www.radioreference.com";
    window->page_command(3);
    window->page_command(0);
    window->caption_double_click(3);
    window->page_command(1);
    window->page_command(6);
    window->caption_double_click(6);
    // This command has no page: seven calls, six addresses.
    window->page_command(2);
    EXPECT_EQ(dialogs.urls(),
        (QStringList {site + "/apps/db/?ctid=2536", site + "/db/browse/ctid/2536/updates",
            site + "/modules.php?name=RR&ctid=2536", site + "/db/sid/701/updates",
            site + "/apps/db/?sid=701", site + "/modules.php?name=TRSDB&sid=701"}));

    // NationWide entries name the country's agencies; prompts open nothing.
    dialogs.clear();
    // Index 0 now points into the country's agencies, so the same command opens an aid address,
    // here 42.
    s.system_entries = {{"   >>> Select <<<", -1}, {"FEMA", 0, EntryList::CountryAgencies}};
    system->clear();
    for (const Entry &e : s.system_entries)
        system->addItem(e.text, e.data);
    system->setCurrentIndex(1);
    // A stored host given with http is opened with https.
    core::save_rr_setting("web_host", "http://rr.example");
    window->page_command(1);
    // Back on the prompts, whose data is -1: no call from here on may add an address.
    system->setCurrentIndex(0);
    county->setCurrentIndex(0);
    for (int i : {0, 1, 3, 6})
        window->page_command(i);
    window->caption_double_click(3);
    EXPECT_EQ(dialogs.urls(), QStringList {"https://rr.example/db/aid/42/updates"});
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // "Clear data?": No keeps the login, Yes empties it; the user name's length in its tip.
    auto *user = find<QLineEdit>("UNameTxt");
    user->setText("abcd");
    EXPECT_EQ(user->toolTip(), "abcd #:4");
    find<QLineEdit>("UPassTxt")->setText("pw");
    dialogs.answers = {core::Answer::No, core::Answer::Yes};
    window->caption_double_click(1);
    EXPECT_EQ(user->text(), "abcd");
    window->caption_double_click(2);
    EXPECT_EQ(dialogs.messages(), (QStringList {"Clear data?", "Clear data?"}));
    EXPECT_TRUE(user->text().isEmpty());
    EXPECT_TRUE(find<QLineEdit>("UPassTxt")->text().isEmpty());
    EXPECT_EQ(user->toolTip(), " #:0");
}

TEST_F(ImportShell, RawAnswerFilesAndTheDebugBox)
{
    open();
    const QString saved = env.path("saved.xml");
    // Queues the file name for the dialog, triggers the menu action and reads back the bytes, so
    // line ends are compared as written.
    const auto save = [&] {
        dialogs.file_names.push_back(saved);
        window->findChild<QAction *>("SaveMenuItem")->trigger();
        QFile f(saved);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    // Before any load the file holds one line end.
    EXPECT_EQ(save(), "\r\n");
    EXPECT_EQ(dialogs.calls.back().title, "Save XML File");
    EXPECT_EQ(dialogs.calls.back().proposed, rr::data_folder() + "/Text.xml");

    // The text is what the window keeps after the load; the file is what a save then writes.
    struct Case
    {
        const char *fixture;
        QByteArray text;
        QByteArray file;
    };
    // The CR LF answer loses its line ends and gets one at the end of the file. The LF answer
    // keeps them: four line feeds become four CR LF, and the one added after them makes two at the
    // end.
    const Case cases[] = {
        {"rr/raw_answer_crlf.xml", "<?xml version=\"1.0\"?><answer>  <item>1</item></answer>",
            "<?xml version=\"1.0\"?><answer>  <item>1</item></answer>\r\n"},
        {"rr/raw_answer_lf.xml", "<?xml version=\"1.0\"?>\n<answer>\n  <item>1</item>\n</answer>\n",
            "<?xml version=\"1.0\"?>\r\n<answer>\r\n  <item>1</item>\r\n</answer>\r\n\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        dialogs.file_names.push_back(test::fixture(c.fixture));
        window->load_xml_file();
        EXPECT_EQ(window->saved_raw_text(), QString::fromLatin1(c.text));
        EXPECT_EQ(window->http_result_text(), window->saved_raw_text());
        EXPECT_EQ(save(), c.file);
    }
    // A cancelled dialog or a missing file changes nothing.
    const QString kept = window->saved_raw_text();
    // No file name is queued, which the scripted dialog treats as cancelled.
    window->load_xml_file();
    dialogs.file_names.push_back(env.path("missing.xml"));
    window->load_xml_file();
    EXPECT_TRUE(dialogs.last_message().startsWith("Load XML: "));
    EXPECT_EQ(dialogs.calls.back().icon, core::Icon::Critical);
    EXPECT_EQ(window->saved_raw_text(), kept);
    auto *view = window->findChild<QAction *>("ViewMenuItem");
    window->toggle_view_xml();
    EXPECT_TRUE(view->isChecked());
    EXPECT_EQ(view->shortcut(), QKeySequence("Ctrl+W"));
    EXPECT_TRUE(window->findChild<QAction *>("ExitMenuItem")->shortcut().isEmpty());

    // The debug box: a right-click on a caption shows it; unticking deletes the trace log; a
    // right-click on it deletes the cached description.
    auto *debug = box("Check10");
    // isHidden() tells whether the box itself is hidden, so it works although the window is not
    // shown.
    EXPECT_TRUE(debug->isHidden());
    QTest::mouseClick(find<QLabel>("Label1(3)"), Qt::RightButton);
    EXPECT_FALSE(debug->isHidden());
    const QString log = env.documents() + "/soaplog.txt";
    // Makes an empty file: the temporary QFile closes it at the end of the statement, before the
    // window has to delete it.
    QFile(log).open(QIODevice::WriteOnly);
    // The first click ticks the box and the second, after the messages are cleared, unticks it and
    // deletes the log.
    debug->click();
    dialogs.clear();
    debug->click();
    EXPECT_FALSE(QFile::exists(log));
    EXPECT_EQ(dialogs.messages(), QStringList {"Log file deleted."});
    const QString wsdl = rr::data_folder() + "/RR_Soap.wsdl";
    QFile(wsdl).open(QIODevice::WriteOnly);
    dialogs.clear();
    QTest::mouseClick(debug, Qt::RightButton);
    EXPECT_FALSE(QFile::exists(wsdl));
    // The second right-click finds no file: it gives the same message and then "file not found",
    // three in all.
    QTest::mouseClick(debug, Qt::RightButton);
    EXPECT_EQ(dialogs.messages(),
        (QStringList {"deleting wsdl: " + wsdl, "deleting wsdl: " + wsdl, "file not found"}));

    // No account: the client is not prepared again.
    window->reload_client();
    EXPECT_FALSE(window->login_details_set());
    EXPECT_FALSE(window->client_ready());
}

TEST_F(ImportShell, ResetControlsEmptiesWhatItNames)
{
    open();
    // The trees, the boxes and the labels are filled first, since empty ones would pass without a
    // reset.
    fill_tree(*window->frequency_tree(), plain_nodes({{"c1", "", "Fire"}}));
    fill_tree(*window->talkgroup_tree(), plain_nodes({{"c2", "", "TalkGroups: 1"}}));
    find<QComboBox>("CboCounty")->addItem("Butte");
    find<QComboBox>("CboCounty")->setEnabled(true);
    find<QLabel>("Label2(3)")->setText("B-2");
    find<QLabel>("Label3")->setText("1 / 2");
    find<QLineEdit>("Text1")->setText("Name");
    // The list takes ownership of the item, so the reset may delete it.
    find<QTreeWidget>("LV1")->addTopLevelItem(new QTreeWidgetItem({"851.0125"}));
    window->session().county = rr::CountyRecord {};
    window->reset_controls();
    EXPECT_EQ(window->frequency_tree()->topLevelItemCount(), 0);
    EXPECT_EQ(window->talkgroup_tree()->topLevelItemCount(), 0);
    EXPECT_EQ(find<QComboBox>("CboCounty")->count(), 0);
    EXPECT_FALSE(find<QComboBox>("CboCounty")->isEnabled());
    EXPECT_EQ(find<QLabel>("Label2(3)")->text(), "");
    EXPECT_EQ(find<QLabel>("Label3")->text(), "0 / 0");
    EXPECT_EQ(find<QLineEdit>("Text1")->text(), "");
    EXPECT_EQ(find<QTreeWidget>("LV1")->topLevelItemCount(), 0);
    EXPECT_FALSE(window->session().county.has_value());
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(find<QRadioButton>(control_name("TypeOpt", k))->isEnabled());
    EXPECT_FALSE(window->groups_loaded());
    window->set_groups_loaded(true);
    EXPECT_TRUE(window->groups_loaded());
}

TEST_F(ImportShell, TheLayoutHoldsFromTheMinimumToAWideWindow)
{
    open();
    window->show();
    // The first size is below the minimum, so the window has to refuse it and stay at 773 by 400
    // or more.
    for (const QSize size : {QSize(100, 100), QSize(1600, 1000)}) {
        window->resize(size);
        // Gives the event loop time to lay the controls out before their geometry is read.
        QTest::qWait(20);
        const QSize got = window->size();
        EXPECT_GE(got.width(), 11600 / 15);
        EXPECT_GE(got.height(), 6000 / 15);
        // The tabs, the import options and the status bar stand in this order, none cut off.
        const QRect tabs = find<QWidget>("SSTab1")->geometry();
        const QRect frame = find<QWidget>("Frame3")->geometry();
        const QRect bar = find<QWidget>("StatusBar1")->geometry();
        // QRect::bottom() is the last row inside the rectangle, so controls that touch differ by
        // one and still pass.
        EXPECT_LE(tabs.bottom(), frame.top());
        EXPECT_LE(frame.bottom(), bar.top());
        EXPECT_LE(bar.bottom(), window->height());
        EXPECT_GT(tabs.height(), 0);
    }
}

// Pictures of the window at its smallest and at a wide size, on the "Data" and "Service Tags"
// tabs, for a person to look at: run with ZOR_SCREENSHOT_DIR set (under Xvfb).
TEST_F(ImportShell, Screenshots)
{
    const QString folder = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "ZOR_SCREENSHOT_DIR not set";
    open();
    window->show();
    auto *tabs = find<QTabWidget>("SSTab1");
    for (const QSize size : {QSize(11600 / 15, 8000 / 15), QSize(1400, 900)}) {
        window->resize(size);
        // Indexes count the hidden tabs too: 0 is "Data" and 7 "Service Tags".
        for (int tab : {0, 7}) {
            tabs->setCurrentIndex(tab);
            QTest::qWait(100);
            // Width and tab are in the name, as in rr_shell_773_7.png, so the four pictures do not
            // overwrite one another; save() fails if the folder does not exist.
            EXPECT_TRUE(window->grab().save(
                QStringLiteral("%1/rr_shell_%2_%3.png").arg(folder).arg(size.width()).arg(tab)));
        }
    }
}
