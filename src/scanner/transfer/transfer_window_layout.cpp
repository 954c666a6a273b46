// The controls of the transfer window and their places.
#include "core/control_names.h"
#include "scanner/transfer/transfer_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace scanner {

namespace {

using core::indexed;

template<typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

QTreeWidget *check_list(QWidget *parent, const char *name, const QStringList &titles)
{
    auto *list = named(new QTreeWidget(parent), QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setHeaderLabels(titles);
    list->setAllColumnsShowFocus(true);
    list->setUniformRowHeights(true);
    list->header()->setSectionsClickable(true);
    return list;
}

// A lamp of the status bar: a small coloured square.
QLabel *lamp(QWidget *parent, int i)
{
    auto *label = named(new QLabel(parent), indexed("stat1", i));
    label->setFixedSize(12, 12);
    label->setAutoFillBackground(true);
    label->setFrameShape(QFrame::Box);
    return label;
}

} // namespace

void TransferWindow::build()
{
    auto button = [this](QWidget *parent, const char *name, const char *caption) {
        auto *b =
            named(new QPushButton(QString::fromLatin1(caption), parent), QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };

    // The scanner list with its buttons.
    Label4[0] =
        named(new QLabel(QStringLiteral("Systems Stored In Scanner:"), this), indexed("Label4", 0));
    ListView1_ = check_list(
        this, "ListView1", {QStringLiteral("#"), QStringLiteral("Name"), QStringLiteral("Type")});
    Command13 = button(this, "Command13", "Select All");
    command12 = button(this, "command12", "Unselect All");
    Command14 = button(this, "Command14", "Delete All");
    Command8 = button(this, "Command8", "Delete System(s)");
    Command16 = button(this, "Command16", "Check");
    auto *scanner_buttons = new QHBoxLayout;
    for (QPushButton *b : {Command13, command12, Command14, Command8, Command16})
        scanner_buttons->addWidget(b);
    scanner_buttons->addStretch(1);
    auto *scanner_side = new QVBoxLayout;
    scanner_side->addWidget(Label4[0]);
    scanner_side->addWidget(ListView1_, 1);
    scanner_side->addLayout(scanner_buttons);

    // The frames beside it.
    Frame4 = named(new QGroupBox(this), QStringLiteral("Frame4"));
    Command4 = button(Frame4, "Command4", "Connect To Scanner");
    Prog1 = named(new QProgressBar(Frame4), QStringLiteral("Prog1"));
    Prog1->setTextVisible(false);
    Prog1->setMaximumHeight(10);
    auto *frame4 = new QVBoxLayout(Frame4);
    frame4->addWidget(Command4);
    frame4->addWidget(Prog1);

    Frame2 = named(new QGroupBox(QStringLiteral("Read Data:"), this), QStringLiteral("Frame2"));
    Option1[0] =
        named(new QRadioButton(QStringLiteral("Read All Systems"), Frame2), indexed("Option1", 0));
    Option1[1] = named(
        new QRadioButton(QStringLiteral("Read Selected System"), Frame2), indexed("Option1", 1));
    Check2 = named(new QCheckBox(QStringLiteral("Add System(s) to Browser"), Frame2),
        QStringLiteral("Check2"));
    Check2->hide();
    Text1 = named(new QLineEdit(Frame2), QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setMaximumWidth(50);
    Command5 = button(Frame2, "Command5", "Read from Scanner");
    auto *frame2 = new QGridLayout(Frame2);
    frame2->addWidget(Option1[0], 0, 0);
    frame2->addWidget(Text1, 0, 1);
    frame2->addWidget(Option1[1], 1, 0, 1, 2);
    frame2->addWidget(Check2, 2, 0, 1, 2);
    frame2->addWidget(Command5, 3, 0, 1, 2);

    Frame3 = named(new QGroupBox(this), QStringLiteral("Frame3"));
    Command9 = button(Frame3, "Command9", "Exit Program Mode");
    Command11 = button(Frame3, "Command11", "Reset Scanner");
    Check6 = named(new QCheckBox(QStringLiteral("debug"), Frame3), QStringLiteral("Check6"));
    Check6->hide();
    auto *frame3 = new QHBoxLayout(Frame3);
    frame3->addWidget(Command9);
    frame3->addWidget(Command11);
    frame3->addWidget(Check6);

    Label14 = named(new QLabel(QStringLiteral("Status:"), this), QStringLiteral("Label14"));
    Label14->setWordWrap(true);
    Label18 = named(new QLabel(this), QStringLiteral("Label18"));
    commout = named(new QLineEdit(QStringLiteral("Text7"), this), QStringLiteral("commout"));
    commout->hide();

    auto *frames = new QVBoxLayout;
    frames->addWidget(Frame4);
    frames->addWidget(Frame2);
    frames->addWidget(Frame3);
    frames->addWidget(Label14);
    frames->addWidget(Label18);
    frames->addStretch(1);

    auto *upper = new QHBoxLayout;
    upper->addLayout(scanner_side, 1);
    upper->addLayout(frames);

    // The upload list and the send frame.
    lower_ = new QWidget(this);
    Label4[1] =
        named(new QLabel(QStringLiteral("Select the system(s) that you want to upload:"), lower_),
            indexed("Label4", 1));
    ListView2_ = check_list(lower_, "ListView2",
        {QStringLiteral("#"), QStringLiteral("Name"), QStringLiteral("Type"),
            QStringLiteral("Qkey"), QStringLiteral(" "), QStringLiteral(" ")});
    ListView2_->setColumnHidden(4, true);
    ListView2_->setColumnHidden(5, true);
    Command6 = button(lower_, "Command6", "Select All");
    command10 = button(lower_, "command10", "Unselect All");
    auto *upload_buttons = new QHBoxLayout;
    upload_buttons->addWidget(Command6);
    upload_buttons->addWidget(command10);
    upload_buttons->addStretch(1);
    auto *upload_side = new QVBoxLayout;
    upload_side->addWidget(Label4[1]);
    upload_side->addWidget(ListView2_, 1);
    upload_side->addLayout(upload_buttons);

    Sendf = named(new QGroupBox(QStringLiteral("Send Data:"), lower_), QStringLiteral("Sendf"));
    Label17 = named(new QLabel(QStringLiteral("Options:"), Sendf), QStringLiteral("Label17"));
    Option2[0] =
        named(new QRadioButton(QStringLiteral("Send All Systems"), Sendf), indexed("Option2", 0));
    Option2[1] = named(
        new QRadioButton(QStringLiteral("Send Selected Systems"), Sendf), indexed("Option2", 1));
    Check3 = named(
        new QCheckBox(QStringLiteral("Delete All Systems First"), Sendf), QStringLiteral("Check3"));
    Check4 = named(new QCheckBox(QStringLiteral("Overwrite Systems with same name"), Sendf),
        QStringLiteral("Check4"));
    Check5 = named(new QCheckBox(QStringLiteral("Send System Quickkey Status"), Sendf),
        QStringLiteral("Check5"));
    Command15 = button(Sendf, "Command15", "Send to Scanner");
    Command7 = button(Sendf, "Command7", "Send Selected Systems");
    Command7->hide();
    auto *send = new QVBoxLayout(Sendf);
    for (QWidget *w : std::initializer_list<QWidget *> {
             Option2[0], Option2[1], Label17, Check3, Check4, Check5, Command15, Command7})
        send->addWidget(w);
    send->addStretch(1);

    auto *lower_row = new QHBoxLayout;
    lower_row->addLayout(upload_side, 1);
    lower_row->addWidget(Sendf);
    Label10 = named(new QLabel(QStringLiteral("Status:"), lower_), QStringLiteral("Label10"));
    Label11 = named(new QLabel(QStringLiteral("-"), lower_), QStringLiteral("Label11"));
    auto *labels = new QHBoxLayout;
    labels->addWidget(Label10, 1);
    labels->addWidget(Label11);
    auto *lower = new QVBoxLayout(lower_);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addLayout(lower_row, 1);
    lower->addLayout(labels);

    // The status bar: read progress, the four lamps with the counter, the memory gauge.
    auto *status = named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    auto *picture3 = named(new QWidget(status), QStringLiteral("Picture3"));
    prog2 = named(new QProgressBar(picture3), QStringLiteral("prog2"));
    prog2->setTextVisible(false);
    prog2->setMaximumHeight(12);
    auto *p3 = new QHBoxLayout(picture3);
    p3->setContentsMargins(4, 0, 4, 0);
    p3->addWidget(prog2);
    auto *picture2 = named(new QWidget(status), QStringLiteral("Picture2"));
    auto *p2 = new QHBoxLayout(picture2);
    p2->setContentsMargins(4, 0, 4, 0);
    for (int i = 0; i < 4; ++i) {
        stat1[size_t(i)] = lamp(picture2, i);
        p2->addWidget(stat1[size_t(i)]);
    }
    Label15 = named(new QLabel(QStringLiteral(" Status:"), picture2), QStringLiteral("Label15"));
    Label15->setMinimumWidth(60);
    p2->addWidget(Label15);
    auto *picture5 = named(new QWidget(status), QStringLiteral("Picture5"));
    mem246 = named(new QProgressBar(picture5), QStringLiteral("mem246"));
    mem246->setRange(0, 100);
    mem246->setValue(0);
    mem246->setTextVisible(false);
    mem246->setMaximumSize(120, 12);
    Label12 = named(new QLabel(QStringLiteral("-"), picture5), QStringLiteral("Label12"));
    Label12->setToolTip(QStringLiteral("Scanner Memory Used (0-100%)"));
    Label12->setMinimumWidth(30);
    auto *p5 = new QHBoxLayout(picture5);
    p5->setContentsMargins(4, 0, 4, 0);
    p5->addWidget(mem246);
    p5->addWidget(Label12);
    status->addWidget(picture3, 1);
    status->addPermanentWidget(picture2);
    status->addPermanentWidget(picture5);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 0);
    page->addLayout(upper, 1);
    page->addWidget(lower_, 1);
    page->addWidget(status);
}

} // namespace scanner
