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

Dv1PriorityWindow::Dv1PriorityWindow(std::function<QString(int port)> device_of, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , device_of_(std::move(device_of))
{
    setObjectName(QStringLiteral("frm_pri"));
    setWindowTitle(QStringLiteral("Priority Channel Settings:"));
    setModal(true);

    check2_ = new QCheckBox(QStringLiteral("Priority Enabled"), this);
    check2_->setObjectName(QStringLiteral("Check2"));
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    for (int i = 0; i < dv1_banks; ++i)
        combo1_->addItem(QString::number(i));
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    for (int i = 0; i < dv1_channels; ++i)
        combo2_->addItem(QString::number(i));
    combo3_ = new QComboBox(this);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    for (int i = 1; i <= dv1_max_interval; ++i)
        combo3_->addItem(QString::number(i));
    combo1_->setCurrentIndex(0);
    combo2_->setCurrentIndex(0);
    combo3_->setCurrentIndex(4);
    combo4_ = new QComboBox(this);
    combo4_->setObjectName(QStringLiteral("Combo4"));

    auto *read = new QPushButton(QStringLiteral("Read from DV1"), this);
    read->setObjectName(QStringLiteral("Command1(0)"));
    auto *write = new QPushButton(QStringLiteral("Write To DV1"), this);
    write->setObjectName(QStringLiteral("Command1(1)"));
    auto *close_b = new QPushButton(QStringLiteral("Close"), this);
    close_b->setObjectName(QStringLiteral("Command2"));
    connect(read, &QPushButton::clicked, this, &Dv1PriorityWindow::read_from_dv1);
    connect(write, &QPushButton::clicked, this, &Dv1PriorityWindow::write_to_dv1);
    connect(close_b, &QPushButton::clicked, this, &Dv1PriorityWindow::reject);
    controls_ = {check2_, combo1_, combo2_, combo3_, combo4_, read, write, close_b};

    auto *interval = new QHBoxLayout;
    interval->addWidget(combo3_);
    interval->addWidget(new QLabel(QStringLiteral("Seconds"), this));
    auto *form = new QFormLayout;
    form->addRow(check2_);
    form->addRow(QStringLiteral("Bank:"), combo1_);
    form->addRow(QStringLiteral("Channel:"), combo2_);
    form->addRow(QStringLiteral("Interval: "), interval);
    form->addRow(QStringLiteral("USB:"), combo4_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(read);
    buttons->addWidget(write);
    buttons->addWidget(close_b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    timer1_.setSingleShot(true);
    timer1_.setInterval(200);
    connect(&timer1_, &QTimer::timeout, this, &Dv1PriorityWindow::fill_port_list);
    timer1_.start();
    gap_.setSingleShot(true);
    connect(&gap_, &QTimer::timeout, this, &Dv1PriorityWindow::next_line);
    connect(&port_, &QSerialPort::readyRead, this, [this] { received_ += port_.readAll(); });
}

void Dv1PriorityWindow::fill_port_list()
{
    timer1_.stop();
    combo4_->clear();
    for (int n = 1; n <= 99; ++n)
        combo4_->addItem(QStringLiteral("usb/com") + QString::number(n), n);
    combo4_->setCurrentIndex(core::leading_int(
        core::get_setting(QStringLiteral("vccom"), QStringLiteral("1x"), QStringLiteral("vc"))));
}

Dv1Priority Dv1PriorityWindow::shown() const
{
    return {check2_->isChecked(), combo1_->currentIndex(), combo2_->currentIndex(),
        combo3_->currentIndex() + 1};
}

void Dv1PriorityWindow::show_priority(const Dv1Priority &p)
{
    check2_->setChecked(p.enabled);
    combo1_->setCurrentIndex(p.bank);
    combo2_->setCurrentIndex(p.channel);
    combo3_->setCurrentIndex(p.interval - 1);
}

bool Dv1PriorityWindow::open_port()
{
    if (port_.isOpen())
        port_.close();
    const int number = combo4_->currentData().toInt();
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
    if (reading_ && !parsed_ && lines_.size() == 1) {
        // Everything the queries brought is in: read it before "EX".
        parsed_ = true;
        received_ += port_.readAll();
        if (const std::optional<Dv1Priority> p = parse_dv1_answers(QString::fromLatin1(received_)))
            show_priority(*p);
        else
            core::dialogs().message(
                QStringLiteral("The DV1 receiver gave no readable priority settings; nothing "
                               "was changed."),
                core::Buttons::Ok, core::Icon::Warning);
    }
    if (lines_.isEmpty()) {
        finish();
        return;
    }
    const QString line = lines_.takeFirst();
    const int gap = gaps_.isEmpty() ? 0 : gaps_.takeFirst();
    port_.write(line.toLatin1() + "\r\n");
    gap_.start(pacer_ ? pacer_(gap) : gap);
}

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
    if (combo4_->count() > 0)
        core::save_setting(QStringLiteral("vccom"), QString::number(combo4_->currentIndex()),
            QStringLiteral("vc"));
    QDialog::reject();
}

} // namespace scanner::tables
