/*
 * Shows a table of frequencies in a dialog with menus, a toolbar and a line edit laid over the
 * current cell. The text grid holds the data and the cursor, the view displays it, and the event
 * filter gets keys and mouse events before the view or the edit box does. Opening the box copies
 * the cell's text into it, and typing a frequency there writes back to the cell at once. The
 * grid's tag keeps the text a cell had on entry, which Escape restores. Toolbar buttons trigger
 * the menu actions, and Ok runs the grid check before the dialog is accepted.
 */
#include "tools/grid_editor_window.h"

#include "core/control_names.h"
#include "core/dialogs.h"
#include "core/frequency.h"
#include "core/grid_look.h"
#include "editors/cell_editing.h"
#include "grid/cell_rules.h"
#include "grid/clipboard.h"
#include "grid/cursor.h"
#include "grid/fill_tools.h"
#include "grid/grid_check.h"
#include "grid/grid_view.h"
#include "grid/row_ops.h"
#include "ui/button_colour.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tools {

namespace {

// Takes 15 twips to the pixel, as at 96 dpi, and drops the remainder: 315 gives 21 and 5000 gives
// 333. resizeEvent multiplies by the same 15, so the two must change together.
int px(int twips)
{
    return twips / 15;
}

QRect twips_rect(int x, int y, int w, int h)
{
    return QRect(px(x), px(y), px(w), px(h));
}

// An empty callback for the grid operations that take a change mark, so that an edit in this
// window marks nothing.
const grid::ChangeMark no_mark = [] {};

// The pictures of the five buttons the window uses.
QIcon toolbar_picture(int image)
{
    const char *theme = image == 5 ? "edit-cut"
        : image == 3               ? "edit-copy"
        : image == 28              ? "edit-paste"
        : image == 1               ? "go-up"
                                   : "go-down";
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 60, 120), 1.5));
    switch (image) {
    case 5: // scissors
        painter.drawEllipse(QRectF(2, 10, 4, 4));
        painter.drawEllipse(QRectF(10, 10, 4, 4));
        painter.drawLine(QPointF(5, 10), QPointF(11, 2));
        painter.drawLine(QPointF(11, 10), QPointF(5, 2));
        break;
    case 3: // two sheets
        painter.drawRect(QRectF(2, 2, 8, 9));
        painter.drawRect(QRectF(6, 5, 8, 9));
        break;
    case 28: // a board with a sheet
        painter.drawRect(QRectF(2, 3, 9, 11));
        painter.drawRect(QRectF(6, 6, 8, 9));
        painter.drawLine(QPointF(5, 2), QPointF(8, 2));
        break;
    default: { // an arrow up or down
        const bool up = image == 1;
        // The head of the arrow: pointing up, its tip is at y 2 and its wings end at 7; pointing
        // down, 14 and 9.
        const QPointF tip(8, up ? 2 : 14);
        painter.drawLine(QPointF(8, 2), QPointF(8, 14));
        painter.drawLine(tip, QPointF(3, up ? 7 : 9));
        painter.drawLine(tip, QPointF(13, up ? 7 : 9));
        break;
    }
    }
    // The drawn picture is the fallback, shown when the icon theme has no icon of that name.
    return QIcon::fromTheme(QLatin1String(theme), QIcon(picture));
}

QFrame *panel(QWidget *parent, const char *name, const QColor &colour)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, colour);
    frame->setPalette(palette);
    // A child widget lets its parent's background show through unless it fills its own, so the
    // palette colour would not appear without this.
    frame->setAutoFillBackground(true);
    return frame;
}

// The key as a typed character code: Enter 13, Backspace 8, Escape 27, else the text's first
// character; -1 for a key that types nothing (arrows, Delete).
int typed_code(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Delete: // a key of its own, though some platforms give it a text
        return -1;
    default:
        return event->text().isEmpty() ? -1 : int(event->text().at(0).unicode());
    }
}

} // namespace

// Builds the widgets first and then runs the load sequence. The menus must exist before the edit
// box can open or close, because both look up mnu_del in menu_items_. The final resize leads to
// resizeEvent, which places the panels, the view and both buttons, so all of these have to be
// there by then.
GridEditorWindow::GridEditorWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_grideditor"));
    setWindowTitle(QStringLiteral("Editor:"));
    // No close box: the window ends by Ok or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    table_.set_name(QStringLiteral("grid1"));
    ctx_.current_grid = &table_;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    client_ = new QWidget(this);
    layout->addWidget(client_);
    layout->setMenuBar(build_menus());

    toolbar_panel_ = panel(client_, "Picture2", Qt::white);
    hover_frame_ = new QFrame(toolbar_panel_);
    hover_frame_->setObjectName(QStringLiteral("Shape1"));
    hover_frame_->setFrameShape(QFrame::Box);
    hover_frame_->setStyleSheet(
        QStringLiteral("QFrame#Shape1 { border: 1px solid rgb(128, 128, 255); "
                       "background: rgba(192, 192, 192, 96); }"));
    hover_frame_->hide();
    // The frame is raised above the button it surrounds; without this it would take the mouse
    // moves and clicks meant for that button.
    hover_frame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    hover_timer_ = new QTimer(this);
    hover_timer_->setObjectName(QStringLiteral("Timer3"));
    hover_timer_->setInterval(500);
    // Each mouse move over a button starts the timer afresh, so the frame goes half a second after
    // the last move. The timer repeats by default, hence the stop.
    connect(hover_timer_, &QTimer::timeout, this, [this] {
        hover_frame_->hide();
        hover_timer_->stop();
    });

    table_panel_ = panel(client_, "Picture1", QColor(224, 224, 224));
    view_ = new grid::GridView(table_panel_);
    view_->setObjectName(QStringLiteral("grid1"));
    view_->set_grid(&table_);
    view_->setTabKeyNavigation(false);
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex &current) {
            // The view's indexes start at 0 and leave out the title row and the number column:
            // index (0, 0) is the table's cell (1, 1).
            if (current.isValid())
                cell_entered(current.row() + 1, current.column() + 1);
        });

    // A child of the viewport, because show_edit_box takes the geometry from visualRect, which is
    // in viewport coordinates.
    edit_box_ = new QLineEdit(view_->viewport());
    edit_box_->setObjectName(QStringLiteral("Text1"));
    edit_box_->setFrame(false);
    QPalette yellow = edit_box_->palette();
    yellow.setColor(QPalette::Base, QColor(255, 255, 192));
    edit_box_->setPalette(yellow);
    edit_box_->hide();
    edit_box_->installEventFilter(this);
    cell_list_ = new QComboBox(view_->viewport());
    cell_list_->setObjectName(QStringLiteral("icombo"));
    cell_list_->hide();

    button_panel_ = panel(client_, "Picture3", Qt::white);
    cancel_button_ = new QPushButton(QStringLiteral("Cancel"), button_panel_);
    cancel_button_->setObjectName(QStringLiteral("Command2"));
    ui::colour_button(cancel_button_, ui::light_red);
    connect(cancel_button_, &QPushButton::clicked, this, &QDialog::reject);
    ok_button_ = new QPushButton(QStringLiteral("Ok"), button_panel_);
    ok_button_->setObjectName(QStringLiteral("Command1"));
    ui::colour_button(ok_button_, ui::light_green);
    connect(ok_button_, &QPushButton::clicked, this, &GridEditorWindow::ok);

    // The load sequence.
    toolbar_ = ToolbarState {};
    // Cut, Copy, Paste, Up and Down, in display order. With left at 0 they follow one another at
    // 300, 750, 1200, 1650 and 2100 twips, which is every 30 pixels from 20.
    for (int image : {5, 3, 28, 1, 8})
        add_toolbar_item(1, image, 0);
    const TableWindow window = setup_table_grid(table_, trunk_frequency_table);
    // The number column never cuts its title, whatever the font.
    table_.set_col_width(0,
        std::max(table_.col_width(0), view_->fontMetrics().horizontalAdvance(table_.title(0)) + 8));
    table_.set_cursor(1, 1);
    table_.set_tag(table_.text(1, 1));
    setWindowTitle(window.caption);
    resize(px(window.width), px(window.height));
}

// Points the context at this table before each operation, so that the operation gets the same grid
// through the context as through its argument.
template<typename Op>
void GridEditorWindow::on_table(Op op)
{
    ctx_.current_grid = &table_;
    op(ctx_, &table_);
}

QMenuBar *GridEditorWindow::build_menus()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menu_bar"));
    QMenu *edit = bar->addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("mnu_edit"));
    popup_menu_ = new QMenu(QStringLiteral("popup"), this);
    popup_menu_->setObjectName(QStringLiteral("mnu_pop"));

    // One row describes an entry of the Edit menu and, if popup is not -1, its twin in the pop-up
    // menu. A null caption makes a separator and an empty run leaves the action unconnected. Twins
    // are appended in table order, so the popup numbers must rise down the table to agree with
    // their places.
    struct Item
    {
        const char *name;
        const char *caption;
        const char *shortcut;
        int popup; // the pop-up's index, -1 for none
        std::function<void()> run;
    };
    const std::vector<Item> items = {
        {"mnu_cut", "Cut", "Ctrl+X", 0,
            [this] { on_table([](auto &ctx, auto *g) { grid::cut_selection(ctx, g, no_mark); }); }},
        {"mnu_copy", "Copy", "Ctrl+C", 1,
            [this] { on_table([](auto &ctx, auto *g) { grid::copy_selection(ctx, g); }); }},
        {"mnu_paste", "Paste", "Ctrl+V", 2,
            [this] {
                on_table([](auto &ctx, auto *g) { grid::paste_selection(ctx, g, no_mark); });
            }},
        {"mnu_sep", nullptr, nullptr, 3, nullptr},
        {"mnu_shift_u", "Shift Up", nullptr, -1,
            [this] { on_table([](auto &ctx, auto *g) { grid::shift_row_up(ctx, g, no_mark); }); }},
        {"mnu_shift_d", "Shift Down", nullptr, -1,
            [this] {
                on_table([](auto &ctx, auto *g) { grid::shift_row_down(ctx, g, no_mark); });
            }},
        {"mnu_spe2", nullptr, nullptr, -1, nullptr},
        {"mnu_paste_f", "Paste Frequencies", nullptr, 4, [this] { paste_frequencies(); }},
        {"mnu_sep2", nullptr, nullptr, 5, nullptr},
        {"mnu_del", "Delete", "Del", -1,
            [this] {
                on_table([](auto &ctx, auto *g) { grid::delete_selection(ctx, g, no_mark); });
            }},
        {"jegf", nullptr, nullptr, -1, nullptr},
        {"mnu_fd", "Fill Down", nullptr, 6,
            [this] { on_table([](auto &ctx, auto *g) { grid::fill_down(ctx, g, no_mark); }); }},
    };
    for (const Item &item : items) {
        QAction *action =
            item.caption ? edit->addAction(QLatin1String(item.caption)) : edit->addSeparator();
        action->setObjectName(QLatin1String(item.name));
        if (item.shortcut)
            action->setShortcut(QKeySequence(QLatin1String(item.shortcut)));
        if (item.run)
            connect(action, &QAction::triggered, this, item.run);
        // Other methods find actions by these names. show_edit_box and hide_edit_boxes use the
        // result for mnu_del without a null check, so that entry must keep its name.
        menu_items_.insert(QLatin1String(item.name), action);
        if (item.popup < 0)
            continue;
        // The twin runs the same function but gets no shortcut, which stays with the Edit menu's
        // action alone.
        QAction *twin = item.caption ? popup_menu_->addAction(QLatin1String(item.caption))
                                     : popup_menu_->addSeparator();
        twin->setObjectName(core::indexed("mnu_popje", item.popup));
        if (item.run)
            connect(twin, &QAction::triggered, this, item.run);
    }
    return bar;
}

void GridEditorWindow::add_toolbar_item(int row, int image, int left)
{
    // Placing the item also counts it, so item_count is read afterwards and the first item is
    // number 1. A negative image would move the position on without making a widget.
    const ToolbarItem item = place_toolbar_item(toolbar_, row, image, left);
    const int n = toolbar_.item_count;
    if (item.kind == ToolbarItem::Separator) {
        auto *separator = new QFrame(toolbar_panel_);
        separator->setObjectName(core::indexed("pic_sep", n));
        separator->setGeometry(twips_rect(item.left, item.top, 30, 240));
        separator->setFrameShape(QFrame::VLine);
        separator->show();
    } else if (item.kind == ToolbarItem::Button) {
        auto *button = new QToolButton(toolbar_panel_);
        button->setObjectName(core::indexed("Image1", n));
        button->setGeometry(twips_rect(item.left, item.top, 315, 315));
        button->setIcon(toolbar_picture(image));
        button->setIconSize(QSize(16, 16));
        button->setAutoRaise(true);
        // A click must not take the focus from the edit box, since its FocusOut would close it
        // before the button's action runs.
        button->setFocusPolicy(Qt::NoFocus);
        const QString key = toolbar_picture_key(image);
        button->setProperty("Tag", key);
        button->setToolTip(toolbar_picture_tip(image));
        // Without tracking, Qt reports moves only while a mouse button is held, and the hover
        // frame would not appear on mere pointing.
        button->setMouseTracking(true);
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, [this, key] {
            hover_frame_->move(hover_frame_->pos() + QPoint(1, 1));
            run_toolbar_button(key);
            hover_frame_->hide();
        });
        button->show();
    }
}

// Goes through the menu action instead of calling the operation, so a disabled action stays
// without effect here too. A key that is not in the list finds no action and does nothing.
void GridEditorWindow::run_toolbar_button(const QString &key)
{
    static const QHash<QString, QString> items = {
        {QStringLiteral("K1"), QStringLiteral("mnu_shift_u")},
        {QStringLiteral("K8"), QStringLiteral("mnu_shift_d")},
        {QStringLiteral("K5"), QStringLiteral("mnu_cut")},
        {QStringLiteral("K3"), QStringLiteral("mnu_copy")},
        {QStringLiteral("K28"), QStringLiteral("mnu_paste")}};
    if (QAction *action = menu_items_.value(items.value(key)))
        action->trigger();
}

// Runs the grid check on the table. Only ok() calls it, ahead of accept(), so leaving by Cancel
// skips the check.
void GridEditorWindow::store_repaired_table(int kind)
{
    grid::validate_grid(ctx_, &table_, false, scratch_, 0);
    // The trunk frequency table has no store.
    (void)kind;
}

void GridEditorWindow::show_edit_box_for(int column, const QString &title)
{
    (void)column;
    if (opens_edit_box(title))
        show_edit_box();
}

void GridEditorWindow::show_edit_box()
{
    // Column 0 holds the row numbers, which are not edited; it would also give the model column -1
    // below.
    if (table_.col() == 0)
        return;
    edit_box_->setMaxLength(32);
    // Delete is this action's shortcut. While the box is open the key has to remove characters
    // there, not the table's selection; hide_edit_boxes enables the action again.
    menu_items_.value(QStringLiteral("mnu_del"))->setEnabled(false);
    const QModelIndex index = view_->grid_model()->index(table_.row() - 1, table_.col() - 1);
    // Scrolling comes before visualRect, which gives the cell's place as it is now; the other way
    // round the box could end up beside its cell.
    view_->scrollTo(index);
    edit_box_->setGeometry(view_->visualRect(index));
    edit_box_->setText(table_.text(table_.row(), table_.col()));
    edit_box_->show();
    edit_box_->raise();
    // Puts the caret behind the text without selecting it, so that the next character adds to the
    // one that opened the box instead of replacing it.
    edit_box_->end(false);
    edit_box_->setFocus();
}

void GridEditorWindow::hide_edit_boxes()
{
    edit_box_->hide();
    cell_list_->hide();
    menu_items_.value(QStringLiteral("mnu_del"))->setEnabled(true);
}

// Also hands the focus back to the table, for keys that end the editing. The FocusOut case calls
// hide_edit_boxes alone, because there the focus has already gone elsewhere and must not be pulled
// back.
void GridEditorWindow::close_edit_box()
{
    hide_edit_boxes();
    view_->setFocus();
}

// Passes on a copy, so the caller's text stays as it was. The callers commit first and move the
// cursor afterwards, so that the value belongs to the cell being edited.
void GridEditorWindow::commit_typed(const QString &text)
{
    QString value = text;
    grid::commit_cell_value(&table_, value, scratch_, 0);
}

void GridEditorWindow::cell_entered(int row, int col)
{
    // Leaving a cell closes its edit box; the live value stays in the cell.
    if (edit_box_->isVisible())
        close_edit_box();
    // Kept for Escape. Typing changes the cell while the box is still open, so the tag is what
    // remembers the old text: 4 typed over "155.25" makes the cell "4", and Escape brings "155.25"
    // back.
    table_.set_tag(table_.text(row, col));
}

void GridEditorWindow::paste_frequencies()
{
    QStringList list;
    core::paste_frequencies_to_list(list);
    // The message does not stop the paste: of 40 frequencies the first 32 are still written and
    // the other 8 are left out.
    if (list.size() > paste_frequency_limit)
        core::dialogs().message(QStringLiteral("Warning: you can only paste 32 frequencies"));
    paste_frequency_list(table_, list);
}

void GridEditorWindow::ok()
{
    store_repaired_table(trunk_frequency_table);
    accept();
}

// Returns true when the key is dealt with, which keeps it from the view, and false to let the view
// handle it. F2 and both directions of Tab are taken out first, so they never reach the character
// handling below.
bool GridEditorWindow::table_key_press(QKeyEvent *event)
{
    const QString title = table_.title(table_.col());
    const int key = event->key();
    if (key == Qt::Key_F2) {
        show_edit_box_for(table_.col(), title);
        return true;
    }
    // Qt usually reports Shift+Tab as Key_Backtab; the second test also accepts a plain Tab key
    // with Shift held.
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && event->modifiers() & Qt::ShiftModifier)) {
        tab_to_previous_cell(table_);
        return true;
    }
    if (key == Qt::Key_Tab) {
        tab_to_next_cell(table_);
        return true;
    }
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool alt = event->modifiers() & Qt::AltModifier;
    // In Qt, letters and digits have key values equal to their character codes, while arrows,
    // Enter, Delete and the like start at 0x01000000. The limit therefore keeps those special keys
    // out of grid_keydown.
    if (key < 256)
        editors::grid_keydown(ctx_, &table_, key, ctrl, alt, no_mark);
    const int code = typed_code(event);
    if (code < 0)
        return false; // arrows and the like move the cursor
    // A key held with Ctrl or Alt types nothing into the table.
    if (ctrl || alt)
        return true;
    const TableKey typed = table_key(title, table_.text(table_.row(), table_.col()), code);
    switch (typed.action) {
    case TableKey::Nothing:
        break;
    case TableKey::MoveDown:
        ctx_.current_grid = &table_;
        grid::move_cursor_down(ctx_, &table_);
        break;
    case TableKey::Edit:
        // The cell is written first because show_edit_box fills the box from it: after 4 is typed,
        // the box opens with "4" already in it.
        table_.set_text(table_.row(), table_.col(), typed.text);
        show_edit_box_for(table_.col(), title);
        break;
    }
    return true;
}

// Returns true to swallow a key and false to let the line edit carry it out. The filter runs
// before the box changes, so edit_box_->text() is still the text without this key's effect.
bool GridEditorWindow::edit_box_key_press(QKeyEvent *event)
{
    const int key = event->key();
    const int row = table_.row();
    const int col = table_.col();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // Written as typed, not normalised.
        table_.set_text(row, col, edit_box_->text());
        close_edit_box();
        return true;
    }
    if (key == Qt::Key_Escape) {
        table_.set_text(row, col, table_.tag());
        close_edit_box();
        return true;
    }
    // Commits while the cursor is still on the edited cell, then closes the box and moves. Moving
    // first would bring in the next cell and its tag before the value was written.
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        commit_typed(edit_box_->text());
        close_edit_box();
        ctx_.current_grid = &table_;
        if (key == Qt::Key_Up)
            grid::move_cursor_up(ctx_, &table_);
        else
            grid::move_cursor_down(ctx_, &table_);
        return true;
    }
    const int code = typed_code(event);
    if (code < 0 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QString title = table_.title(col);
    if (!edit_box_key_passes(title, code))
        return true;
    // What follows serves frequency cells; under other titles the key goes straight to the box.
    if (title != QLatin1String("Frequency"))
        return false;
    if (code == 13) {
        commit_typed(edit_box_->text());
        close_edit_box();
        ctx_.current_grid = &table_;
        grid::move_cursor_next_cell(ctx_);
        return true;
    }
    // Repeats on the cell what the box is about to do itself: with "155.25" and the caret at 6 the
    // cell becomes "155.2", and returning false lets the box delete the same character.
    if (code == 8) {
        table_.set_text(
            row, col, cell_after_backspace(table_.text(row, col), edit_box_->cursorPosition()));
        return false;
    }
    // The cell shows what the text typed so far makes.
    commit_typed(edit_box_->text() + QChar(code));
    // The box inserts the character only after this return, which is why the commit above had to
    // add it to the text.
    return false;
}

bool GridEditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == view_)
            return table_key_press(static_cast<QKeyEvent *>(event));
        if (watched == edit_box_)
            return edit_box_key_press(static_cast<QKeyEvent *>(event));
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == view_->viewport()) {
            QDialog::eventFilter(watched, event);
            show_edit_box_for(table_.col(), table_.title(table_.col()));
            // Keeps the double click from the view, so that the edit box is the only response to
            // it.
            return true;
        }
        break;
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == view_->viewport() && mouse->button() == Qt::RightButton) {
            // The view does not get this press, so the right click leaves the cursor and selection
            // alone and the menu acts on them as they stand.
            popup_menu_->popup(view_->viewport()->mapToGlobal(mouse->position().toPoint()));
            return true;
        }
        if (qobject_cast<QToolButton *>(watched) && hover_frame_->isVisible())
            hover_frame_->move(hover_frame_->pos() + QPoint(1, 1));
        break;
    }
    case QEvent::MouseMove:
        if (auto *button = qobject_cast<QToolButton *>(watched)) {
            // The hover frame stands 60 twips beyond the picture on every side.
            hover_frame_->setGeometry(button->geometry().adjusted(-4, -4, 4, 4));
            hover_frame_->show();
            hover_frame_->raise();
            // Starting a running QTimer restarts its interval, so the frame stays for as long as
            // the mouse keeps moving over the button.
            hover_timer_->start();
        }
        break;
    case QEvent::FocusOut:
        // The box closes when the focus goes elsewhere; the cell keeps its live value.
        if (watched == edit_box_ && edit_box_->isVisible())
            hide_edit_boxes();
        break;
    case QEvent::FocusIn:
        // With the box closed, focus on the table means Delete acts on the selection again; while
        // the box is visible the action must stay disabled.
        if (watched == view_ && !edit_box_->isVisible())
            menu_items_.value(QStringLiteral("mnu_del"))->setEnabled(true);
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void GridEditorWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Turns the pixel size back into twips for the layout. The initial 333 x 700 pixels give 4995
    // x 10500 twips, hence a panel width of 4770 (318 pixels), a table panel from y 44 to 599 and
    // the button strip from y 602. Ok starts at 3570 twips, pixel 238 of the strip, and with its
    // 69 pixels ends at 307, inside the panel.
    const TableWindowLayout l = table_window_layout(width() * 15, height() * 15);
    toolbar_panel_->setGeometry(twips_rect(60, 60, l.panel_width, toolbar_strip_height));
    table_panel_->setGeometry(twips_rect(60, 660, l.panel_width, l.panel_height));
    view_->setGeometry(twips_rect(50, 50, l.grid_width, l.grid_height));
    button_panel_->setGeometry(twips_rect(60, l.strip_top, l.panel_width, button_strip_height));
    cancel_button_->setGeometry(twips_rect(l.cancel_left, 120, 1035, 315));
    ok_button_->setGeometry(twips_rect(l.ok_left, 120, 1035, 315));
}

} // namespace tools
