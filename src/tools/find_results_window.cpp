/*
 * Runs one search, chosen by the find mode, and lists its rows with a tick box for further
 * actions. The start timer leads to start_search, which waits until the status text has been
 * painted. Grid searches then run in one call, while tree searches are cut into slices driven by a
 * second timer, so that the window keeps answering. Both bring their rows in through add_rows,
 * where each list item keeps its index into rows_; the list and rows_ must therefore be filled and
 * cleared together. Ticked items are turned back into rows by that index for deleting or
 * unlocking.
 */
#include "tools/find_results_window.h"

#include "core/dialogs.h"
#include "core/grid_look.h"
#include "grid/grid_changes.h"
#include "tools/find_delete.h"
#include "tools/find_tree.h"
#include "tools/find_window_look.h"
#include "ui/list_views.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tools {

namespace {

// Holds an item's index into rows_. It lies one above the role of the list key, so that the two
// values do not overwrite each other.
constexpr int row_index_role = ui::list_key_role + 1;

QPushButton *make_button(QWidget *parent, const char *name, const char *caption, const char *color,
    int width_twips, int height_twips)
{
    auto *button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid "
                                         "#a0a0a0; padding: 2px; }")
                              .arg(QLatin1String(color)));
    // At least the designed width; wider when the caption needs it in the font at hand.
    button->setMinimumWidth(core::twips_to_pixels(width_twips));
    button->setFixedHeight(core::twips_to_pixels(height_twips));
    return button;
}

// A hourglass for the length of a search.
struct WaitCursor
{
    // Override cursors are stacked by Qt, so each one set must be taken back; the destructor does
    // so on every way out of the search.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

FindResultsWindow::FindResultsWindow(
    int find_mode, FindContext context, QWidget *parent, int start_ms)
    : QDialog(parent)
    , find_mode_(find_mode)
    , ctx_(context)
{
    // The controls must exist before a timer can fire, as the search writes to the list, the
    // status and the progress bar.
    build();
    start_timer_ = new QTimer(this);
    start_timer_->setObjectName(QStringLiteral("Timer1"));
    start_timer_->setSingleShot(true);
    start_timer_->setInterval(start_ms);
    connect(start_timer_, &QTimer::timeout, this, &FindResultsWindow::start_search);
    slices_ = new QTimer(this);
    // An interval of 0 fires each time the event loop has dealt with its waiting events, so
    // painting and clicks get their turn between two slices.
    slices_->setInterval(0);
    connect(slices_, &QTimer::timeout, this, &FindResultsWindow::run_slice);
    start_timer_->start();
}

// Defined here, where the included header gives the full type of the tree search that the window
// owns.
FindResultsWindow::~FindResultsWindow() = default;

void FindResultsWindow::build()
{
    setObjectName(QStringLiteral("frm_find_enh"));
    set_find_window_look(this, 11415, 8280);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Picture1"));
    panel->setAutoFillBackground(true);
    panel->setPalette(palette());
    outer->addWidget(panel);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->setSpacing(4);

    auto *label = new QLabel(QStringLiteral("Search Results:"), panel);
    label->setObjectName(QStringLiteral("Label1(4)"));
    status_ = new QLabel(panel);
    status_->setObjectName(QStringLiteral("search_status"));
    auto *labels = new QHBoxLayout;
    labels->addWidget(label);
    labels->addWidget(status_, 1);
    layout->addLayout(labels);

    list_ = new QTreeWidget(panel);
    list_->setObjectName(QStringLiteral("ListView1"));
    list_->setRootIsDecorated(false);
    list_->setAllColumnsShowFocus(true);
    list_->setUniformRowHeights(true);
    list_->setHeaderLabels(find_column_titles());
    // The column widths are shares of this total. Where 15 twips make a pixel it is 741 pixels,
    // and a share of 0.1 gives 74, the fraction being cut off. A share of 0 hides the column.
    const int width = core::twips_to_pixels(11115);
    for (int c = 0; c < find_column_count; ++c) {
        list_->setColumnWidth(c, int(find_column_widths[size_t(c)] * width));
        list_->setColumnHidden(c, find_column_widths[size_t(c)] == 0);
    }
    list_->setFixedHeight(core::twips_to_pixels(6615));
    layout->addWidget(list_);
    // A click shows the row's key in the window title, in place of the title set by the search.
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        setWindowTitle(item->data(0, ui::list_key_role).toString());
    });

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    delete_button_ =
        make_button(panel, "command3", "Delete Selected Channels", "#ffc0c0", 2295, 400);
    unlock_button_ =
        make_button(panel, "Command8", "Unlock Selected Channels", "#ffc0c0", 2295, 400);
    select_duplicates_button_ = make_button(panel, "Command6", "Select Dups", "#e0e0e0", 1035, 400);
    select_all_button_ = make_button(panel, "Command9", "Select All", "#e0e0e0", 1035, 400);
    unselect_all_button_ = make_button(panel, "Command7", "UnSelect All", "#e0e0e0", 1035, 400);
    copy_button_ = make_button(panel, "Command2", "Copy To Clipboard", "#ffc0c0", 1515, 435);
    done_button_ = make_button(panel, "Command4", "Done", "#ffffff", 975, 435);
    // These two belong to the lockout review and stay hidden until review_layout() shows them.
    unlock_button_->hide();
    select_all_button_->hide();
    for (QPushButton *b : {delete_button_, unlock_button_, select_duplicates_button_,
             select_all_button_, unselect_all_button_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(copy_button_);
    buttons->addWidget(done_button_);
    layout->addLayout(buttons);
    connect(
        delete_button_, &QPushButton::clicked, this, &FindResultsWindow::delete_selected_channels);
    connect(select_duplicates_button_, &QPushButton::clicked, this,
        &FindResultsWindow::select_duplicates);
    connect(unselect_all_button_, &QPushButton::clicked, this, &FindResultsWindow::unselect_all);
    connect(
        unlock_button_, &QPushButton::clicked, this, &FindResultsWindow::unlock_selected_channels);
    connect(select_all_button_, &QPushButton::clicked, this, &FindResultsWindow::select_all);
    connect(copy_button_, &QPushButton::clicked, this, &FindResultsWindow::copy_to_clipboard);
    connect(done_button_, &QPushButton::clicked, this, &FindResultsWindow::stop_and_close);

    auto *line = new QFrame(panel);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    progress_ = new QProgressBar(panel);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(core::twips_to_pixels(255));
    layout->addWidget(progress_);

    // Out of sight: the text box of the text search.
    search_text_box_ = new QLineEdit(this);
    search_text_box_->setObjectName(QStringLiteral("Text1"));
    search_text_box_->hide();

    setWindowTitle(QStringLiteral("Find: ") + QString::number(find_mode_));
    place_find_window(this);
    // Escape closes the window as "Done" does, wherever the focus is in it.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &FindResultsWindow::stop_and_close);
    // The window says that a search is under way from its first picture on: the list stays empty
    // until the first rows are found, which over a large profile takes a while.
    status_->setText(QStringLiteral("Searching..."));
    status_->installEventFilter(this);
    setCursor(Qt::BusyCursor);
}

bool FindResultsWindow::show_searching()
{
    // repaint() paints at once if the window system allows it, and the event filter then sets
    // status_painted_ before the next line reads it.
    if (!status_painted_ && status_->isVisible())
        status_->repaint();
    // A window that is not visible has no picture to wait for, so its search may start at once.
    return status_painted_ || !isVisible();
}

bool FindResultsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == status_ && event->type() == QEvent::Paint && !status_painted_) {
        status_painted_ = true;
        if (search_waits_) {
            search_waits_ = false;
            // The filter sees the event before the label has drawn itself. The search is therefore
            // queued, so that it runs after the painting and not within it.
            QTimer::singleShot(0, this, &FindResultsWindow::start_search);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FindResultsWindow::show_search_ended()
{
    setCursor(Qt::ArrowCursor);
    status_->setText(rows_.empty() ? QStringLiteral("Nothing found.")
            : rows_.size() == 1    ? QStringLiteral("1 row listed.")
                                   : QStringLiteral("%1 rows listed.").arg(rows_.size()));
}

bool FindResultsWindow::searching() const
{
    // True only between the slices of a tree search. A grid search is over before its call
    // returns, so it is never seen under way.
    return tree_search_ && !tree_search_->finished() && slices_->isActive();
}

// Gathered anew for each search, so that the page on show and the bank names are those of the
// moment.
PageSearch FindResultsWindow::page_search() const
{
    const core::ModelConstants &m = ctx_.ws.constants();
    PageSearch search;
    search.bank_names = ctx_.ws.bank_names;
    search.first_channel_number = ctx_.ws.first_channel_number;
    search.talkgroup_rows = m.talkgroup_rows;
    search.bank_number_offset = m.bank_number_offset;
    search.last_page = m.group_tab_count();
    search.shown_page = ctx_.state.current_group_tab;
    return search;
}

void FindResultsWindow::start_search()
{
    // The status is painted before the work starts: a window the window system has not yet
    // asked for its first picture starts its search when that picture is painted.
    if (!show_searching()) {
        // The event filter calls this method again after the first painting; nothing has been
        // searched so far.
        search_waits_ = true;
        return;
    }
    // Runs a search over the grids with the wait cursor on. Without pages it adds nothing, and the
    // search ends as one that found nothing.
    const auto grids = [this](auto search) {
        if (!ctx_.pages)
            return;
        WaitCursor wait;
        add_rows(search(*ctx_.pages, page_search()));
    };
    // Only sets the search up; the slices do the work. A system of -1 stands for all systems.
    const auto tree = [this](int system, bool frequencies) {
        tree_search_ = std::make_unique<TreeDuplicateSearch>(ctx_.ws.scratch_tree,
            RecordNames {ctx_.ws.system_table, ctx_.ws.group_name_table}, system, frequencies);
        slices_->start();
    };
    // The kinds used below are 0, which compares the numbers, and 2, which asks for an equal tone
    // as well.
    const auto frequencies = [&](int kind, bool all) {
        grids([&](core::GroupPages &p, const PageSearch &s) {
            return find_frequency_duplicates(p, s, kind, all);
        });
    };
    const auto talkgroups = [&](bool all) {
        grids([&](core::GroupPages &p, const PageSearch &s) {
            return find_talkgroup_duplicates(p, s, 1, all);
        });
    };
    const auto tones = [&](bool all, bool with_tone) {
        grids([&](core::GroupPages &p, const PageSearch &s) {
            return find_tone_duplicates(p, s, all, with_tone);
        });
        core::dialogs().beep();
    };
    const int system = ctx_.state.current_system_index;
    // The mode comes in as a plain number. One that matches no case starts no search and ends
    // below with "Nothing found."
    switch (FindMode(find_mode_)) {
    case FindMode::FrequencyCurrentGroup:
        frequencies(0, false);
        break;
    case FindMode::TalkgroupCurrentGroup:
        talkgroups(false);
        break;
    case FindMode::FrequencyToneCurrentGroup:
        frequencies(2, false);
        break;
    case FindMode::FrequencyAllGroups:
        frequencies(0, true);
        break;
    case FindMode::TalkgroupAllGroups:
        talkgroups(true);
        break;
    case FindMode::FrequencyToneAllGroups:
        frequencies(2, true);
        break;
    case FindMode::LockoutReview:
        grids([](core::GroupPages &p, const PageSearch &s) {
            return list_locked_out_channels(p, s, LockoutGrids::Both, true);
        });
        // Called after the rows are in; it changes only the title and the buttons, and does so
        // even when nothing is locked out.
        review_layout();
        break;
    case FindMode::TreeCurrentSystemFrequencies:
    case FindMode::TreeCurrentSystemTalkgroups:
        // Systems count from 1. With none chosen no tree search is made, and the code after the
        // switch ends the search.
        if (system >= 1)
            tree(system, FindMode(find_mode_) == FindMode::TreeCurrentSystemFrequencies);
        break;
    case FindMode::TreeAllFrequencies:
        tree(-1, true);
        break;
    case FindMode::TreeAllTalkgroups:
        tree(-1, false);
        break;
    case FindMode::ToneCurrentGroup:
        tones(false, false);
        break;
    case FindMode::ToneAllGroups:
        tones(true, false);
        break;
    case FindMode::ToneSubtoneCurrentGroup:
        tones(false, true);
        break;
    case FindMode::ToneSubtoneAllGroups:
        tones(true, true);
        break;
    }
    // A tree search is still running here and reports its end in finish(). The others are done, so
    // the signal is sent once in either case.
    if (!tree_search_) {
        show_search_ended();
        Q_EMIT search_finished();
    }
}

void FindResultsWindow::run_slice()
{
    // A search stopped by the user or by hiding the window ends without finish(), so
    // search_finished is not sent for it.
    if (!tree_search_ || find_cancelled_ || !isVisible()) {
        slices_->stop();
        return;
    }
    tree_search_->step(slice_);
    // The rows of the last slice are taken before finish() is called, as the status line counts
    // what is in rows_.
    add_rows(tree_search_->take_rows());
    progress_->setValue(tree_search_->progress());
    if (tree_search_->finished())
        finish();
}

void FindResultsWindow::finish()
{
    slices_->stop();
    progress_->hide();
    show_search_ended();
    Q_EMIT search_finished();
}

void FindResultsWindow::add_rows(FindRows rows)
{
    if (rows.empty())
        return;
    QList<QTreeWidgetItem *> items;
    // The items are gathered and added to the list in one call, so that the view is not updated
    // for each row.
    items.reserve(qsizetype(rows.size()));
    for (FindRow &row : rows) {
        auto *item = ui::new_row_item(QStringList(row.cells.begin(), row.cells.end()));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        ui::set_list_item_key(item, row.key);
        // The size before the row is added is the index it will get: with 5 rows stored the next
        // item keeps 5. A second batch thus goes on counting where the first one stopped.
        item->setData(0, row_index_role, int(rows_.size()));
        // Moved only now, since the cells and the key are read from the row above.
        rows_.push_back(std::move(row));
        items.append(item);
    }
    list_->addTopLevelItems(items);
}

// Both are emptied together: an item left behind would point at a row that is gone or at another
// one.
void FindResultsWindow::clear_rows()
{
    list_->clear();
    rows_.clear();
}

FindRows FindResultsWindow::ticked_rows() const
{
    FindRows ticked;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list_->topLevelItem(i);
        // The index kept in the item is used and not its place in the list, so the right row is
        // found whatever the order on show. The rows are copies, in list order.
        if (item->checkState(0) != Qt::Unchecked)
            ticked.push_back(rows_[size_t(item->data(0, row_index_role).toInt())]);
    }
    return ticked;
}

void FindResultsWindow::review_layout()
{
    select_duplicates_button_->hide();
    setWindowTitle(QStringLiteral("Review LockOut Data:"));
    delete_button_->hide();
    unlock_button_->show();
    select_all_button_->show();
}

void FindResultsWindow::delete_selected_channels()
{
    delete_ticked_duplicates(ctx_.ws, ticked_rows());
    activateWindow();
}

void FindResultsWindow::select_duplicates()
{
    // Earlier ticks go first, so that afterwards only rows with "DUP" in their data column are
    // ticked. The capitals count.
    ui::uncheck_all_list_items(list_);
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list_->topLevelItem(i);
        if (item->text(ColData).contains(QLatin1String("DUP")))
            item->setCheckState(0, Qt::Checked);
    }
}

void FindResultsWindow::unselect_all()
{
    ui::uncheck_all_list_items(list_);
}

void FindResultsWindow::unlock_selected_channels()
{
    if (!ctx_.pages || !ctx_.grid_context)
        return;
    const FindRows ticked = ticked_rows();
    // Each row is compared with the grid before it is unlocked, since the pages can change while
    // the review is open. With 5 rows ticked and 2 of them changed since, 3 are unlocked and the
    // message gives 2.
    const int skipped = unlock_listed_rows(*ctx_.pages, *ctx_.grid_context, ticked,
        grid::mark_system_changed(ctx_.ws, ctx_.pages->loaded_system()));
    if (skipped > 0)
        core::dialogs().message(
            QStringLiteral("%1 ticked row(s) no longer show in the group editor what the review "
                           "listed, and were left as they are.")
                .arg(skipped),
            core::Buttons::Ok, core::Icon::Information);
    activateWindow();
}

void FindResultsWindow::select_all()
{
    ui::check_all_list_items(list_, QString());
}

void FindResultsWindow::copy_to_clipboard()
{
    ui::copy_list_to_clipboard(list_, 2);
}

void FindResultsWindow::stop_and_close()
{
    // Set before the window closes, so that a slice that still comes stops at its first test.
    find_cancelled_ = true;
    slices_->stop();
    close();
}

void FindResultsWindow::find_subtone_duplicates()
{
    if (!ctx_.pages)
        return;
    // The old rows go first, since add_rows() only appends and would list both results together.
    clear_rows();
    add_rows(find_tone_duplicates(*ctx_.pages, page_search(), true, true));
    core::dialogs().beep();
}

void FindResultsWindow::find_text()
{
    const QString text = search_text_box_->text();
    core::dialogs().message(text);
    // Cleared before the pages are tested, so without pages the list is left empty instead of
    // showing the former result.
    clear_rows();
    if (ctx_.pages)
        add_rows(find_text_in_banks(*ctx_.pages, page_search(), text));
}

void FindResultsWindow::relist_frequency_duplicates()
{
    clear_rows();
    // Compares the numbers on the page on show only, as the search of the current group does.
    if (ctx_.pages)
        add_rows(find_frequency_duplicates(*ctx_.pages, page_search(), 0, false));
}

void FindResultsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window shown without a modal hold is not activated by every window system (none is
    // without a window manager): the keys, Escape among them, would still go to the main window.
    raise();
    activateWindow();
}

void FindResultsWindow::closeEvent(QCloseEvent *event)
{
    // Both timers stop before the base class handles the event, so that a closed window neither
    // starts a search nor goes on with one.
    start_timer_->stop();
    slices_->stop();
    QDialog::closeEvent(event);
    // The window system gives the activation back to no window when this one goes: the window
    // that opened it takes it, so that its menus and keys answer the next click and key at once.
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    // The owner is activated only if the close was accepted and it is itself visible; otherwise
    // the activation stays as it is.
    if (event->isAccepted() && owner && owner->isVisible())
        owner->activateWindow();
}

} // namespace tools
