/*
 * Builds the window for choosing the scanner's port and speed, and runs the search that finds them
 * by itself. The constructor creates the widgets, fills the speed list, shows the caller's
 * settings and then colours the port buttons by whether each port opened. Ok copies the widgets
 * into the settings and the ini file. A search disables the controls, hands copies of the port
 * list and its parallel free flags to a PortDetection, and comes back through
 * on_detection_finished(), which changes the settings and shows them again. Closing the window
 * goes through reject(), which ends a running search first.
 */
#include "scanner/transfer/communication_setup_dialog.h"
#include "core/control_names.h"

#include "core/dialogs.h"
#include "core/folders.h"
#include "core/settings.h"
#include "core/text_files.h"
#include "scanner/link/serial_link.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

namespace scanner {

namespace {

const QString ports_tooltip = QStringLiteral("Blue=Port Available  Red=Port Not Available");

using core::indexed;

// The speed list is filled from link_speeds() in order, so a position found here is also the row
// in the list. A speed that is not among them gives -1.
int speed_index(int baud_rate)
{
    const auto &speeds = link_speeds();
    const auto at = std::find(speeds.begin(), speeds.end(), baud_rate);
    return at == speeds.end() ? -1 : int(at - speeds.begin());
}

} // namespace

// Holds a reference to the caller's settings, not a copy, so they must outlive the window.
CommunicationSetupDialog::CommunicationSetupDialog(
    core::PortSettings &settings, std::vector<PortCandidate> ports, QWidget *parent)
    : QDialog(parent)
    , settings_(settings)
    , ports_(std::move(ports))
{
    setObjectName(QStringLiteral("frm_comsetup"));
    setWindowTitle(QStringLiteral("USB/RS232C setup:"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint);
    build();
    // The list and the port shown: the settings' port, "57600" unless the speed is one of five.
    for (int speed : link_speeds())
        speed_list_->addItem(QString::number(speed));
    // The row that stays selected when show_current() does not find the settings' speed; it must
    // be set before that call, which would otherwise be overruled.
    speed_list_->setCurrentIndex(3);
    show_current();
    probe_and_colour_ports();
    // The layout keeps the window at its size hint, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

CommunicationSetupDialog::~CommunicationSetupDialog() = default;

void CommunicationSetupDialog::build()
{
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);

    auto *ports = new QGroupBox(QStringLiteral("Comport:"), this);
    auto *grid = new QGridLayout(ports);
    // Fills columns of four: com6 has i = 5 and lands in row 1, column 1. The button for port n
    // sits at index n - 1 of port_choices_, which the storing, showing and colouring code relies
    // on.
    for (int i = 0; i < 8; ++i) {
        auto *button = new QRadioButton(QStringLiteral("com") + QString::number(i + 1), ports);
        button->setObjectName(indexed("option3d1", i));
        grid->addWidget(button, i % 4, i / 4);
        port_choices_[size_t(i)] = button;
    }
    port_choices_[0]->setToolTip(ports_tooltip);
    // Index 8 is the free choice, whose number comes from the box beside it. It shares the group
    // box with the other eight, so Qt lets only one of the nine be checked.
    port_choices_[8] = new QRadioButton(QStringLiteral("other:"), ports);
    port_choices_[8]->setObjectName(indexed("option3d1", 8));
    grid->addWidget(port_choices_[8], 4, 0);
    other_port_box_ = new QLineEdit(ports);
    other_port_box_->setObjectName(QStringLiteral("Text1"));
    other_port_box_->setMaxLength(3);
    other_port_box_->setToolTip(QStringLiteral("enter comport number 9 - 19"));
    other_port_box_->setFixedWidth(40);
    other_port_box_->installEventFilter(this);
    grid->addWidget(other_port_box_, 4, 1);
#ifndef Q_OS_WIN
    // Where ports are device paths, the devices found, and a path of the user's own.
    grid->addWidget(new QLabel(QStringLiteral("Device:"), ports), 5, 0);
    // Created only where ports are device paths; on Windows device_ stays null, so its users test
    // it first.
    device_ = new QComboBox(ports);
    device_->setObjectName(QStringLiteral("cbo_device"));
    device_->setEditable(true);
    device_->addItem(QString());
    // A port with a number is not listed here; only those known by their path alone have number 0.
    for (const PortCandidate &port : ports_) {
        if (port.number == 0)
            device_->addItem(port.device);
    }
    device_->setMinimumWidth(150);
    grid->addWidget(device_, 5, 1);
#endif
    // The handler uses ok_button_, which is created further down. That holds because no button is
    // checked until show_current() runs after build().
    for (QRadioButton *button : port_choices_)
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ok_button_->setEnabled(true);
        });

    auto *speed = new QGroupBox(this);
    auto *speed_row = new QHBoxLayout(speed);
    auto *speed_label = new QLabel(QStringLiteral("Baudrate:"), speed);
    speed_label->setObjectName(QStringLiteral("Label1"));
    speed_list_ = new QComboBox(speed);
    speed_list_->setObjectName(QStringLiteral("Combo1"));
    speed_row->addWidget(speed_label);
    speed_row->addWidget(speed_list_, 1);

    // Without auto-default, no button becomes the dialog's default by taking the focus, so Enter
    // in a field does not press one.
    auto button = [this](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    detect_button_ = button("Command3", "AutoDetect Scanner");
    QFont larger = tahoma;
    larger.setPointSizeF(9.75);
    detect_button_->setFont(larger);
    detect_button_->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 192);"));
    detect_button_->setMinimumHeight(36);
    device_manager_button_ = button("Command4", "Open DeviceManager");
#ifndef Q_OS_WIN
    device_manager_button_->hide(); // the Device Manager is a Windows tool
#endif
    cancel_button_ = button("Command2", "Cancel");
    ok_button_ = button("Command1", "Ok");
    // Ok stays disabled until a port button is checked; settings with port 0 check none.
    ok_button_->setEnabled(false);

    auto *side = new QVBoxLayout;
    side->addWidget(detect_button_);
    side->addWidget(device_manager_button_);
    side->addStretch(1);
    auto *ok_row = new QHBoxLayout;
    ok_row->addWidget(cancel_button_);
    ok_row->addWidget(ok_button_);
    side->addLayout(ok_row);

    auto *left = new QVBoxLayout;
    left->addWidget(ports);
    left->addWidget(speed);
    auto *top = new QHBoxLayout(this);
    top->setContentsMargins(12, 40, 12, 12);
    top->addLayout(left);
    top->addLayout(side);

    connect(ok_button_, &QPushButton::clicked, this, &CommunicationSetupDialog::store_and_close);
    connect(cancel_button_, &QPushButton::clicked, this, &CommunicationSetupDialog::reject);
    connect(detect_button_, &QPushButton::clicked, this, &CommunicationSetupDialog::detect_scanner);
    connect(device_manager_button_, &QPushButton::clicked, this,
        [] { core::dialogs().open_url(QStringLiteral("devmgmt.msc")); });
}

void CommunicationSetupDialog::paintEvent(QPaintEvent *event)
{
    // A light ramp over the top 30 % of the window, fading to white downwards.
    QPainter painter(this);
    const int h = height();
    const int ramp = int(0.3 * h);
    for (int y = ramp; y >= 0; --y) {
        // Only red varies, so the top is a pale cyan. With a height of 300 the ramp is 90: row 90
        // gives 255, which is white, and row 0 gives 255 - 127 * 90 / 300, about 217.
        const double r = 255.0 - 127.0 * double(ramp - y) / double(h);
        painter.setPen(QColor(int(std::lround(r)), 255, 255));
        painter.drawLine(0, y, width(), y);
    }
    QDialog::paintEvent(event);
}

bool CommunicationSetupDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Swallows Enter in the number box, so neither the box nor the dialog acts on it; other keys
    // pass through.
    if (watched == other_port_box_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CommunicationSetupDialog::show_current()
{
    // Ports 1 to 8 have a button of their own and higher numbers go into the box. For 0 or less
    // the buttons are left as they are.
    if (settings_.com_port >= 1 && settings_.com_port <= 8) {
        port_choices_[size_t(settings_.com_port - 1)]->setChecked(true);
    } else if (settings_.com_port > 8) {
        other_port_box_->setText(QString::number(settings_.com_port));
        port_choices_[8]->setChecked(true);
    }
    const int index = speed_index(settings_.baud_rate);
    if (index >= 0)
        speed_list_->setCurrentIndex(index);
    if (device_)
        device_->setCurrentText(settings_.port_path);
}

void CommunicationSetupDialog::probe_and_colour_ports()
{
    // The flags have the same order and length as ports_, and the search later reads both by the
    // same index. Probing really opens each port, so it must not run while a search holds one.
    port_free_ = probe_ports(ports_);
    for (size_t i = 0; i < ports_.size(); ++i) {
        const int n = ports_[i].number;
        // Only com1 to com8 have a button to colour; device paths (number 0) and higher ports are
        // probed but not shown here.
        if (n < 1 || n > 8)
            continue;
        QRadioButton *button = port_choices_[size_t(n - 1)];
        QPalette colours = button->palette();
        colours.setColor(
            QPalette::WindowText, port_free_[i] ? QColor(0, 0, 255) : QColor(255, 0, 0));
        button->setPalette(colours);
        button->setToolTip(ports_tooltip);
    }
}

double CommunicationSetupDialog::leading_number(const QString &text)
{
    // Accepts leading blanks, a sign and a decimal point without digits on one side: ".5x" gives
    // 0.5 and "-3" gives -3, while "x7" does not match and gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

QByteArray CommunicationSetupDialog::link_settings_file(const QString &port_text, int baud_rate)
{
    // Port text "3" and speed 57600 give the lines "[com]", "port=3" and "baud=57600", each ended
    // by CR LF.
    return "[com]\r\nport=" + port_text.toLatin1() + "\r\nbaud=" + QByteArray::number(baud_rate)
        + "\r\n";
}

void CommunicationSetupDialog::store_and_close()
{
    // A list without a selection reports -1, which is raised to the first speed to keep the index
    // valid.
    const int index = std::max(speed_list_->currentIndex(), 0);
    const int baud_rate = link_speeds()[size_t(index)];
    QString port_text;
    for (int k = 0; k < 8; ++k) {
        if (port_choices_[size_t(k)]->isChecked()) {
            port_text = QString::number(k + 1);
            settings_.com_port = k + 1;
        }
    }
    if (port_choices_[8]->isChecked()) {
        // An empty box reads as 0 and becomes port 1; "120" becomes 99. The file gets the clamped
        // number as text, the settings its rounded value.
        const double value = std::clamp(leading_number(other_port_box_->text()), 1.0, 99.0);
        port_text = QString::number(value);
        settings_.com_port = int(std::nearbyint(value)); // a half goes to the even neighbour
    }
    settings_.baud_rate = baud_rate;
    if (device_)
        settings_.port_path = device_->currentText().trimmed();
    // A file that cannot be written still leaves the choice in force.
    QFile file(core::app_data_folder() + QStringLiteral("/com246.ini"));
    // open_for_writing() returns the reason of a failure, so an empty result means the file is
    // open.
    if (!core::open_for_writing(file, QIODevice::Truncate))
        file.write(link_settings_file(port_text, baud_rate));
    accept();
}

void CommunicationSetupDialog::set_busy(bool busy)
{
    // This includes the Cancel button: during a search, Escape or the title bar's close button
    // still leads to reject().
    for (QWidget *w : findChildren<QWidget *>()) {
        if (qobject_cast<QPushButton *>(w) || qobject_cast<QRadioButton *>(w)
            || qobject_cast<QComboBox *>(w) || qobject_cast<QLineEdit *>(w))
            w->setEnabled(!busy);
    }
    // The loop has just enabled Ok along with the rest, so its own rule, that a port must be
    // checked, is applied again afterwards.
    if (!busy)
        ok_button_->setEnabled(std::any_of(port_choices_.begin(), port_choices_.end(),
            [](QRadioButton *b) { return b->isChecked(); }));
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void CommunicationSetupDialog::detect_scanner()
{
    // One search at a time: a second one would compete for the same ports.
    if (detection_)
        return;
    set_busy(true);
    // Refreshes the flags just before they are copied into the search, as a port may have been
    // taken or released since the window opened.
    probe_and_colour_ports();
    detection_ = new PortDetection(
        ports_, port_free_, core::app_data_folder() + QStringLiteral("/comdetect.txt"), this);
    detection_->set_pause(detection_pause_ms_);
    // Connect before start(): when no port is free, the search ends and emits finished inside
    // start() itself.
    connect(detection_, &PortDetection::finished, this,
        &CommunicationSetupDialog::on_detection_finished);
    detection_->start();
}

void CommunicationSetupDialog::on_detection_finished(const DetectionResult &result)
{
    // The search is still emitting its signal here, so it may only be deleted once control is back
    // in the event loop. Clearing the pointer lets the next search begin.
    detection_->deleteLater();
    detection_ = nullptr;
    if (result.found) {
        // A device found by path has number 0, which must not replace the stored port number.
        if (result.port.number > 0)
            settings_.com_port = result.port.number;
        // Asks for the port name the number alone would give. If that is already the found device,
        // the path is stored empty; otherwise the path is needed to name the device.
        core::PortSettings numbered = settings_;
        numbered.port_path.clear();
        settings_.port_path =
            result.port.device == port_name(numbered) ? QString() : result.port.device;
        settings_.baud_rate = result.baud_rate;
        core::dialogs().message(core::settings_product_name()
            + QStringLiteral(" has succesfully detected your scanner!"));
    } else {
        core::dialogs().beep();
        core::dialogs().beep();
        // The text shown first is what the last try received, to help tell silence from garbled
        // input.
        core::dialogs().message(shown_answer(result.last_received)
            + QStringLiteral(" Software has not detected your scanner, please check scanner is "
                             "switched ON and connected. Read instructions how to setup scanners "
                             "communication."));
    }
    set_busy(false);
    show_current();
}

void CommunicationSetupDialog::reject()
{
    // cancel() emits no signal, so on_detection_finished() does not run and the search can be
    // deleted directly. The settings stay as they were before it.
    if (detection_) {
        detection_->cancel();
        delete detection_;
        detection_ = nullptr;
        set_busy(false);
    }
    QDialog::reject();
}

} // namespace scanner
