/*
 * Draws a strip and a floating panel of key labels, and turns mouse events into showing, hiding
 * and choosing. Events of the other widgets involved arrive through one event filter. Counts and
 * labels meet late: show_counts stores the counts, build_keys makes the labels, and apply_counts
 * paints them once both are there. A null keys_place_ is the sign that the labels are made.
 */
#include "editors/quick_key_picker.h"

#include "core/grid_look.h"
#include "editors/system_panel.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace editors {

namespace {

QLabel *legend(const QString &name, const QString &text, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // The colour through the palette: a style sheet per label costs more to make and lay out.
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, color);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    return label;
}

constexpr int keys_per_row = 10;
constexpr int key_px = 17; // 255 twips
constexpr int key_spacing = 3;

} // namespace

QuickKeyPicker::QuickKeyPicker(QWidget *panel_host, QWidget *parent)
    : QFrame(parent)
    , host_(panel_host)
{
    setObjectName(QStringLiteral("Picture7"));
    setFrameShape(QFrame::StyledPanel);
    setMouseTracking(true);
    auto *strip = new QHBoxLayout(this);
    strip->setContentsMargins(4, 2, 4, 2);
    caption_ = new QLabel(QStringLiteral("EasyPick QuickKey"), this);
    caption_->setObjectName(QStringLiteral("Label9_1"));
    arrow_ = new QLabel(QStringLiteral("\u25bc"), this);
    arrow_->setObjectName(QStringLiteral("Label11"));
    // Without tracking, moves reach a widget only while a mouse button is held down.
    for (QLabel *label : {caption_, arrow_}) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }
    strip->addWidget(caption_);
    strip->addStretch(1);
    strip->addWidget(arrow_);

    // A child of the host, since Qt clips a child to its parent and the panel has to reach outside
    // the strip.
    panel_ = new QFrame(host_);
    panel_->setObjectName(QStringLiteral("Picture6"));
    panel_->setFrameShape(QFrame::Box);
    panel_->setAutoFillBackground(true);
    panel_->setMouseTracking(true);
    panel_->installEventFilter(this);
    auto *outer = new QVBoxLayout(panel_);
    outer->setContentsMargins(4, 4, 4, 4);
    // The keys' block keeps its size while they are not made, so the panel and the strip
    // measure as they will with the keys.
    const int block = keys_per_row * key_px + (keys_per_row - 1) * key_spacing;
    // Ten keys of 17 pixels and nine gaps of 3 make 197 pixels a side, the size the grid takes in
    // build_keys.
    keys_place_ = new QWidget(panel_);
    keys_place_->setFixedSize(block, block);
    outer->addWidget(keys_place_);
    outer->addWidget(legend("Label12_0", "Qkey Free", quick_key_color(0), panel_));
    outer->addWidget(legend("Label12_2", "Qkey Used by Single System", quick_key_color(1), panel_));
    outer->addWidget(
        legend("Label12_1", "Qkey Used by Multiple Systems", quick_key_color(2), panel_));
    // Sized now, since the strip's maximum width below is derived from the panel's width.
    panel_->adjustSize();
    panel_->hide();
    // The strip spans the panel hanging below it.
    setMaximumWidth(panel_->width() + core::twips_to_pixels(380));
}

void QuickKeyPicker::build_keys()
{
    if (!keys_place_)
        return;
    auto *grid = new QGridLayout;
    grid->setSpacing(key_spacing);
    for (int k = 0; k < 100; ++k) {
        auto *label = new QLabel(QString::number(k), panel_);
        label->setObjectName(QStringLiteral("Label10_%1").arg(k));
        label->setToolTip(QStringLiteral(" Double Click To Select"));
        label->setAlignment(Qt::AlignCenter);
        label->setFixedSize(key_px, key_px);
        label->setMouseTracking(true);
        label->installEventFilter(this);
        // The last show_counts may have come before the labels were made, so the frame mark is
        // taken from chosen_.
        label->setProperty("framed", k == chosen_);
        // Key 37 lands in row 3, column 7.
        grid->addWidget(label, k / keys_per_row, k % keys_per_row);
        keys_[size_t(k)] = label;
    }
    auto *outer = static_cast<QVBoxLayout *>(panel_->layout());
    // The index is read before the deletion, since deleting the widget also takes its item out of
    // the layout.
    const int at = outer->indexOf(keys_place_);
    delete keys_place_;
    keys_place_ = nullptr;
    outer->insertLayout(at, grid);
}

// Makes the labels first when needed, so the result is not null. The key must be 0 to 99, as the
// index is not checked.
QLabel *QuickKeyPicker::key_label(int key)
{
    build_keys();
    return keys_[size_t(key)];
}

void QuickKeyPicker::show_counts(const std::array<int, 101> &counts, int chosen)
{
    // Labels that exist get the framed property at once, even with the panel hidden; their style
    // sheets wait for apply_counts.
    for (int k = 0; k < 100; ++k) {
        if (keys_[size_t(k)])
            keys_[size_t(k)]->setProperty("framed", k == chosen);
    }
    counts_ = counts;
    chosen_ = chosen;
    counts_pending_ = true;
    if (!panel_->isHidden())
        apply_counts();
}

void QuickKeyPicker::apply_counts()
{
    // While the labels are unmade the pending mark stays set, so the counts are not lost and the
    // next show_panel applies them.
    if (!counts_pending_ || keys_place_)
        return;
    counts_pending_ = false;
    for (int k = 0; k < 100; ++k) {
        const QString border = k == chosen_ ? QStringLiteral("border: 1px solid black;")
                                            : QStringLiteral("border: none;");
        const QString sheet = QStringLiteral("background-color: %1; %2")
                                  .arg(quick_key_color(counts_[size_t(k)]).name(), border);
        // Setting a style sheet makes Qt restyle the widget, so a label whose colour and frame are
        // unchanged is passed over.
        if (keys_[size_t(k)]->styleSheet() != sheet)
            keys_[size_t(k)]->setStyleSheet(sheet);
    }
}

void QuickKeyPicker::hide_over(QWidget *area)
{
    area->setMouseTracking(true);
    area->installEventFilter(this);
    hide_areas_ << area;
}

void QuickKeyPicker::show_panel()
{
    // Below the strip, 380 twips in from its left edge, over whatever lies there.
    const QPoint at = mapTo(host_, QPoint(core::twips_to_pixels(380), height()));
    // The labels come first: apply_counts returns early while keys_place_ still stands.
    build_keys();
    apply_counts();
    panel_->adjustSize();
    panel_->move(at);
    panel_->raise();
    panel_->show();
}

void QuickKeyPicker::hide_panel()
{
    panel_->hide();
}

void QuickKeyPicker::strip_pointed()
{
    show_panel();
    // The callback is optional, and calling an empty std::function throws.
    if (pointed)
        pointed();
}

void QuickKeyPicker::enterEvent(QEnterEvent *event)
{
    strip_pointed();
    QFrame::enterEvent(event);
}

void QuickKeyPicker::mouseMoveEvent(QMouseEvent *event)
{
    strip_pointed();
    // Taken here: passed on, the page below would hide the panel again.
    event->accept();
}

bool QuickKeyPicker::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == caption_ && (type == QEvent::Enter || type == QEvent::MouseMove)) {
        strip_pointed();
        // The move is consumed here, but Enter goes on to the label.
        return type == QEvent::MouseMove;
    }
    // Moves over the panel and its keys keep it; passed on, the page would hide it.
    const auto *widget = qobject_cast<QWidget *>(watched);
    if (type == QEvent::MouseMove && widget
        && (widget == panel_ || widget->parentWidget() == panel_))
        return true;
    if (watched == arrow_ && type == QEvent::MouseButtonPress) {
        strip_pointed();
        return true;
    }
    if (type == QEvent::MouseMove && hide_areas_.contains(widget)) {
        hide_panel();
        return false;
    }
    if (type == QEvent::MouseButtonDblClick) {
        // Before the labels are made the entries are null and match no watched object. Without a
        // key_chosen callback the double-click goes to the base class.
        for (int k = 0; k < 100; ++k) {
            if (watched == keys_[size_t(k)] && key_chosen) {
                key_chosen(k);
                return true;
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace editors
