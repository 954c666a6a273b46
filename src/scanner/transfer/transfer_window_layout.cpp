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
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace scanner {

namespace {

using core::indexed;

// Sets the object name and hands the same pointer back with its own type W, so a control can be
// made, named and stored in one expression: from a new QCheckBox comes a QCheckBox *, not a
// QWidget *.
template<typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// The number of titles sets the number of columns, and `parent` owns the list. It comes back
// without rows, and it still has to be put into a layout by the caller.
QTreeWidget *check_list(QWidget *parent, const char *name, const QStringList &titles)
{
    auto *list = named(new QTreeWidget(parent), QString::fromLatin1(name));
    // The rows are a flat list with nothing to expand, so the space for the branch arrows is
    // dropped.
    list->setRootIsDecorated(false);
    list->setHeaderLabels(titles);
    list->setAllColumnsShowFocus(true);
    // The view now takes one row's height for the whole list, which spares it measuring every row.
    // Rows of different heights would be drawn wrongly.
    list->setUniformRowHeights(true);
    // A header reports clicks on its sections only when they are clickable. This does not turn
    // sorting on.
    list->header()->setSectionsClickable(true);
    return list;
}

// A status line that takes the width the window gives it: a longer text (a command line of many
// fields, the counts of an upload) shows cut with "...", whole in its tooltip, and never widens
// the window past the screen.
class StatusLine final : public QLabel
{
public:
    using QLabel::QLabel;
    // A minimum width of 0 lets the layout shrink the line below the length of its text; the
    // height still follows the font through QLabel.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    // The preferred width is 0 too, so the line gets its room from the stretch given to it in its
    // row and not from its text.
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }

protected:
    // Replaces QLabel's painting altogether: a frame, a pixmap or rich text set on this label
    // would not appear. The cut is worked out anew at each paint from the current width, so text()
    // keeps the whole string and widening the window brings more of it back.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect room = contentsRect();
        // Alignment, palette, enabled state and text role are passed on so that the line looks
        // like the plain labels around it.
        style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(),
            fontMetrics().elidedText(text(), Qt::ElideRight, room.width()), foregroundRole());
    }
};

// A lamp of the status bar: a small coloured square.
QLabel *lamp(QWidget *parent, int i)
{
    auto *label = named(new QLabel(parent), indexed("stat1", i));
    label->setFixedSize(12, 12);
    // A label leaves its background unpainted by default; with this on, a background colour set in
    // the lamp's palette fills the square.
    label->setAutoFillBackground(true);
    label->setFrameShape(QFrame::Box);
    return label;
}

} // namespace

// Makes the controls, stores those the window needs later in its members, and nests the layouts
// from the inside out, with the page layout last. Each widget gets a Qt parent at creation, so
// nothing is deleted by hand. Call it once per window: a second call would make a second set of
// controls, and Qt refuses a second layout on the same widget. No signal is connected and no radio
// button is checked here.
void TransferWindow::build()
{
    auto button = [this](QWidget *parent, const char *name, const char *caption) {
        auto *b =
            named(new QPushButton(QString::fromLatin1(caption), parent), QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default, so Enter pressed in another control could
        // trigger one of them, such as a deletion.
        b->setAutoDefault(false);
        return b;
    };

    // The scanner list with its buttons.
    list_titles[0] =
        named(new QLabel(QStringLiteral("Systems Stored In Scanner:"), this), indexed("Label4", 0));
    scanner_list_ = check_list(
        this, "ListView1", {QStringLiteral("#"), QStringLiteral("Name"), QStringLiteral("Type")});
    select_all_scanner_button = button(this, "Command13", "Select All");
    unselect_all_scanner_button = button(this, "command12", "Unselect All");
    delete_all_button = button(this, "Command14", "Delete All");
    delete_systems_button = button(this, "Command8", "Delete System(s)");
    check_names_button = button(this, "Command16", "Check");
    auto *scanner_buttons = new QHBoxLayout;
    for (QPushButton *b : {select_all_scanner_button, unselect_all_scanner_button,
             delete_all_button, delete_systems_button, check_names_button})
        scanner_buttons->addWidget(b);
    // The stretch takes the spare width, which keeps the buttons together at the left.
    scanner_buttons->addStretch(1);
    auto *scanner_side = new QVBoxLayout;
    scanner_side->addWidget(list_titles[0]);
    scanner_side->addWidget(scanner_list_, 1);
    scanner_side->addLayout(scanner_buttons);

    // The frames beside it.
    connect_frame = named(new QGroupBox(this), QStringLiteral("Frame4"));
    connect_button = button(connect_frame, "Command4", "Connect To Scanner");
    listing_progress = named(new QProgressBar(connect_frame), QStringLiteral("Prog1"));
    listing_progress->setTextVisible(false);
    listing_progress->setMaximumHeight(10);
    auto *connect_layout = new QVBoxLayout(connect_frame);
    connect_layout->addWidget(connect_button);
    connect_layout->addWidget(listing_progress);

    read_frame = named(new QGroupBox(QStringLiteral("Read Data:"), this), QStringLiteral("Frame2"));
    // Radio buttons exclude each other among the children of one parent. The read pair sits in
    // read_frame and the send pair in send_frame, so a choice in one leaves the other alone.
    read_choices[0] = named(
        new QRadioButton(QStringLiteral("Read All Systems"), read_frame), indexed("Option1", 0));
    read_choices[1] = named(new QRadioButton(QStringLiteral("Read Selected System"), read_frame),
        indexed("Option1", 1));
    add_to_browser_box =
        named(new QCheckBox(QStringLiteral("Add System(s) to Browser"), read_frame),
            QStringLiteral("Check2"));
    // An explicit hide outlasts the showing of the window. The box keeps its cell in the grid
    // below, but a hidden widget takes no space there.
    add_to_browser_box->hide();
    system_count_box = named(new QLineEdit(read_frame), QStringLiteral("Text1"));
    system_count_box->setReadOnly(true);
    system_count_box->setMaximumWidth(50);
    read_button = button(read_frame, "Command5", "Read from Scanner");
    auto *read_layout = new QGridLayout(read_frame);
    read_layout->addWidget(read_choices[0], 0, 0);
    read_layout->addWidget(system_count_box, 0, 1);
    read_layout->addWidget(read_choices[1], 1, 0, 1, 2);
    read_layout->addWidget(add_to_browser_box, 2, 0, 1, 2);
    read_layout->addWidget(read_button, 3, 0, 1, 2);

    program_mode_frame = named(new QGroupBox(this), QStringLiteral("Frame3"));
    exit_program_mode_button = button(program_mode_frame, "Command9", "Exit Program Mode");
    reset_button = button(program_mode_frame, "Command11", "Reset Scanner");
    debug_box =
        named(new QCheckBox(QStringLiteral("debug"), program_mode_frame), QStringLiteral("Check6"));
    debug_box->hide();
    auto *program_mode_layout = new QHBoxLayout(program_mode_frame);
    program_mode_layout->addWidget(exit_program_mode_button);
    program_mode_layout->addWidget(reset_button);
    program_mode_layout->addWidget(debug_box);

    status_label = named(new QLabel(QStringLiteral("Status:"), this), QStringLiteral("Label14"));
    status_label->setWordWrap(true);
    // It wraps within the width of the frames above it rather than widening them.
    status_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    model_note_label = named(new QLabel(this), QStringLiteral("Label18"));
    last_command_box =
        named(new QLineEdit(QStringLiteral("Text7"), this), QStringLiteral("commout"));
    // This box is in no layout. If it were shown, it would lie at the window's top left corner,
    // over the other controls.
    last_command_box->hide();

    auto *frames = new QVBoxLayout;
    frames->addWidget(connect_frame);
    frames->addWidget(read_frame);
    frames->addWidget(program_mode_frame);
    frames->addWidget(status_label);
    frames->addWidget(model_note_label);
    frames->addStretch(1);

    auto *upper = new QHBoxLayout;
    // Only the list side has a stretch, so extra window width goes to the scanner list while the
    // frames stay near their preferred width.
    upper->addLayout(scanner_side, 1);
    upper->addLayout(frames);

    // The upload list and the send frame.
    lower_ = new QWidget(this);
    list_titles[1] =
        named(new QLabel(QStringLiteral("Select the system(s) that you want to upload:"), lower_),
            indexed("Label4", 1));
    upload_list_ = check_list(lower_, "ListView2",
        {QStringLiteral("#"), QStringLiteral("Name"), QStringLiteral("Type"),
            QStringLiteral("Qkey"), QStringLiteral(" "), QStringLiteral(" ")});
    // Columns count from 0, so these are the two with blank titles after "Qkey". Hidden columns
    // can still hold text for each row; a title inserted before them would shift these numbers.
    upload_list_->setColumnHidden(4, true);
    upload_list_->setColumnHidden(5, true);
    select_all_upload_button = button(lower_, "Command6", "Select All");
    unselect_all_upload_button = button(lower_, "command10", "Unselect All");
    auto *upload_buttons = new QHBoxLayout;
    upload_buttons->addWidget(select_all_upload_button);
    upload_buttons->addWidget(unselect_all_upload_button);
    upload_buttons->addStretch(1);
    auto *upload_side = new QVBoxLayout;
    upload_side->addWidget(list_titles[1]);
    upload_side->addWidget(upload_list_, 1);
    upload_side->addLayout(upload_buttons);

    send_frame =
        named(new QGroupBox(QStringLiteral("Send Data:"), lower_), QStringLiteral("Sendf"));
    send_options_label =
        named(new QLabel(QStringLiteral("Options:"), send_frame), QStringLiteral("Label17"));
    send_choices[0] = named(
        new QRadioButton(QStringLiteral("Send All Systems"), send_frame), indexed("Option2", 0));
    send_choices[1] = named(new QRadioButton(QStringLiteral("Send Selected Systems"), send_frame),
        indexed("Option2", 1));
    delete_first_box = named(new QCheckBox(QStringLiteral("Delete All Systems First"), send_frame),
        QStringLiteral("Check3"));
    overwrite_same_name_box =
        named(new QCheckBox(QStringLiteral("Overwrite Systems with same name"), send_frame),
            QStringLiteral("Check4"));
    send_quick_keys_box =
        named(new QCheckBox(QStringLiteral("Send System Quickkey Status"), send_frame),
            QStringLiteral("Check5"));
    send_button = button(send_frame, "Command15", "Send to Scanner");
    send_selected_button = button(send_frame, "Command7", "Send Selected Systems");
    send_selected_button->hide();
    auto *send = new QVBoxLayout(send_frame);
    // The list type is spelled out because the members are pointers to different classes, from
    // which no common type can be deduced. The order here is the order from top to bottom.
    for (QWidget *w : std::initializer_list<QWidget *> {send_choices[0], send_choices[1],
             send_options_label, delete_first_box, overwrite_same_name_box, send_quick_keys_box,
             send_button, send_selected_button})
        send->addWidget(w);
    send->addStretch(1);

    auto *lower_row = new QHBoxLayout;
    lower_row->addLayout(upload_side, 1);
    lower_row->addWidget(send_frame);
    transfer_status_label =
        named(new StatusLine(QStringLiteral("Status:"), lower_), QStringLiteral("Label10"));
    lamp_counter_label = named(new QLabel(QStringLiteral("-"), lower_), QStringLiteral("Label11"));
    auto *labels = new QHBoxLayout;
    // The status line asks for no width of its own; this stretch gives it whatever the counter
    // leaves.
    labels->addWidget(transfer_status_label, 1);
    labels->addWidget(lamp_counter_label);
    // The upload list, the send frame and the two labels all live in lower_, so hiding or
    // disabling that one widget takes them along.
    auto *lower = new QVBoxLayout(lower_);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addLayout(lower_row, 1);
    lower->addLayout(labels);

    // The status bar: read progress, the four lamps with the counter, the memory gauge.
    auto *status = named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    auto *progress_pane = named(new QWidget(status), QStringLiteral("Picture3"));
    transfer_progress = named(new QProgressBar(progress_pane), QStringLiteral("prog2"));
    transfer_progress->setTextVisible(false);
    transfer_progress->setMaximumHeight(12);
    auto *progress_row = new QHBoxLayout(progress_pane);
    progress_row->setContentsMargins(4, 0, 4, 0);
    progress_row->addWidget(transfer_progress);
    auto *lamp_pane = named(new QWidget(status), QStringLiteral("Picture2"));
    auto *lamp_row = new QHBoxLayout(lamp_pane);
    lamp_row->setContentsMargins(4, 0, 4, 0);
    // The index serves for the object name, the array slot and the place from left to right, so
    // the three must stay in step. The bound must not exceed the size of status_lamps.
    for (int i = 0; i < 4; ++i) {
        status_lamps[size_t(i)] = lamp(lamp_pane, i);
        lamp_row->addWidget(status_lamps[size_t(i)]);
    }
    lamp_status_label =
        named(new QLabel(QStringLiteral(" Status:"), lamp_pane), QStringLiteral("Label15"));
    // The minimum width keeps the lamps from shifting when a short text changes.
    lamp_status_label->setMinimumWidth(60);
    lamp_row->addWidget(lamp_status_label);
    auto *memory_pane = named(new QWidget(status), QStringLiteral("Picture5"));
    memory_gauge = named(new QProgressBar(memory_pane), QStringLiteral("mem246"));
    // The range makes the gauge's value a percentage as it stands: 37 fills 37% of the bar.
    memory_gauge->setRange(0, 100);
    // A new progress bar stands below its minimum, meaning no value yet; 0 makes it a real reading
    // of an empty gauge.
    memory_gauge->setValue(0);
    memory_gauge->setTextVisible(false);
    memory_gauge->setMaximumSize(120, 12);
    memory_used_label =
        named(new QLabel(QStringLiteral("-"), memory_pane), QStringLiteral("Label12"));
    memory_used_label->setToolTip(QStringLiteral("Scanner Memory Used (0-100%)"));
    memory_used_label->setMinimumWidth(30);
    auto *memory_row = new QHBoxLayout(memory_pane);
    memory_row->setContentsMargins(4, 0, 4, 0);
    memory_row->addWidget(memory_gauge);
    memory_row->addWidget(memory_used_label);
    // A temporary status bar message covers the widgets added with addWidget but not the permanent
    // ones, so the lamps and the memory gauge stay in view while the progress bar may be hidden.
    status->addWidget(progress_pane, 1);
    status->addPermanentWidget(lamp_pane);
    status->addPermanentWidget(memory_pane);

    // Passing the window installs this as its layout; the layouts added below, which had no parent
    // until now, come into its ownership.
    auto *page = new QVBoxLayout(this);
    // Without a bottom margin the status bar sits on the window's lower edge.
    page->setContentsMargins(8, 8, 8, 0);
    // Both halves have stretch 1 and share the height evenly as far as their minimum sizes allow;
    // with lower_ hidden, the upper half takes it all. The status bar has no stretch and keeps its
    // own height.
    page->addLayout(upper, 1);
    page->addWidget(lower_, 1);
    page->addWidget(status);
}

} // namespace scanner
