// The communication set-up window and the automatic detection over fake scanners.
#include "scanner/transfer/communication_setup_dialog.h"

#include "core/folders.h"
#include "support/fake_scanner.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/waits.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using scanner::CommunicationSetupDialog;
using scanner::PortCandidate;

// The tests work the communication set-up window through its child widgets, found by object name,
// while fake scanners supply the device paths it opens. Results are checked in three places: the
// widgets, the PortSettings object handed to the window, which it changes in place, and the files
// in the data folder. ComSetup holds the shared state and look-ups; Detection builds on it with a
// fixed set of ports and a helper that runs one search to its end.
class ComSetup : public ::testing::Test
{
protected:
    // Buttons 0 to 7 stand for ports 1 to 8, so port 4 is option 3; button 8 goes with the port
    // typed in Text1.
    QRadioButton *option(CommunicationSetupDialog &w, int i)
    {
        return w.findChild<QRadioButton *>(QStringLiteral("option3d1(%1)").arg(i));
    }
    template<typename T>
    T *child(CommunicationSetupDialog &w, const char *name)
    {
        // The name must be the widget's exact object name and T its type: findChild gives null
        // otherwise, and the callers use the pointer at once.
        return w.findChild<T *>(QString::fromLatin1(name));
    }
    QByteArray file(const char *name) const
    {
        QFile f(core::app_data_folder() + QLatin1Char('/') + QLatin1String(name));
        // The marker tells a file that was never written from an empty one. Reading without text
        // mode keeps each \r\n for the exact comparisons.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void SetUp() override { core::make_folder_path(core::app_data_folder()); }

    // As a member it is constructed before SetUp() asks for the data folder, and it is destroyed
    // after the two members below.
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    core::PortSettings settings;
};

TEST_F(ComSetup, OpensOnTheCurrentPortAndSpeed)
{
    // Port 12 lies past the eight fixed buttons, so it has to appear as button 8 with "12" in the
    // text box. The speed 4800 is shown as 57600, while 9600 further down is shown as itself.
    settings.com_port = 12;
    settings.baud_rate = 4800;
    CommunicationSetupDialog w(settings, {});
    EXPECT_TRUE(option(w, 8)->isChecked());
    EXPECT_EQ(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("12"));
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(option(w, i)->isChecked());
    EXPECT_TRUE(child<QPushButton>(w, "Command1")->isEnabled());
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->currentText(), QStringLiteral("57600"));

    settings.com_port = 4;
    settings.baud_rate = 9600;
    CommunicationSetupDialog second(settings, {});
    EXPECT_TRUE(option(second, 3)->isChecked());
    EXPECT_EQ(child<QComboBox>(second, "Combo1")->currentText(), QStringLiteral("9600"));
}

TEST_F(ComSetup, OkWritesTheSettingsFileAndTheChoice)
{
    struct Case
    {
        int button; // 0..7 com1..com8, 8 "other:"
        const char *typed;
        int speed_index;
        const char *file;
        int com_port;
        int baud_rate;
    };
    // The file and the settings can differ: "7.5" is stored as typed but becomes port 8. "150" is
    // cut to 99 in both, and an empty or non-numeric text gives 1. In the first row button 2
    // decides, so the empty text does not matter.
    const Case cases[] = {
        {2, "", 0, "[com]\r\nport=3\r\nbaud=9600\r\n", 3, 9600},
        {8, "", 4, "[com]\r\nport=1\r\nbaud=115200\r\n", 1, 115200},
        {8, "150", 3, "[com]\r\nport=99\r\nbaud=57600\r\n", 99, 57600},
        {8, "7", 1, "[com]\r\nport=7\r\nbaud=19200\r\n", 7, 19200},
        {8, "7.5", 2, "[com]\r\nport=7.5\r\nbaud=38400\r\n", 8, 38400},
        {8, "ab", 2, "[com]\r\nport=1\r\nbaud=38400\r\n", 1, 38400},
    };
    for (const Case &c : cases) {
        // OK writes into settings, so each row starts from the defaults; otherwise a value left by
        // the row before could satisfy the checks.
        settings = core::PortSettings {};
        CommunicationSetupDialog w(settings, {});
        option(w, c.button)->setChecked(true);
        child<QLineEdit>(w, "Text1")->setText(QString::fromLatin1(c.typed));
        child<QComboBox>(w, "Combo1")->setCurrentIndex(c.speed_index);
        child<QPushButton>(w, "Command1")->click();
        // The whole file is compared, so every OK must replace what the previous row wrote, not
        // append to it.
        EXPECT_EQ(file("com246.ini"), QByteArray(c.file)) << c.typed;
        EXPECT_EQ(settings.com_port, c.com_port) << c.typed;
        EXPECT_EQ(settings.baud_rate, c.baud_rate) << c.typed;
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
}

TEST_F(ComSetup, TheScanColoursFreeAndTakenPorts)
{
    test::FakeScanner free_port, held_port;
    scanner::SerialLink holder;
    // The link must be open before the window is constructed, since the ports are probed there,
    // and must stay open meanwhile for port 2 to count as taken.
    ASSERT_TRUE(holder.open_device(held_port.device(), 57600).ok());
    CommunicationSetupDialog w(settings,
        {{1, free_port.device()}, {2, held_port.device()}, {3, QStringLiteral("/dev/zor-none")}});
    // The flags follow the order of the candidates; a held port and a path that does not exist
    // both count as not free.
    EXPECT_EQ(w.port_free(), (std::vector<bool> {true, false, false}));
    EXPECT_EQ(option(w, 0)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(option(w, 1)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(
        option(w, 2)->toolTip(), QStringLiteral("Blue=Port Available  Red=Port Not Available"));
}

TEST_F(ComSetup, TheMachinesOwnPortsAreListed)
{
    const auto ports = scanner::machine_ports();
    // The number of ports depends on the machine, so it is compared with Qt's own list and not
    // with a constant.
    EXPECT_EQ(ports.size(), size_t(QSerialPortInfo::availablePorts().size()));
#ifndef Q_OS_WIN
    CommunicationSetupDialog w(settings, ports);
    // The box has one entry more than there are ports, so a machine without serial ports still
    // shows 1.
    EXPECT_EQ(child<QComboBox>(w, "cbo_device")->count(), int(ports.size()) + 1);
#endif
}

class Detection : public ComSetup
{
protected:
    // Three scanners on ports 2, 3 and 4 at their own speeds; port 1 cannot be opened.
    void SetUp() override
    {
        // This override hides the base version, which makes the data folder, so it has to be
        // called here.
        ComSetup::SetUp();
        unsupported.model = QStringLiteral("UBC3500");
        unsupported.speed = 19200;
        wanted.model = QStringLiteral("BCD996XT");
        wanted.speed = 9600;
        later.speed = 38400;
        ports = {{1, QStringLiteral("/dev/zor-none")}, {2, unsupported.device()},
            {3, wanted.device()}, {4, later.device()}};
        // Port 1 and 57600 differ from the answer sought, 3 and 9600, so a successful search
        // cannot be mistaken for untouched settings.
        settings.com_port = 1;
        settings.baud_rate = 57600;
    }
    void detect(CommunicationSetupDialog &w)
    {
        w.set_detection_pause(50);
        child<QPushButton>(w, "Command3")->click();
        // The search runs on the event loop, which qWaitFor keeps turning. A time-out leaves only
        // this helper; the calling test carries on with its checks.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.detecting(); }, test::patience_ms));
    }

    test::FakeScanner unsupported, wanted, later;
    std::vector<PortCandidate> ports;
};

TEST_F(Detection, FindsThePortAndSpeedOfASupportedScannerAndReportsTheSearch)
{
    CommunicationSetupDialog w(settings, ports);
    detect(w);
    EXPECT_EQ(settings.com_port, 3);
    EXPECT_EQ(settings.baud_rate, 9600);
    EXPECT_EQ(settings.port_path, wanted.device());
    EXPECT_EQ(dialogs.messages(),
        QStringList {QStringLiteral("ZOR-XT has succesfully detected your scanner!")});
    EXPECT_TRUE(option(w, 2)->isChecked());
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->currentText(), QStringLiteral("9600"));
    EXPECT_TRUE(later.lines().isEmpty()); // the search ended before port 4

    // Each speed shows two answers in the report: noise twice at a wrong speed, the model line
    // twice at the right one.
    const QByteArray noise = test::FakeScanner::noise() + test::FakeScanner::noise();
    const QByteArray ubc = "MDL,UBC3500\rMDL,UBC3500\r";
    // The status of all four ports comes first, then the speeds in the order tried. Port 2 answers
    // at 19200 with an unsupported model, yet 38400 is still tried before port 3. Port 3 ends
    // after 57600, because the successful try at 9600 is not logged.
    const QByteArray expected = QByteArray("comport#1 Status: Not Available\r\n"
                                           "comport#2 Status: Available\r\n"
                                           "comport#3 Status: Available\r\n"
                                           "comport#4 Status: Available\r\n"
                                           "comport: 2\r\n\r\n")
        + "115200: " + noise + "\r\n\r\n" + "57600: " + noise + "\r\n\r\n" + "9600: " + noise
        + "\r\n\r\n" + "19200: " + ubc + "\r\n\r\n" + "38400: " + noise + "\r\n\r\n"
        + "comport: 3\r\n\r\n" + "115200: " + noise + "\r\n\r\n" + "57600: " + noise + "\r\n\r\n";
    EXPECT_EQ(file("comdetect.txt"), expected);

    // Cancel keeps what the search found; the settings file stays unwritten.
    child<QPushButton>(w, "Command2")->click();
    EXPECT_EQ(settings.com_port, 3);
    EXPECT_EQ(file("com246.ini"), QByteArray("<missing>"));
}

TEST_F(Detection, WithoutAFreePortNothingIsTriedAndTheFailureIsTold)
{
    CommunicationSetupDialog w(
        settings, {{1, QStringLiteral("/dev/zor-none")}, {12, QStringLiteral("/dev/zor-gone")}});
    detect(w);
    // With no port to open, the report stops after the status lines. The second line carries the
    // port number 12, not its place in the list.
    EXPECT_EQ(file("comdetect.txt"),
        QByteArray("comport#1 Status: Not Available\r\ncomport#12 Status: Not Available\r\n"));
    EXPECT_EQ(dialogs.count(test::DialogCall::Beep), 2);
    // The text begins with a space because received data goes in front of it; here nothing was
    // received.
    EXPECT_EQ(dialogs.last_message(),
        QStringLiteral(" Software has not detected your scanner, please check scanner is switched "
                       "ON and connected. Read instructions how to setup scanners communication."));
    EXPECT_EQ(settings.com_port, 1);
    EXPECT_EQ(settings.baud_rate, 57600);
    EXPECT_TRUE(option(w, 0)->isChecked());
}

TEST_F(Detection, AnUnsupportedModelOnTheOnlyFreePortOpensTheFailureMessage)
{
    // Port 12 is not among the candidates, so finding it unchanged afterwards shows that a failed
    // search leaves the earlier choice alone.
    settings.com_port = 12;
    CommunicationSetupDialog w(settings, {{2, unsupported.device()}});
    detect(w);
    const QString noise = QString::fromLatin1(test::FakeScanner::noise());
    // Only two noise answers precede the text, although the scanner named its model at 19200: the
    // message carries what the last speed, 38400, brought in, not the whole search.
    EXPECT_TRUE(dialogs.last_message().startsWith(
        noise + noise + QStringLiteral(" Software has not detected")));
    EXPECT_EQ(settings.com_port, 12);
    EXPECT_TRUE(option(w, 8)->isChecked());
    EXPECT_EQ(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("12"));
}

} // namespace
