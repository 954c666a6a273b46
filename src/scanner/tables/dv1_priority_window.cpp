/*
 * Edits the priority settings of a DV1 and exchanges them over a serial port of its own. A read or
 * a write opens the port chosen in the list, and run() queues the lines with their gaps.
 * next_line() then sends one line each time gap_ fires, and finish() closes the port once the
 * queue is empty. Arriving bytes collect in received_, which a read parses just before it sends
 * its last line. The pace comes from the timer alone; no line waits for an answer.
 */
#include "scanner/tables/dv1_priority_window.h"

#include "core/dialogs.h"
#include "core/number_text.h"
#include "core/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace scanner::tables {

// With these flags the title bar has no close button. The dialog is left by Close or Escape, and
// both end in reject().
Dv1PriorityWindow::Dv1PriorityWindow(std::function<QString(int port)> device_of, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , device_of_(std::move(device_of))
{
    setObjectName(QStringLiteral("frm_pri"));
    setWindowTitle(QStringLiteral("Priority Channel Settings:"));
    setModal(true);

    enabled_box_ = new QCheckBox(QStringLiteral("Priority Enabled"), this);
    enabled_box_->setObjectName(QStringLiteral("Check2"));
    bank_list_ = new QComboBox(this);
    bank_list_->setObjectName(QStringLiteral("Combo1"));
    for (int i = 0; i < dv1_banks; ++i)
        bank_list_->addItem(QString::number(i));
    channel_list_ = new QComboBox(this);
    channel_list_->setObjectName(QStringLiteral("Combo2"));
    for (int i = 0; i < dv1_channels; ++i)
        channel_list_->addItem(QString::number(i));
    interval_list_ = new QComboBox(this);
    interval_list_->setObjectName(QStringLiteral("Combo3"));
    for (int i = 1; i <= dv1_max_interval; ++i)
        interval_list_->addItem(QString::number(i));
    bank_list_->setCurrentIndex(0);
    channel_list_->setCurrentIndex(0);
    // The list starts at 1, so position 4 is 5 seconds, the default of Dv1Priority.
    interval_list_->setCurrentIndex(4);
    port_list_ = new QComboBox(this);
    port_list_->setObjectName(QStringLiteral("Combo4"));

    auto *read = new QPushButton(QStringLiteral("Read from DV1"), this);
    read->setObjectName(QStringLiteral("Command1(0)"));
    auto *write = new QPushButton(QStringLiteral("Write To DV1"), this);
    write->setObjectName(QStringLiteral("Command1(1)"));
    auto *close_button = new QPushButton(QStringLiteral("Close"), this);
    close_button->setObjectName(QStringLiteral("Command2"));
    connect(read, &QPushButton::clicked, this, &Dv1PriorityWindow::read_from_dv1);
    connect(write, &QPushButton::clicked, this, &Dv1PriorityWindow::write_to_dv1);
    connect(close_button, &QPushButton::clicked, this, &Dv1PriorityWindow::reject);
    controls_ = {enabled_box_, bank_list_, channel_list_, interval_list_, port_list_, read, write,
        close_button};

    auto *interval = new QHBoxLayout;
    interval->addWidget(interval_list_);
    interval->addWidget(new QLabel(QStringLiteral("Seconds"), this));
    auto *form = new QFormLayout;
    form->addRow(enabled_box_);
    form->addRow(QStringLiteral("Bank:"), bank_list_);
    form->addRow(QStringLiteral("Channel:"), channel_list_);
    form->addRow(QStringLiteral("Interval: "), interval);
    form->addRow(QStringLiteral("USB:"), port_list_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(read);
    buttons->addWidget(write);
    buttons->addWidget(close_button);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    port_list_timer_.setSingleShot(true);
    port_list_timer_.setInterval(200);
    connect(&port_list_timer_, &QTimer::timeout, this, &Dv1PriorityWindow::fill_port_list);
    port_list_timer_.start();
    // Single shot, because next_line() starts it anew with the gap of the line just sent.
    gap_.setSingleShot(true);
    connect(&gap_, &QTimer::timeout, this, &Dv1PriorityWindow::next_line);
    connect(&port_, &QSerialPort::readyRead, this, [this] { received_ += port_.readAll(); });
}

void Dv1PriorityWindow::fill_port_list()
{
    port_list_timer_.stop();
    port_list_->clear();
    for (int n = 1; n <= 99; ++n)
        port_list_->addItem(QStringLiteral("usb/com") + QString::number(n), n);
    // The setting holds the list position that reject() saved, not the port number: position 4 is
    // "usb/com5".
    port_list_->setCurrentIndex(core::leading_int(
        core::get_setting(QStringLiteral("vccom"), QStringLiteral("1x"), QStringLiteral("vc"))));
}

// Bank and channel equal their list positions; the interval is one more than its position.
Dv1Priority Dv1PriorityWindow::shown() const
{
    return {enabled_box_->isChecked(), bank_list_->currentIndex(), channel_list_->currentIndex(),
        interval_list_->currentIndex() + 1};
}

void Dv1PriorityWindow::show_priority(const Dv1Priority &p)
{
    enabled_box_->setChecked(p.enabled);
    bank_list_->setCurrentIndex(p.bank);
    channel_list_->setCurrentIndex(p.channel);
    interval_list_->setCurrentIndex(p.interval - 1);
}

bool Dv1PriorityWindow::open_port()
{
    if (port_.isOpen())
        port_.close();
    // The number comes from the entry's data. While the list is still empty there is no data,
    // toInt() gives 0 and the range check turns it away.
    const int number = port_list_->currentData().toInt();
    if (number < 1 || number > 99) {
        core::dialogs().beep();
        return false;
    }
    port_.setPortName(device_of_(number));
    port_.setBaudRate(115200);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        core::dialogs().beep();
        return false;
    }
    return true;
}

void Dv1PriorityWindow::read_from_dv1()
{
    // running() has to be asked first: open_port() closes an open port and would cut off the
    // exchange in progress.
    if (running() || !open_port())
        return;
    run(dv1_read_lines(), {300, 300, 300, 100}, true);
}

void Dv1PriorityWindow::write_to_dv1()
{
    if (running() || !open_port())
        return;
    run(dv1_write_lines(shown()), {200, 200, 200, 100}, false);
}

// Expects an open port and one gap per line. Old bytes are dropped from received_ and from the
// port's input, so that a read cannot parse answers of an earlier exchange.
void Dv1PriorityWindow::run(const QStringList &lines, const QList<int> &gaps, bool read)
{
    lines_ = lines;
    gaps_ = gaps;
    reading_ = read;
    parsed_ = false;
    received_.clear();
    port_.clear(QSerialPort::Input);
    set_busy(true);
    next_line();
}

void Dv1PriorityWindow::next_line()
{
    // One line left means that the queries are out and the last one's gap is over. Of a read's
    // five calls, the first three send "PO", "PP" and "TI", the fourth parses and sends "EX", and
    // the fifth finishes.
    if (reading_ && !parsed_ && lines_.size() == 1) {
        // Everything the queries brought is in: read it before "EX".
        parsed_ = true;
        // Takes in bytes that have arrived but whose readyRead has not been handled yet.
        received_ += port_.readAll();
        if (const std::optional<Dv1Priority> p = parse_dv1_answers(QString::fromLatin1(received_)))
            show_priority(*p);
        else
            core::dialogs().message(
                QStringLiteral("The DV1 receiver gave no readable priority settings; nothing "
                               "was changed."),
                core::Buttons::Ok, core::Icon::Warning);
    }
    // Reached only after the last line's own gap, so the port stays open for that time.
    if (lines_.isEmpty()) {
        finish();
        return;
    }
    const QString line = lines_.takeFirst();
    const int gap = gaps_.isEmpty() ? 0 : gaps_.takeFirst();
    port_.write(line.toLatin1() + "\r\n");
    gap_.start(pacer_ ? pacer_(gap) : gap);
}

// Also called by reject() in the middle of a run: stopping the timer and emptying the queue make
// running() false. The flush hands bytes still buffered to the device before the port closes.
void Dv1PriorityWindow::finish()
{
    gap_.stop();
    lines_.clear();
    if (port_.isOpen()) {
        port_.flush();
        port_.close();
    }
    set_busy(false);
}

void Dv1PriorityWindow::set_busy(bool busy)
{
    for (QWidget *w : controls_)
        w->setEnabled(!busy);
}

void Dv1PriorityWindow::reject()
{
    finish();
    // Before fill_port_list() has run, the list is empty and its position is -1; saving that would
    // overwrite the stored choice.
    if (port_list_->count() > 0)
        core::save_setting(QStringLiteral("vccom"), QString::number(port_list_->currentIndex()),
            QStringLiteral("vc"));
    QDialog::reject();
}

} // namespace scanner::tables
