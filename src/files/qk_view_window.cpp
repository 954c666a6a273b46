/*
 * Lets the user rearrange entries among eleven lists by dragging, and writes the result into the
 * records. The lists on screen hold the layout being edited: fill() loads them and lists() reads
 * them out for writing or printing. current_view_ and current_page_ tell what the lists were
 * filled with, so a change of view or page first writes the lists under the old values, and only
 * then updates these members, the captions and the lists. Leaving by "Cancel" drops just what was
 * moved since the last write.
 */
#include "files/qk_view_window.h"
#include "core/control_names.h"

#include "core/dialogs.h"
#include "files/print_job.h"
#include "files/qk_view_print.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace files {

namespace {

// Positions and sizes are given in twips, 15 to the pixel.
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

using core::indexed;

// Each list item carries its record's node key under this role; the write-back finds the record by
// it.
constexpr int key_role = Qt::UserRole;

} // namespace

QuickKeyList::QuickKeyList(QuickKeyViewWindow *window, int index)
    : QListWidget(window)
    , window_(window)
    , index_(index)
{
    setObjectName(indexed("ListView1", index));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
}

QString QuickKeyList::mime_type()
{
    return QStringLiteral("application/x-zor-quick-key-list");
}

QMimeData *QuickKeyList::drag_data(const QuickKeyViewWindow *window, int index)
{
    auto *data = new QMimeData;
    // The text is the window's address and the list number, such as "140002:3". The address only
    // identifies the window: source_of compares it and does not follow it.
    data->setData(
        mime_type(), QByteArray::number(quintptr(window)) + ':' + QByteArray::number(index));
    return data;
}

QMimeData *QuickKeyList::mimeData(const QList<QListWidgetItem *> &items) const
{
    // The items are not named in the data, since drop_items takes whatever is selected in the
    // source list at the time of the drop.
    Q_UNUSED(items);
    return drag_data(window_, index_);
}

void QuickKeyList::startDrag(Qt::DropActions supported)
{
    Q_UNUSED(supported);
    if (selectedItems().isEmpty())
        return;
    // The drop moves the items itself; the drag only carries where it began.
    auto *drag = new QDrag(this);
    drag->setMimeData(drag_data(window_, index_));
    // The result is not used. The view's stock startDrag would remove the selected rows after a
    // move, but here drop_items has already taken them out.
    drag->exec(Qt::MoveAction);
}

int QuickKeyList::source_of(const QMimeData *data) const
{
    if (!data || !data->hasFormat(mime_type()))
        return -1;
    const QList<QByteArray> parts = data->data(mime_type()).split(':');
    // Data from another window fails here, even when its list number is valid.
    if (parts.size() != 2 || parts[0].toULongLong() != quintptr(window_))
        return -1;
    bool ok = false;
    const int source = parts[1].toInt(&ok);
    return ok && source >= 0 && source < quick_key_list_count ? source : -1;
}

void QuickKeyList::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag over the list it began in is accepted too; drop_items then leaves everything as it
    // is.
    if (source_of(event->mimeData()) >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void QuickKeyList::dragMoveEvent(QDragMoveEvent *event)
{
    if (source_of(event->mimeData()) >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void QuickKeyList::dropEvent(QDropEvent *event)
{
    const int source = source_of(event->mimeData());
    if (source < 0) {
        event->ignore();
        return;
    }
    window_->drop_items(source, index_);
    // The items have been moved by now, so the drop is reported as a copy, which asks nothing more
    // of the source.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

QuickKeyViewWindow::QuickKeyViewWindow(model::Workspace &ws, QWidget *parent)
    : QDialog(parent)
    , ws_(ws)
{
    setObjectName(QStringLiteral("frm_qkview"));
    setWindowTitle(QStringLiteral("QuickKey Layout Viewer And Editor:"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint);
    setFixedSize(9315 / 15, 9300 / 15);
    QPalette look = palette();
    look.setColor(QPalette::Window, Qt::white);
    setPalette(look);
    setAutoFillBackground(true);

    auto *select = new QLabel(QStringLiteral("Select:"), this);
    select->setObjectName(QStringLiteral("Label3(0)"));
    select->move(120 / 15, 120 / 15);
    select->adjustSize();
    view_choice_ = new QComboBox(this);
    view_choice_->setObjectName(QStringLiteral("Combo1"));
    view_choice_->setGeometry(twips(720, 60, 4155, 315));
    for (const QuickKeySelectorEntry &entry : quick_key_selector(ws_))
        view_choice_->addItem(entry.text, entry.system);
    // The activated signal answers the user's choice and not setCurrentIndex, so choose_view can
    // set the index itself without being called again.
    connect(view_choice_, &QComboBox::activated, this, [this](int index) { choose_view(index); });

    for (int i = 0; i < 10; ++i) {
        auto *button =
            new QRadioButton(QStringLiteral("%1 - %2").arg(10 * i).arg(10 * i + 9), this);
        button->setObjectName(indexed("Option1", i));
        // The captions fit the pitch of the buttons in a smaller type.
        QFont small = button->font();
        small.setPointSizeF(small.pointSizeF() * 0.8);
        button->setFont(small);
        page_buttons_[size_t(i)] = button;
        // The clicked signal, unlike toggled, stays silent on setChecked, which choose_page calls.
        connect(button, &QRadioButton::clicked, this, [this, i] { choose_page(i); });
    }
    // The design's pitch, or the widest caption's where the type is wider.
    const QRect first = twips(60, 510, 900, 255);
    // The design pitch comes to 900 / 15 = 60 pixels. One pitch for all ten buttons keeps the row
    // even.
    int pitch = first.width();
    for (const QRadioButton *button : page_buttons_)
        pitch = std::max(pitch, button->sizeHint().width());
    for (int i = 0; i < 10; ++i)
        page_buttons_[size_t(i)]->setGeometry(
            first.x() + pitch * i, first.y(), pitch, first.height());
    page_buttons_[0]->setChecked(true);

    const int lefts[] = {60, 2340, 4620};
    const int tops[] = {1080, 3660, 6240};
    // Lists 0 to 8 fill a grid of three by three, row by row: list 5 goes to column 2 of row 1,
    // both counted from 0. List 9 stands to the right of the bottom row, with the taller list 10
    // above it.
    for (int i = 0; i < quick_key_list_count; ++i) {
        QRect place;
        if (i < 9)
            place = twips(lefts[i % 3], tops[i / 3], 2175, 2300);
        else if (i == 9)
            place = twips(6960, 6240, 2175, 2300);
        else
            place = twips(6960, 1080, 2175, 4815);
        auto *list = new QuickKeyList(this, i);
        list->setGeometry(place);
        // The middle column and the right-hand lists stand out in light cyan.
        if (i == 1 || i == 4 || i == 7 || i >= 9) {
            QPalette cyan = list->palette();
            cyan.setColor(QPalette::Base, QColor(192, 255, 255));
            list->setPalette(cyan);
        }
        connect(list, &QListWidget::itemClicked, this, [this, i] { list_clicked(i); });
        lists_[size_t(i)] = list;

        auto *caption = new QLabel(this);
        caption->setObjectName(indexed("Label1", i));
        caption->move(place.left(), place.top() - 240 / 15);
        caption->setMinimumWidth(place.width());
        captions_[size_t(i)] = caption;
    }
    captions_[no_key_list]->setText(QStringLiteral("No Key Assigned:"));

    auto *hint =
        new QLabel(QStringLiteral("Use Mouse 'Drag and Drop' to reorganize your systems!"), this);
    hint->setObjectName(QStringLiteral("Label2"));
    hint->move(120 / 15, 8640 / 15);
    hint->adjustSize();
    status_ = new QLabel(QStringLiteral("-"), this);
    status_->setObjectName(QStringLiteral("Label4"));
    status_->setGeometry(twips(120, 8940, 4395, 255));
    status_->setFrameShape(QFrame::Box);
    for (QLabel *blue : {hint, status_}) {
        QPalette text = blue->palette();
        text.setColor(QPalette::WindowText, QColor(0, 0, 255));
        blue->setPalette(text);
    }

    const auto button = [this](const char *name, const QString &caption, QRect place) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(place);
        // Keeps Enter from pressing one of these buttons as the dialog's default.
        b->setAutoDefault(false);
        return b;
    };
    connect(button("Command2", QStringLiteral("Print Overview"), twips(4740, 8760, 1455, 375)),
        &QPushButton::clicked, this, &QuickKeyViewWindow::print_overview);
    connect(button("Command3", QStringLiteral("Cancel"), twips(6420, 8760, 1275, 375)),
        &QPushButton::clicked, this, &QuickKeyViewWindow::cancel);
    connect(button("Command1", QStringLiteral("Ok"), twips(7920, 8760, 1275, 375)),
        &QPushButton::clicked, this, &QuickKeyViewWindow::ok);

    // Both calls need the captions and lists created above; they show view 0 on page 0.
    set_captions();
    show_system_view();
}

QuickKeyLists QuickKeyViewWindow::lists() const
{
    QuickKeyLists result;
    for (size_t i = 0; i < lists_.size(); ++i) {
        for (int row = 0; row < lists_[i]->count(); ++row) {
            const QListWidgetItem *item = lists_[i]->item(row);
            result[i].push_back(QuickKeyItem {item->data(key_role).toString(), item->text()});
        }
    }
    return result;
}

void QuickKeyViewWindow::fill(const QuickKeyLists &lists)
{
    for (size_t i = 0; i < lists_.size(); ++i) {
        // clear() deletes the old items. The new ones are appended by their constructor, and the
        // list owns them.
        lists_[i]->clear();
        for (const QuickKeyItem &entry : lists[i]) {
            auto *item = new QListWidgetItem(entry.text, lists_[i]);
            item->setData(key_role, entry.key);
        }
    }
}

void QuickKeyViewWindow::set_captions()
{
    // The caption of list 10 is the same in both views and was set once in the constructor.
    for (int i = 0; i < 10; ++i)
        captions_[size_t(i)]->setText(quick_key_caption(i, current_view_ > 0, current_page_));
}

void QuickKeyViewWindow::show_system_view()
{
    fill(system_view_lists(ws_.tv_data, current_page_));
}

void QuickKeyViewWindow::show_group_view(int system)
{
    fill(group_view_lists(ws_.tv_data, system));
}

void QuickKeyViewWindow::hide_page_buttons()
{
    for (QRadioButton *button : page_buttons_)
        button->hide();
}

void QuickKeyViewWindow::show_page_buttons()
{
    for (QRadioButton *button : page_buttons_)
        button->show();
}

void QuickKeyViewWindow::write_system_view_keys()
{
    // Must run while current_page_ is still the page the lists were filled for, as the page
    // decides the values written.
    write_system_keys(ws_, lists(), current_page_);
}

void QuickKeyViewWindow::write_group_view_keys()
{
    write_group_keys(ws_, lists());
}

void QuickKeyViewWindow::write_back()
{
    // Goes by current_view_ and not by the selector, which already shows the new choice when the
    // user's pick reaches choose_view.
    if (current_view_ == 0)
        write_system_view_keys();
    else
        write_group_view_keys();
}

void QuickKeyViewWindow::choose_view(int index)
{
    if (index < 0 || index >= view_choice_->count())
        return;
    // The old layout is written before current_view_ changes; afterwards the entries on show would
    // be written with the other view's key values.
    write_back();
    view_choice_->setCurrentIndex(index);
    current_view_ = index;
    set_captions();
    if (index == 0) {
        show_page_buttons();
        show_system_view();
    } else {
        hide_page_buttons();
        show_group_view(view_choice_->itemData(index).toInt());
    }
}

void QuickKeyViewWindow::choose_page(int page)
{
    if (page < 0 || page > 9)
        return;
    // Written under the old page number: list 3 of page 0 gives "3", but with current_page_
    // already at 2 it would give "23".
    write_system_view_keys();
    current_page_ = page;
    page_buttons_[size_t(page)]->setChecked(true);
    set_captions();
    show_system_view();
}

void QuickKeyViewWindow::list_clicked(int index)
{
    QuickKeyList *list = lists_[size_t(index)];
    const QList<QListWidgetItem *> selected = list->selectedItems();
    if (list->count() == 0 || selected.isEmpty())
        return;
    // A click with Ctrl can deselect the current item, so its text is used only while it is
    // selected; otherwise the first selected item supplies the text.
    const QString text = list->currentItem() && list->currentItem()->isSelected()
        ? list->currentItem()->text()
        : selected.constFirst()->text();
    status_->setText(text);
    list->setToolTip(text);
}

void QuickKeyViewWindow::drop_items(int source, int target)
{
    if (source == target || source < 0 || source >= quick_key_list_count || target < 0
        || target >= quick_key_list_count)
        return;
    QuickKeyList *from = lists_[size_t(source)];
    QuickKeyList *to = lists_[size_t(target)];
    // Going up from the bottom keeps the rows still to be visited in place when one is taken out.
    // With rows 1 and 3 selected, the item of row 3 is appended first. takeItem gives up ownership
    // of the item and addItem passes it to the target.
    for (int row = from->count() - 1; row >= 0; --row) {
        if (!from->item(row)->isSelected())
            continue;
        QListWidgetItem *item = from->takeItem(row);
        item->setSelected(false);
        to->addItem(item);
    }
}

void QuickKeyViewWindow::print_overview()
{
    // The system overview reads the records, so the lists must be written first. The write stays
    // even if no printer is then chosen.
    write_back();
    const std::optional<core::PrintTarget> target = core::dialogs().choose_printer();
    if (!target)
        return;
    PrintLayout out = layout_for(*target);
    if (view_choice_->currentIndex() == 0)
        print_system_key_overview(out, ws_, today_);
    else
        print_group_key_overview(out, lists(), today_);
    print_pages(*target, out.pages());
}

void QuickKeyViewWindow::print_key_lists_page()
{
    const std::optional<core::PrintTarget> target = core::dialogs().choose_printer();
    if (!target)
        return;
    PrintLayout out = layout_for(*target);
    // The qualifier is needed because the member of the same name hides the free function. The
    // lists are printed as they stand, without a write to the records.
    files::print_key_lists_page(out, lists(), view_choice_->currentText(), today_);
    print_pages(*target, out.pages());
}

void QuickKeyViewWindow::ok()
{
    if (view_choice_->currentIndex() == 0)
        write_system_view_keys();
    else
        write_group_view_keys();
    current_view_ = 0;
    accept();
}

void QuickKeyViewWindow::cancel()
{
    // Nothing is written here, but what an earlier change of page or view, or a print, has written
    // stays in the records.
    current_view_ = 0;
    reject();
}

void QuickKeyViewWindow::closeEvent(QCloseEvent *event)
{
    current_view_ = 0;
    QDialog::closeEvent(event);
}

void QuickKeyViewWindow::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    // The lower half fades from white to a light cyan.
    const int h = height();
    for (int y = h / 2; y < h; ++y) {
        // Red falls from 255 at the middle to 191 at the bottom: with a height of 620, row 619
        // gives 255 - 64 x 309 / 310, about 191.2.
        const int r = int(std::lround(255.0 - 64.0 * double(y - h / 2) / double(h - h / 2)));
        painter.setPen(QColor(r, 255, 255));
        painter.drawLine(0, y, width(), y);
    }
    QPen grey(QColor(128, 128, 128));
    grey.setWidth(2);
    painter.setPen(grey);
    // These two lines, at 32 and 52 pixels, frame the row of page buttons, which starts at 34.
    painter.drawLine(0, 480 / 15, width(), 480 / 15);
    painter.drawLine(0, 780 / 15, width(), 780 / 15);
    QPen light(QColor(192, 192, 192));
    light.setWidth(2);
    painter.setPen(light);
    // Sets list 10 apart from the rest: down its left side, then below it and on past the right
    // edge of the window, where the line is cut off.
    painter.drawLine(6900 / 15, 780 / 15, 6900 / 15, 5940 / 15);
    painter.drawLine(6900 / 15, 5940 / 15, 10740 / 15, 5940 / 15);
}

} // namespace files
