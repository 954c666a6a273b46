// The two system lists of the transfer window, its options and its two modes.
#include "scanner/transfer/transfer_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// Checks the two lists of the transfer window by pressing its buttons and reading back ticks,
// texts and recorded calls. The setup gives the browser three systems, which the upload list
// shows, while the scanner's own list is filled from the fake scanner by the connect. A test opens
// a window in one mode, waits for the connect where the step depends on it, then acts. Presses
// that reach the work end up in work.calls, so comparing that list also proves that ticking alone
// starts no transfer.
class TransferLists : public TransferTest
{
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        // The last number is what column 3 shows. 100, 2 and 10 tell a numeric sort from a text
        // sort, which would put 100 between 10 and 2.
        const char *lines[] = {
            "SIN,Conventional,Fire,100,", "SIN,Motorola,Metro,2,", "SIN,P25 Standard,County,10,"};
        for (int n = 1; n <= 3; ++n) {
            // Padded to three digits, so n = 1 gives "SYS-001".
            const QString key = QStringLiteral("SYS-%1").arg(n, 3, 10, QLatin1Char('0'));
            ws.tv_data.add_top(key, QString::fromLatin1(lines[n - 1]));
            browser_keys << key;
        }
        // Marks the second system, which is why "Changed" is expected in the middle row of column
        // 0.
        ws.mark_changed(2);
    }

    // Reads one column in the order the rows stand in, so comparing the result checks the sorting
    // as well as the texts.
    static QStringList column(const QTreeWidget *list, int c)
    {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(c);
        return texts;
    }
};

TEST_F(TransferLists, TheUploadListShowsTheBrowsersSystemsAndSortsOnlyWhenSendingIsPossible)
{
    auto window = open(scanner::TransferMode::Send);
    QTreeWidget *list = window->upload_list();
    EXPECT_EQ(column(list, 1),
        (QStringList {QStringLiteral("Fire"), QStringLiteral("Metro"), QStringLiteral("County")}));
    EXPECT_EQ(column(list, 0), (QStringList {QString(), QStringLiteral("Changed"), QString()}));
    EXPECT_EQ(window->upload_tree().count(), 3);

    window->sort_upload_list(3); // "Send to Scanner" is still disabled
    EXPECT_EQ(column(list, 3),
        (QStringList {QStringLiteral("100"), QStringLiteral("2"), QStringLiteral("10")}));

    // Sorting takes effect from here on; the same call before the connect left the rows as they
    // were.
    ASSERT_TRUE(connected(*window));
    // The first sort puts the largest number on top, and a second one on the same column turns the
    // order round.
    window->sort_upload_list(3);
    EXPECT_EQ(column(list, 3),
        (QStringList {QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("2")}));
    window->sort_upload_list(3);
    EXPECT_EQ(column(list, 3),
        (QStringList {QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("100")}));
}

TEST_F(TransferLists, SelectAllAndSendAllTickTheUploadList)
{
    auto window = open(scanner::TransferMode::Send);
    ASSERT_TRUE(connected(*window));
    window->send_choices[0]->click();
    EXPECT_EQ(window->ticked_upload_keys().size(), 3);
    window->unselect_all_upload_button->click();
    EXPECT_TRUE(window->ticked_upload_keys().isEmpty());
    window->select_all_upload_button->click();
    EXPECT_EQ(window->ticked_upload_keys(),
        (QStringList {
            QStringLiteral("SYS-001"), QStringLiteral("SYS-002"), QStringLiteral("SYS-003")}));
    // The clicks on the choice and on the two selection buttons leave no call behind, so "send"
    // stands alone in the list.
    window->send_button->click();
    EXPECT_EQ(work.calls, QStringList {QStringLiteral("send")});
}

TEST_F(TransferLists, TickingAScannerSystemChoosesReadSelected)
{
    auto window = open();
    ASSERT_TRUE(connected(*window));
    // After the connect neither read choice is made; ticking a row has to make one.
    EXPECT_FALSE(window->read_choices[0]->isChecked());
    EXPECT_FALSE(window->read_choices[1]->isChecked());
    window->scanner_list()->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(window->read_choices[1]->isChecked());
    EXPECT_TRUE(window->read_button->isEnabled());
    EXPECT_EQ(window->ticked_scanner_keys(), QStringList {QStringLiteral("SYS-00008")});
    window->read_button->click();
    // The first choice ticks both scanner systems, replacing the single tick set by hand.
    window->read_choices[0]->click();
    EXPECT_EQ(window->ticked_scanner_keys().size(), 2);
    window->unselect_all_scanner_button->click();
    EXPECT_TRUE(window->ticked_scanner_keys().isEmpty());
    window->delete_all_button->click(); // "Delete All" ticks every system, then deletes
    EXPECT_EQ(window->ticked_scanner_keys().size(), 2);
    EXPECT_EQ(work.calls, (QStringList {QStringLiteral("read"), QStringLiteral("delete")}));
}

TEST_F(TransferLists, WithoutAWorkNothingThatNeedsOneCanBePressed)
{
    // The second argument opens the window without a work. The connect still succeeds, so the
    // disabled buttons below are not due to a missing connection.
    auto window = open(scanner::TransferMode::Send, false);
    ASSERT_TRUE(connected(*window));
    for (QPushButton *b : {window->read_button, window->send_button, window->delete_systems_button,
             window->delete_all_button, window->check_names_button})
        EXPECT_FALSE(b->isEnabled()) << qPrintable(b->objectName());
    // Selecting rows, leaving program mode and the reset do without the work and stay available.
    EXPECT_TRUE(window->select_all_upload_button->isEnabled());
    EXPECT_TRUE(window->exit_program_mode_button->isEnabled());
    EXPECT_TRUE(window->reset_button->isEnabled());
}

TEST_F(TransferLists, TheTwoUploadOptionsAreNeverBothTicked)
{
    auto window = open(scanner::TransferMode::Send);
    ASSERT_TRUE(connected(*window));
    window->overwrite_same_name_box->click();
    window->delete_first_box->click();
    EXPECT_TRUE(window->delete_first_box->isChecked());
    EXPECT_FALSE(window->overwrite_same_name_box->isChecked());
    window->overwrite_same_name_box->click();
    EXPECT_FALSE(window->delete_first_box->isChecked());
    // Unticking one option does not tick the other: both may be off, but not both on.
    window->overwrite_same_name_box->click();
    EXPECT_FALSE(window->delete_first_box->isChecked());
    EXPECT_FALSE(window->overwrite_same_name_box->isChecked());
}

TEST_F(TransferLists, EachModeShowsItsOwnPart)
{
    auto read = open(scanner::TransferMode::Read);
    EXPECT_EQ(read->windowTitle(), QStringLiteral("Read Data"));
    // isVisibleTo() tells whether a part would show once its window does, so the check holds for a
    // window that was never shown.
    EXPECT_TRUE(read->read_frame->isVisibleTo(read.get()));
    EXPECT_FALSE(read->upload_list()->isVisibleTo(read.get()));
    auto send = open(scanner::TransferMode::Send);
    EXPECT_EQ(send->windowTitle(), QStringLiteral("Send Data"));
    EXPECT_FALSE(send->read_frame->isVisibleTo(send.get()));
    EXPECT_TRUE(send->upload_list()->isVisibleTo(send.get()));
}

} // namespace
