/*
 * Shows the on/off state of the system quick keys as a grid of tick boxes and moves it between the
 * profile, the boxes and the scanner. The boxes hold the working state; ticks() collects it, and
 * ok() or a successful send stores it in the workspace as a flag string, while a successful read
 * goes the other way. Reads and sends run asynchronously through exchange_, which reports its
 * start and end so that the controls are locked meanwhile. Background marks are kept apart from
 * the ticks and drive auto_enable(). Hovering over a box lists the key's users after a short
 * delay.
 */
#include "scanner/tables/system_quick_key_editor.h"
#include "core/control_names.h"

#include "core/dialogs.h"
#include "core/number_text.h"
#include "core/settings.h"
#include "model/table_rebuild.h"
#include "model/workspace.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace scanner::tables {

namespace {
using core::indexed;
const QColor used_green(0, 255, 0);
const QColor read_off_green(192, 255, 192);
} // namespace

// The workspace is held by reference and the port settings by pointer, so both must outlive the
// dialog.
SystemQuickKeyEditor::SystemQuickKeyEditor(
    model::Workspace &ws, const core::PortSettings &port, QWidget *parent)
    : QDialog(parent)
    , ws_(ws)
{
    setObjectName(QStringLiteral("frm_sysqkeys"));
    setWindowTitle(QStringLiteral("System Quickkeys "));
    setModal(true);
    exchange_.set_port(&port);

    auto *frame = new QGroupBox(QStringLiteral("System Quickkeys Preset Status:"), this);
    frame->setObjectName(QStringLiteral("sframe"));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    for (int k = 0; k < quick_key_count; ++k) {
        // A box's position k is not its key number; key_of_box() translates. The caption holds the
        // key number, and eventFilter() reads it back from there.
        const QString caption = QString::number(key_of_box(k));
        auto *box = new QCheckBox(caption, frame);
        box->setObjectName(indexed("sCheck1", k));
        box->setToolTip(caption);
        // Without this the palette's Window colour that set_mark() sets would not be painted
        // behind the box.
        box->setAutoFillBackground(true);
        box->installEventFilter(this);
        // Without tracking, Qt reports mouse moves only while a button is held down.
        box->setMouseTracking(true);
        boxes_[size_t(k)] = box;
        // Ten boxes to a row: box 37 goes to row 3, column 7. set_row() relies on the same layout.
        grid->addWidget(box, k / 10, k % 10);
    }
    for (int r = 0; r < 10; ++r) {
        auto *on = new QPushButton(QStringLiteral("On"), frame);
        on->setObjectName(indexed("sCommand1", r));
        auto *off = new QPushButton(QStringLiteral("Off"), frame);
        off->setObjectName(indexed("sCommand2", r));
        for (QPushButton *b : {on, off}) {
            b->setFixedWidth(40);
            // buttons_ gathers what set_busy() locks during an exchange.
            buttons_.push_back(b);
        }
        grid->addWidget(on, r, 10);
        grid->addWidget(off, r, 11);
        connect(on, &QPushButton::clicked, this, [this, r] { set_row(r, true); });
        connect(off, &QPushButton::clicked, this, [this, r] { set_row(r, false); });
    }

    auto *side = new QVBoxLayout;
    auto *users_title = new QLabel(QStringLiteral("Systems/Sites assigned to Qkey: "), frame);
    users_title->setObjectName(QStringLiteral("Label2(0)"));
    key_label_ = new QLabel(QStringLiteral("--"), frame);
    key_label_->setObjectName(QStringLiteral("Label2(1)"));
    auto *title_row = new QHBoxLayout;
    title_row->addWidget(users_title);
    title_row->addWidget(key_label_);
    title_row->addStretch();
    side->addLayout(title_row);
    users_list_ = new QListWidget(frame);
    users_list_->setObjectName(QStringLiteral("List2"));
    users_list_->setSortingEnabled(true);
    users_list_->setToolTip(QStringLiteral("Systemlist, click Qkeynumber to see list of systems"));
    users_list_->setMinimumWidth(180);
    side->addWidget(users_list_);
    auto *frame_row = new QHBoxLayout(frame);
    frame_row->addLayout(grid);
    frame_row->addLayout(side, 1);

    auto *legend_used = new QLabel(
        QStringLiteral("Green background: One or more systems are assigned to this QuickKey."),
        this);
    legend_used->setObjectName(QStringLiteral("Label1(1)"));
    QPalette green = legend_used->palette();
    green.setColor(QPalette::Window, used_green);
    legend_used->setPalette(green);
    legend_used->setAutoFillBackground(true);
    auto *legend_hover = new QLabel(
        QStringLiteral("Move mouse over System QuickKey to see systems assigned to that quickkey."),
        this);
    legend_hover->setObjectName(QStringLiteral("Label1(0)"));

    // Buttons made here join buttons_ too, Cancel included. While an exchange runs, the window can
    // still be left with Escape or its close box, and both end the exchange.
    const auto add_button = [this](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons_.push_back(b);
        return b;
    };
    QPushButton *read = add_button("Command1", "Read From Scanner");
    QPushButton *send = add_button("Command2", "Send To Scanner");
    QPushButton *auto_enable_button = add_button("Command6", "AutoEnable  Qkeys");
    QPushButton *all_on_button = add_button("Command7", "All On");
    QPushButton *cancel = add_button("Command4", "Cancel");
    QPushButton *ok_button = add_button("Command3", "Ok");
    connect(read, &QPushButton::clicked, this, &SystemQuickKeyEditor::read_from_scanner);
    connect(send, &QPushButton::clicked, this, &SystemQuickKeyEditor::send_to_scanner);
    connect(auto_enable_button, &QPushButton::clicked, this, &SystemQuickKeyEditor::auto_enable);
    connect(all_on_button, &QPushButton::clicked, this, &SystemQuickKeyEditor::all_on);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok_button, &QPushButton::clicked, this, &SystemQuickKeyEditor::ok);
    // The read and send buttons show unless the setting hides them.
    const bool scanner_buttons = core::leading_number(core::get_setting(QStringLiteral("qkeysrs"),
                                     QStringLiteral("0x"), QStringLiteral("qkeyeditor")))
        == 0;
    read->setVisible(scanner_buttons);
    send->setVisible(scanner_buttons);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {read, send, auto_enable_button, all_on_button})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(ok_button);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(legend_used);
    layout->addWidget(legend_hover);
    layout->addLayout(buttons);

    // Each newly hovered key restarts this single-shot timer, so a list is built only once the
    // pointer has stayed on one key for 250 ms. Sweeping across a row does not rebuild it for each
    // box.
    users_timer_ = new QTimer(this);
    users_timer_->setObjectName(QStringLiteral("Timer1"));
    users_timer_->setSingleShot(true);
    users_timer_->setInterval(250);
    connect(users_timer_, &QTimer::timeout, this, [this] { list_users(listed_key_); });
    // Covers Ok, Cancel and Escape alike; stop() does nothing when no exchange runs.
    connect(this, &QDialog::finished, &exchange_, &TableExchange::stop);
    connect(&exchange_, &TableExchange::running_changed, this,
        [this](bool running) { set_busy(running); });

    // Sets the ticks alone; the marks come from the user counts below, which must be brought up to
    // date first. The counts are indexed by key number, not by box position.
    show_flags(ws_.quick_key_flags, false);
    model::count_quick_keys(ws_);
    for (int k = 0; k < quick_key_count; ++k)
        set_mark(k, ws_.quick_key_counts[size_t(key_of_box(k))] > 0 ? Mark::Used : Mark::White);
}

// The result is in box order, the order flags_from_ticks() is given and show_flags() reads.
std::array<bool, quick_key_count> SystemQuickKeyEditor::ticks() const
{
    std::array<bool, quick_key_count> on {};
    for (int k = 0; k < quick_key_count; ++k)
        on[size_t(k)] = boxes_[size_t(k)]->isChecked();
    return on;
}

// The mark is stored as well as painted, because auto_enable() decides by it and not by the
// colour.
void SystemQuickKeyEditor::set_mark(int k, Mark mark)
{
    marks_[size_t(k)] = mark;
    QCheckBox *b = boxes_[size_t(k)];
    QPalette p = b->palette();
    p.setColor(QPalette::Window,
        mark == Mark::Used          ? used_green
            : mark == Mark::ReadOff ? read_off_green
                                    : Qt::white);
    b->setPalette(p);
}

// Character k of the flags belongs to box k, and only '1' ticks it. A short string leaves the
// remaining boxes unticked: "12" ticks box 0 and clears boxes 1 to 99. After a read the marks are
// redone as well, so in that example box 1 turns light green and the others white.
void SystemQuickKeyEditor::show_flags(const QString &flags, bool after_read)
{
    for (int k = 0; k < quick_key_count; ++k) {
        const QChar d = k < flags.size() ? flags.at(k) : QChar();
        boxes_[size_t(k)]->setChecked(d == QLatin1Char('1'));
        if (after_read)
            set_mark(k, d == QLatin1Char('2') ? Mark::ReadOff : Mark::White);
    }
}

// The boxes are locked along with the buttons, so the ticks cannot be changed by hand between the
// start of an exchange and its result.
void SystemQuickKeyEditor::set_busy(bool busy)
{
    for (QPushButton *b : buttons_)
        b->setEnabled(!busy);
    for (QCheckBox *b : boxes_)
        b->setEnabled(!busy);
}

void SystemQuickKeyEditor::read_from_scanner()
{
    // Emptied first so that flags from an earlier read cannot be mistaken for this one's result.
    read_flags_.clear();
    // The check only parks the flags in read_flags_. They reach the profile in the completion
    // callback below, once the whole exchange has gone through; an empty return means go on, any
    // text ends the exchange with that message.
    TableExchange::Step qsl {QStringLiteral("QSL"), 700, [this](const Reply &reply) -> QString {
                                 if (!reply.ok())
                                     return answer_fault(QStringLiteral("QSL"), reply);
                                 const std::optional<QString> flags = parse_qsl_answer(reply.line);
                                 if (!flags)
                                     return QStringLiteral("The scanner's quick-key answer could "
                                                           "not be read; nothing was changed.");
                                 read_flags_ = *flags;
                                 return QString();
                             }};
    exchange_.start({qsl}, {{QStringLiteral("EPG"), 200, {}}}, true, [this](bool ok) {
        if (!ok || read_flags_.isEmpty())
            return;
        // The profile takes the flags at once, without waiting for Ok, so a later Cancel does not
        // undo a read. Equal flags do not mark the profile changed.
        if (ws_.quick_key_flags != read_flags_) {
            ws_.quick_key_flags = read_flags_;
            ws_.mark_changed();
        }
        // Needed even when the profile already held these flags, since the boxes may show ticks
        // that were never stored.
        show_flags(read_flags_, true);
    });
}

void SystemQuickKeyEditor::send_to_scanner()
{
    // The flags are fixed here and captured by value, so the callback stores exactly the string
    // that was sent.
    const QString flags = flags_from_ticks(ticks());
    const QString line = qsl_command(flags);
    TableExchange::Step qsl {line, 500, [](const Reply &reply) -> QString {
                                 return reply.ok() ? QString()
                                                   : answer_fault(QStringLiteral("QSL"), reply);
                             }};
    exchange_.start({qsl}, {{QStringLiteral("EPG"), 200, {}}}, true, [this, flags](bool ok) {
        // What the scanner took is what the profile keeps.
        if (ok && ws_.quick_key_flags != flags) {
            ws_.quick_key_flags = flags;
            ws_.mark_changed();
        }
    });
}

// Row 3 covers boxes 30 to 39. Only the ticks change; the marks stay.
void SystemQuickKeyEditor::set_row(int row, bool on)
{
    for (int c = 0; c < 10; ++c)
        boxes_[size_t(10 * row + c)]->setChecked(on);
}

void SystemQuickKeyEditor::all_on()
{
    for (QCheckBox *b : boxes_)
        b->setChecked(true);
}

// Replaces the whole selection: boxes marked Used are ticked and the others are unticked, whatever
// was set by hand.
void SystemQuickKeyEditor::auto_enable()
{
    for (int k = 0; k < quick_key_count; ++k)
        boxes_[size_t(k)]->setChecked(marks_[size_t(k)] == Mark::Used);
}

// Stores the ticks in the profile without sending anything to the scanner.
void SystemQuickKeyEditor::ok()
{
    const QString flags = flags_from_ticks(ticks());
    if (ws_.quick_key_flags != flags) {
        ws_.quick_key_flags = flags;
        ws_.mark_changed();
    }
    accept();
}

// Cleared before the test, so a negative key, such as the initial -1, leaves an empty list.
void SystemQuickKeyEditor::list_users(int key)
{
    users_list_->clear();
    if (key < 0)
        return;
    users_list_->addItems(quick_key_users(ws_, key));
}

bool SystemQuickKeyEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        if (auto *b = qobject_cast<QCheckBox *>(watched)) {
            const int key = b->text().toInt();
            key_label_->setText(b->text());
            // The label follows the pointer at once, but moves within the same box must not
            // restart the timer, or the list would wait until the mouse stood still.
            if (key != last_hovered_key_) {
                last_hovered_key_ = listed_key_ = key;
                users_timer_->start();
            }
        }
    }
    // The event is passed on, so the boxes still react to the mouse as usual.
    return QDialog::eventFilter(watched, event);
}

void SystemQuickKeyEditor::closeEvent(QCloseEvent *event)
{
    exchange_.stop();
    QDialog::closeEvent(event);
}

} // namespace scanner::tables
