// The two system lists of the transfer window, its options and its two modes.
#include "scanner/transfer/transfer_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

class TransferLists : public TransferTest
{
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        const char *lines[] = {
            "SIN,Conventional,Fire,100,", "SIN,Motorola,Metro,2,", "SIN,P25 Standard,County,10,"};
        for (int n = 1; n <= 3; ++n) {
            const QString key = QStringLiteral("SYS-%1").arg(n, 3, 10, QLatin1Char('0'));
            ws.tv_data.add_top(key, QString::fromLatin1(lines[n - 1]));
            browser_keys << key;
        }
        ws.mark_changed(2);
    }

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
    QTreeWidget *list = window->ListView2();
    EXPECT_EQ(column(list, 1),
        (QStringList {QStringLiteral("Fire"), QStringLiteral("Metro"), QStringLiteral("County")}));
    EXPECT_EQ(column(list, 0), (QStringList {QString(), QStringLiteral("Changed"), QString()}));
    EXPECT_EQ(window->upload_tree().count(), 3);

    window->sort_upload_list(3); // "Send to Scanner" is still disabled
    EXPECT_EQ(column(list, 3),
        (QStringList {QStringLiteral("100"), QStringLiteral("2"), QStringLiteral("10")}));

    ASSERT_TRUE(connected(*window));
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
    window->Option2[0]->click();
    EXPECT_EQ(window->ticked_upload_keys().size(), 3);
    window->command10->click();
    EXPECT_TRUE(window->ticked_upload_keys().isEmpty());
    window->Command6->click();
    EXPECT_EQ(window->ticked_upload_keys(),
        (QStringList {
            QStringLiteral("SYS-001"), QStringLiteral("SYS-002"), QStringLiteral("SYS-003")}));
    window->Command15->click();
    EXPECT_EQ(work.calls, QStringList {QStringLiteral("send")});
}

TEST_F(TransferLists, TickingAScannerSystemChoosesReadSelected)
{
    auto window = open();
    ASSERT_TRUE(connected(*window));
    EXPECT_FALSE(window->Option1[0]->isChecked());
    EXPECT_FALSE(window->Option1[1]->isChecked());
    window->ListView1()->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(window->Option1[1]->isChecked());
    EXPECT_TRUE(window->Command5->isEnabled());
    EXPECT_EQ(window->ticked_scanner_keys(), QStringList {QStringLiteral("SYS-00008")});
    window->Command5->click();
    window->Option1[0]->click();
    EXPECT_EQ(window->ticked_scanner_keys().size(), 2);
    window->command12->click();
    EXPECT_TRUE(window->ticked_scanner_keys().isEmpty());
    window->Command14->click(); // "Delete All" ticks every system, then deletes
    EXPECT_EQ(window->ticked_scanner_keys().size(), 2);
    EXPECT_EQ(work.calls, (QStringList {QStringLiteral("read"), QStringLiteral("delete")}));
}

TEST_F(TransferLists, WithoutAWorkNothingThatNeedsOneCanBePressed)
{
    auto window = open(scanner::TransferMode::Send, false);
    ASSERT_TRUE(connected(*window));
    for (QPushButton *b : {window->Command5, window->Command15, window->Command8, window->Command14,
             window->Command16})
        EXPECT_FALSE(b->isEnabled()) << qPrintable(b->objectName());
    EXPECT_TRUE(window->Command6->isEnabled());
    EXPECT_TRUE(window->Command9->isEnabled());
    EXPECT_TRUE(window->Command11->isEnabled());
}

TEST_F(TransferLists, TheTwoUploadOptionsAreNeverBothTicked)
{
    auto window = open(scanner::TransferMode::Send);
    ASSERT_TRUE(connected(*window));
    window->Check4->click();
    window->Check3->click();
    EXPECT_TRUE(window->Check3->isChecked());
    EXPECT_FALSE(window->Check4->isChecked());
    window->Check4->click();
    EXPECT_FALSE(window->Check3->isChecked());
    window->Check4->click();
    EXPECT_FALSE(window->Check3->isChecked());
    EXPECT_FALSE(window->Check4->isChecked());
}

TEST_F(TransferLists, EachModeShowsItsOwnPart)
{
    auto read = open(scanner::TransferMode::Read);
    EXPECT_EQ(read->windowTitle(), QStringLiteral("Read Data"));
    EXPECT_TRUE(read->Frame2->isVisibleTo(read.get()));
    EXPECT_FALSE(read->ListView2()->isVisibleTo(read.get()));
    auto send = open(scanner::TransferMode::Send);
    EXPECT_EQ(send->windowTitle(), QStringLiteral("Send Data"));
    EXPECT_FALSE(send->Frame2->isVisibleTo(send.get()));
    EXPECT_TRUE(send->ListView2()->isVisibleTo(send.get()));
}

} // namespace
