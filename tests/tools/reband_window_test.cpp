// The rebanding calculator: its boxes with and without a stored start, its key filter, and an
// Apply that changes nothing; neither Enter nor Esc closes it.
#include "core/settings.h"
#include "support/test_environment.h"
#include "tools/reband_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The name must belong to an existing QLineEdit, as the search result is used without a null
// check.
QString box(QWidget &w, const char *name)
{
    return w.findChild<QLineEdit *>(QLatin1String(name))->text();
}

TEST(RebandWindow, OpensWithTheStoredStartOnly)
{
    test::TempEnvironment env;
    // The pass without a stored start has to come first: both passes share one environment, so a
    // saved 851.5 would still be there for a later pass. Each pass builds a new window after the
    // save, and only the first box differs, 866 against 851.5.
    for (const char *stored : {static_cast<const char *>(nullptr), "851.5"}) {
        if (stored)
            core::save_setting(QStringLiteral("rebandstart"), QLatin1String(stored), QString());
        tools::RebandWindow w;
        w.show();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Rebanding:"));
        EXPECT_EQ(box(w, "Text1(0)"), stored ? QLatin1String(stored) : QLatin1String("866"));
        EXPECT_EQ(box(w, "Text1(1)"), QStringLiteral("869"));
        EXPECT_EQ(box(w, "Text2"), QStringLiteral("-15"));
        EXPECT_TRUE(w.findChild<QRadioButton *>("Option1(0)")->isChecked());
        EXPECT_EQ(w.findChild<QRadioButton *>("Option1(1)")->text(), QStringLiteral("All System"));
    }
}

TEST(RebandWindow, TypingApplyEnterAndEscChangeNothing)
{
    test::TempEnvironment env;
    tools::RebandWindow w;
    w.show();
    QLineEdit *shift = w.findChild<QLineEdit *>("Text2");
    shift->clear();
    shift->setFocus();
    // Sent as key presses because setText would bypass a key filter. The letter and the comma are
    // dropped, so "-1a,2.5" arrives as "-12.5".
    QTest::keyClicks(shift, QStringLiteral("-1a,2.5"));
    EXPECT_EQ(shift->text(), QStringLiteral("-12.5"));
    w.findChild<QLineEdit *>("Text1(1)")->setText(QStringLiteral("800"));
    w.findChild<QPushButton *>("Command1")->click();
    // Keys that a line edit leaves unused pass on to its parents, where a plain QDialog would
    // close on Esc.
    QTest::keyClick(shift, Qt::Key_Return);
    QTest::keyClick(shift, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(box(w, "Text1(1)"), QStringLiteral("800"));
    EXPECT_EQ(core::get_setting(QStringLiteral("rebandstart"), QStringLiteral("nonex"), QString()),
        QStringLiteral("none"));
    // This button does close the window.
    w.findChild<QPushButton *>("Command2")->click();
    EXPECT_FALSE(w.isVisible());
}

} // namespace
