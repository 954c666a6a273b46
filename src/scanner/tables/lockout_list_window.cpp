/*
 * Runs a modal editor around one working list, list_, which the tree only mirrors. Changes from
 * the buttons, the entry box, a file or a scanner read go into list_ first, and refill() then
 * rebuilds the tree; a tick set by hand travels the other way, through the tree's itemChanged
 * signal. Scanner work is handed to exchange_ as steps that report through callbacks, while its
 * running_changed signal locks the controls. Reads and sends update in_program_mode_, which
 * decides whether closing the window has to send the closing lines first.
 */
#include "scanner/tables/lockout_list_window.h"

#include "core/dialogs.h"
#include "core/file_dialogs.h"
#include "core/text_files.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace scanner::tables {

namespace {
// The palette is changed in a copy, so it takes effect only when set back. Auto-fill paints the
// button's background role, which is the Button colour, behind whatever the style draws.
void colour(QPushButton *b, const QColor &c)
{
    QPalette p = b->palette();
    p.setColor(QPalette::Button, c);
    b->setPalette(p);
    b->setAutoFillBackground(true);
}
} // namespace

// The options are held by reference for the file dialogs, so they must outlive the window.
LockoutListWindow::LockoutListWindow(
    const core::PortSettings &port, const core::ProgramOptions &options, QWidget *parent)
    : QDialog(parent)
    , options_(options)
{
    setObjectName(QStringLiteral("frm_lo_editor"));
    setWindowTitle(QStringLiteral("L/O Frequencies editor:"));
    setModal(true);
    exchange_.set_port(&port);

    auto *menu_bar = new QMenuBar(this);
    QMenu *file = menu_bar->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mnu_file"));
    QAction *open = file->addAction(QStringLiteral("Open"));
    open->setObjectName(QStringLiteral("mnu_open(0)"));
    QAction *save = file->addAction(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("mnu_open(1)"));
    file->addSeparator();
    QAction *exit = file->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("mnu_open(3)"));
    connect(open, &QAction::triggered, this, &LockoutListWindow::open_file);
    connect(save, &QAction::triggered, this, &LockoutListWindow::save_file);
    connect(exit, &QAction::triggered, this, &QDialog::close);

    auto *frame = new QGroupBox(QStringLiteral("Add Frequency:"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frequency_box_ = new QLineEdit(frame);
    frequency_box_->setObjectName(QStringLiteral("Text1"));
    // Digits, "-" and "." only, as the box's key filter lets through.
    frequency_box_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9.\\-]*")), frequency_box_));
    // Push buttons in a dialog are auto-default, so an Enter that got past the filter would press
    // one of them instead of adding the frequency.
    frequency_box_->installEventFilter(this);
    auto *add = new QPushButton(QStringLiteral("Add"), frame);
    add->setObjectName(QStringLiteral("Command1"));
    connect(add, &QPushButton::clicked, this, &LockoutListWindow::add_typed);
    auto *frame_row = new QHBoxLayout(frame);
    frame_row->addWidget(frequency_box_);
    frame_row->addWidget(add);

    view_ = new QTreeWidget(this);
    view_->setObjectName(QStringLiteral("ListView1"));
    view_->setColumnCount(2);
    view_->setHeaderLabels({QStringLiteral("Select:"), QStringLiteral("Frequency:")});
    view_->setRootIsDecorated(false);
    view_->setColumnWidth(0, 70);
    view_->setMinimumSize(240, 260);
    // The signal also fires for changes made by code, and filling_ keeps refill() from writing
    // back into the list it is reading. Only column 0 carries the tick. The item's position serves
    // as the row index, which holds because refill() adds one top-level item per row in list
    // order; sorting the view would break it.
    connect(view_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        if (filling_ || column != 0)
            return;
        list_.set_ticked(view_->indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked);
    });

    // Buttons made here enter controls_ at once, so set_busy() covers them without further work.
    const auto button = [this](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        controls_.push_back(b);
        return b;
    };
    QPushButton *all = button("Command6", "Select All");
    QPushButton *none = button("Command7", "UnSelect All");
    QPushButton *clear = button("Command9", "Clear");
    QPushButton *lof = button("Command5", "Add Selected To Scanners LockOut List");
    QPushButton *ulf = button("Command4", "Remove Selected from Scanners L/O List");
    QPushButton *read = button("Command2", "Read L/O list From Scanner");
    QPushButton *open_button = button("Command8(0)", "Open ");
    QPushButton *save_button = button("Command8(1)", "Save");
    colour(lof, QColor(128, 255, 128));
    colour(ulf, QColor(255, 128, 128));
    colour(read, QColor(0, 255, 255));
    // These four are not made by the helper and have to be registered by hand, or they would stay
    // usable during a run.
    controls_.push_back(add);
    controls_.push_back(frequency_box_);
    controls_.push_back(menu_bar);
    controls_.push_back(view_);
    // The lambdas pass a fixed value; connected directly, clicked would hand its own checked flag,
    // false for a plain button, to select_all().
    connect(all, &QPushButton::clicked, this, [this] { select_all(true); });
    connect(none, &QPushButton::clicked, this, [this] { select_all(false); });
    connect(clear, &QPushButton::clicked, this, &LockoutListWindow::clear_list);
    connect(lof, &QPushButton::clicked, this, &LockoutListWindow::add_selected);
    connect(ulf, &QPushButton::clicked, this, &LockoutListWindow::remove_selected);
    connect(read, &QPushButton::clicked, this, &LockoutListWindow::read_from_scanner);
    connect(open_button, &QPushButton::clicked, this, &LockoutListWindow::open_file);
    connect(save_button, &QPushButton::clicked, this, &LockoutListWindow::save_file);

    auto *side = new QVBoxLayout;
    for (QPushButton *b : {all, none, clear})
        side->addWidget(b);
    side->addSpacing(12);
    for (QPushButton *b : {lof, ulf, read})
        side->addWidget(b);
    side->addSpacing(12);
    auto *files = new QHBoxLayout;
    files->addWidget(open_button);
    files->addWidget(save_button);
    side->addLayout(files);
    side->addStretch();
    auto *left = new QVBoxLayout;
    left->addWidget(frame);
    left->addWidget(view_, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(side);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menu_bar);
    layout->addLayout(body);

    // The lock follows the exchange itself, so the methods that start a run need not disable or
    // enable anything.
    connect(&exchange_, &TableExchange::running_changed, this,
        [this](bool running) { set_busy(running); });
}

// The dialog itself stays enabled, so it can still be closed during a run; reject() then ends that
// run.
void LockoutListWindow::set_busy(bool busy)
{
    for (QWidget *w : controls_)
        w->setEnabled(!busy);
}

// Rebuilds the tree from scratch, which deletes the old items: pointers to them, the current item
// and the selection do not survive a call.
void LockoutListWindow::refill()
{
    filling_ = true;
    view_->clear();
    for (const LockoutRow &row : list_.rows()) {
        // The item belongs to the view from here on, so each setter below already emits
        // itemChanged.
        auto *item = new QTreeWidgetItem(view_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, row.ticked ? Qt::Checked : Qt::Unchecked);
        item->setText(1, frequency_column_text(row.code));
        item->setData(1, Qt::UserRole, row.key);
    }
    filling_ = false;
}

// A text that gives no code leaves the list alone, yet the box is emptied and focused either way,
// ready for the next entry.
void LockoutListWindow::add_typed()
{
    const std::optional<QString> code = code_of_frequency(frequency_box_->text());
    if (code) {
        list_.add(*code, true);
        refill();
    }
    frequency_box_->clear();
    frequency_box_->setFocus();
}

// Entries are gathered in read_rows_ and reach list_ only after a successful end, so a read that
// fails halfway loses nothing of the working list.
void LockoutListWindow::read_from_scanner()
{
    read_rows_.clear();
    // A lambda cannot name itself, so it receives itself as an argument. The answer handler keeps
    // its own copy, because the local glf is gone when later answers arrive.
    const auto glf = [this](auto &self) -> TableExchange::Step {
        return {QStringLiteral("GLF"), 500, [this, self](const Reply &reply) -> QString {
                    if (!reply.ok())
                        return answer_fault(QStringLiteral("GLF"), reply)
                            + QStringLiteral(" The list was not read; it is unchanged.");
                    const std::optional<GlfEntry> entry = parse_glf_answer(reply.line);
                    if (!entry)
                        return QStringLiteral("The scanner's lockout entry \"%1\" could not be "
                                              "read; the list is unchanged.")
                            .arg(shown_answer(reply.line));
                    // The length of the list is not known beforehand, so each entry queues the
                    // next request and the end mark queues none. Two entries and the end mark take
                    // three GLF lines and give two rows, both unticked.
                    if (!entry->end) {
                        read_rows_.push_back({entry->code, false, {}});
                        exchange_.append(self(self));
                    }
                    return QString();
                }};
    };
    in_program_mode_ = exchange_.start({glf(glf)}, {}, false, [this](bool ok) {
        // The link state is taken over before the result is looked at, so a failed run also leaves
        // the flag right for closing.
        in_program_mode_ = exchange_.link().is_open();
        if (!ok)
            return;
        list_.replace(read_rows_);
        refill();
        core::dialogs().beep();
        core::dialogs().beep();
    });
}

// Sends one line for each ticked row, such as LOF,04061250. The codes are taken once at the start
// and list_ is not changed, so ticks and rows are the same afterwards.
void LockoutListWindow::send_each(const QString &command, int gap_ms)
{
    const QStringList codes = list_.ticked_codes();
    // The count is a member because the handlers run after this method has returned; it starts
    // afresh here so that an earlier run does not add to it.
    refused_ = 0;
    std::vector<TableExchange::Step> steps;
    int n = 0;
    for (const QString &code : codes) {
        const QString line = command + QLatin1Char(',') + code;
        // Raised before the handler captures it, so n is one-based and n - 1 rows were dealt with
        // before a fault, refused ones included: a fault at the third of five reads "Stopped after
        // 2 of 5".
        ++n;
        steps.push_back(
            {line, gap_ms, [this, line, n, total = codes.size()](const Reply &reply) -> QString {
                 // A refusal concerns one frequency only, so it is counted and the run goes on.
                 // The test has to come before the general one, which returns a fault text.
                 if (reply.status == Reply::Status::Refused) {
                     ++refused_;
                     return QString();
                 }
                 if (!reply.ok())
                     return answer_fault(line, reply)
                         + QStringLiteral(" Stopped after %1 of %2 frequencies.")
                               .arg(n - 1)
                               .arg(total);
                 return QString();
             }});
    }
    in_program_mode_ = exchange_.start(
        std::move(steps), {}, false, [this, total = codes.size(), command](bool ok) {
            in_program_mode_ = exchange_.link().is_open();
            // Refusals are summed up in one message at the end, and only for a run that succeeded.
            if (ok && refused_ > 0)
                core::dialogs().message(
                    QStringLiteral("The scanner refused \"%1\" for %2 of %3 frequencies.")
                        .arg(command)
                        .arg(refused_)
                        .arg(total),
                    core::Buttons::Ok, core::Icon::Warning);
        });
}

void LockoutListWindow::add_selected()
{
    send_each(QStringLiteral("LOF"), 100);
}

// Only the scanner is addressed: the rows stay in the working list until it is cleared or
// replaced.
void LockoutListWindow::remove_selected()
{
    send_each(QStringLiteral("ULF"), 200);
}

void LockoutListWindow::select_all(bool on)
{
    list_.set_all_ticked(on);
    refill();
}

// Empties the working list alone; nothing is sent to the scanner.
void LockoutListWindow::clear_list()
{
    list_.clear();
    refill();
}

// The list is replaced only once the file has been opened and found to hold a list; rows that
// could be read are kept even when others could not.
void LockoutListWindow::open_file()
{
    const QString path =
        core::file_dialog(core::FileDialogMode::Open, core::FileKind::LockoutList, options_);
    if (path.isEmpty())
        return;
    const LockoutFileRead read = read_lockout_file(path);
    if (!read.opened) {
        core::dialogs().message(QStringLiteral("%1 could not be read (%2); the list is unchanged.")
                                    .arg(core::shown_path(path), read.error),
            core::Buttons::Ok, core::Icon::Warning);
        return;
    }
    if (read.holds_no_list()) {
        // Text of another kind, another encoding or no text at all: the list stays.
        core::dialogs().message(
            QStringLiteral("%1 holds no lockout list: none of its %2 line(s) is a row of one "
                           "(\"True\" or \"False\", a comma and eight digits, such as "
                           "True,04061250); the list is unchanged.")
                .arg(core::shown_path(path))
                .arg(read.skipped.size()),
            core::Buttons::Ok, core::Icon::Warning);
        return;
    }
    list_.replace(read.rows);
    refill();
    // Both kinds of note are collected first, so that the user gets one message box instead of
    // two.
    QStringList told;
    // The count covers all skipped lines but at most ten are quoted: with 25 skipped, it says 25
    // and shows ten. Path and lines go into a single arg() call, so a percent sign and digit in
    // the path are not taken for a placeholder.
    if (!read.skipped.isEmpty())
        told << QStringLiteral("%1 line(s) of %2 could not be read and were left out:\n%3")
                    .arg(read.skipped.size())
                    .arg(path, read.skipped.mid(0, 10).join(QLatin1Char('\n')));
    if (read.unknown_ticks > 0)
        told << QStringLiteral("%1 row(s) of %2 had a tick other than \"True\" or \"False\" and "
                               "were opened unticked.")
                    .arg(read.unknown_ticks)
                    .arg(path);
    if (!told.isEmpty())
        core::dialogs().message(
            told.join(QStringLiteral("\n\n")), core::Buttons::Ok, core::Icon::Warning);
}

void LockoutListWindow::save_file()
{
    const QString path =
        core::file_dialog(core::FileDialogMode::Save, core::FileKind::LockoutList, options_);
    if (path.isEmpty())
        return;
    // All rows are handed over, ticked or not. A returned text is the reason for a failure; no
    // value means the file was written.
    if (const std::optional<QString> why = write_lockout_file(path, list_.rows()))
        core::dialogs().message(
            QStringLiteral("The lockout list could not be written to %1 (%2); nothing there "
                           "was changed.")
                .arg(core::shown_path(path), *why),
            core::Buttons::Ok, core::Icon::Warning);
}

bool LockoutListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == frequency_box_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Return and the keypad's Enter are different key codes. Returning true keeps the key from
        // the box and the dialog.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            add_typed();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Closing after scanner work takes two passes: the first starts the closing lines, and their
// callback sets closing_ and calls this method again, which then takes the short branch.
void LockoutListWindow::reject()
{
    // The scanner goes back to normal operation before the window goes; an operation that runs
    // is ended first, and the port opens once more for the closing lines if it has to.
    if (closing_ || !in_program_mode_) {
        exchange_.stop();
        QDialog::reject();
        return;
    }
    exchange_.stop();
    // Cleared before the closing lines run, so a second attempt to close while they are under way
    // ends them and closes at once.
    in_program_mode_ = false;
    // The result is ignored, since a scanner that does not answer must not keep the window open.
    const auto close_now = [this](bool) {
        closing_ = true;
        reject();
    };
    std::vector<TableExchange::Step> lines {
        {QStringLiteral("EPG"), 200, {}}, {QStringLiteral("KEY,S,P"), 200, {}}};
    // When the run cannot be started, the window is closed directly from here.
    if (!exchange_.start({}, std::move(lines), true, close_now, false))
        close_now(false);
}

void LockoutListWindow::closeEvent(QCloseEvent *event)
{
    // The close is put off because the closing lines still need the window and its exchange;
    // reject() finishes the job later.
    if (!closing_ && in_program_mode_) {
        event->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace scanner::tables
