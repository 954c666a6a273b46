/*
 * Creates the pane's child controls once, in the constructor, and gives them their places
 * separately on each resize. resizeEvent calls lay_out, which turns the pane's pixel size into
 * twips, works out the positions there and converts back to pixels as it sets them. The two button
 * lists are filled in index order and lay_out relies on that order, so a button added in the
 * middle moves into another place or row. The splitter changes no width itself: it reports the
 * pointer through its two signals and leaves the resizing to whoever is connected.
 */
#include "app/browser_pane.h"
#include "core/control_names.h"

#include "browser/browser_view.h"
#include "core/grid_look.h"
#include "ui/caption_width.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

namespace app {
namespace {

using core::pixels_to_twips;
using core::twips_to_pixels;

constexpr int tree_top = 270;
constexpr int tree_left = 60;
constexpr int button_height = 300;
constexpr int add_label_width = 520;

using core::indexed;

} // namespace

BrowserPane::BrowserPane(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pic_tree"));
    // A child widget paints no background by default, so without this the highlight colour set
    // below would not show.
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, look.color(QPalette::Highlight));
    setPalette(look);

    // Copied after the pane's own palette was changed, so the labels and the line carry the
    // highlight background along with their white text.
    QPalette white_text = palette();
    white_text.setColor(QPalette::WindowText, Qt::white);

    caption_ = new QLabel(QStringLiteral("Browser:"), this);
    caption_->setObjectName(indexed("Label3", 0));
    caption_->setPalette(white_text);
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    close_mark_ = new QLabel(QStringLiteral("X"), this);
    close_mark_->setObjectName(indexed("Label3", 1));
    close_mark_->setPalette(white_text);
    close_mark_->setFont(bold);

    line_ = new QFrame(this);
    line_->setObjectName(QStringLiteral("Line1"));
    line_->setFrameShape(QFrame::HLine);
    line_->setFrameShadow(QFrame::Plain);
    line_->setPalette(white_text);

    const char *folds[] = {"E", "C"};
    const char *tips[] = {"Expand", "Collapse"};
    for (int i = 0; i < 2; ++i) {
        auto *button = new QToolButton(this);
        button->setObjectName(indexed("Command9", i));
        button->setText(QString::fromLatin1(folds[i]));
        button->setToolTip(QString::fromLatin1(tips[i]));
        button->setFocusPolicy(Qt::NoFocus);
        fold_buttons_ << button;
    }

    tree_ = new browser::BrowserView(this);

    add_label_ = new QLabel(QStringLiteral("Add:"), this);
    add_label_->setObjectName(QStringLiteral("Label4"));
    add_label_->setPalette(white_text);
    const char *captions[] = {"System", "Site", "Group", "Conv", "Mot", "P25", "TRBO", "DMR"};
    for (int i = 0; i < 8; ++i) {
        auto *button = new QPushButton(QString::fromLatin1(captions[i]), this);
        button->setObjectName(indexed("cmd_add", i));
        button->setFocusPolicy(Qt::NoFocus);
        add_buttons_ << button;
    }

    selection_panel_ = new QWidget(this);
    selection_panel_->setObjectName(QStringLiteral("Picture6"));
    selection_panel_->hide();
}

void BrowserPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    lay_out();
}

void BrowserPane::lay_out()
{
    const int width = pixels_to_twips(this->width());
    const int height = pixels_to_twips(this->height());
    if (width < min_layout_size || height < min_layout_size)
        return;
    const auto place = [](QWidget *w, int left, int top, int w_twips, int h_twips) {
        w->setGeometry(twips_to_pixels(left), twips_to_pixels(top), twips_to_pixels(w_twips),
            twips_to_pixels(h_twips));
    };

    // Both labels are fitted to their text before they are placed, because their widths, and for
    // the close mark its left edge too, come from the fitted size.
    caption_->adjustSize();
    place(caption_, tree_left, 15, pixels_to_twips(caption_->width()), 240);
    close_mark_->adjustSize();
    const int mark_width = pixels_to_twips(close_mark_->width());
    place(close_mark_, width - mark_width - 200, 15, mark_width, 240);
    // The "E" and "C" buttons to the left of the close mark, never narrower than their captions.
    int fold_right = width - mark_width - 900 + 330 + 300;
    // Placed from right to left: "C" ends at width - mark_width - 270, which is 70 twips before
    // the close mark, and "E" ends 30 twips before "C" begins.
    for (int i = int(fold_buttons_.size()) - 1; i >= 0; --i) {
        const int w = std::max(300, pixels_to_twips(fold_buttons_[i]->sizeHint().width()));
        place(fold_buttons_[i], fold_right - w, 0, w, 240);
        fold_right -= w + 30;
    }
    place(line_, 0, 250, width + 200, 15);

    // Of the 1000 twips kept back, 270 lie above the tree and 730 below it. The button rows start
    // 60 and 400 below the tree and are 300 high, which leaves 30 at the bottom.
    const int tree_height = height - 1000;
    place(tree_, tree_left, tree_top, width - 120, tree_height);
    selection_panel_->move(0, twips_to_pixels(height) - selection_panel_->height());

    const int below_tree = tree_top + tree_height;
    place(add_label_, tree_left, below_tree + 120, add_label_width, 240);
    // Each row shares the width beside "Add:" evenly; a row whose captions would be cut there
    // takes the whole width instead, each button by the room its caption needs.
    const auto place_row = [&](int first, int count, int top) {
        QList<int> needed;
        int total = 0;
        for (int i = first; i < first + count; ++i) {
            needed << pixels_to_twips(ui::caption_width(add_buttons_[i]));
            total += needed.back();
        }
        int left = tree_left + add_label_width;
        int room = width - 120 - add_label_width;
        // Both tests are needed, since captions that fit in total may include one wider than an
        // equal share. A width of 3640 leaves a room of 3000, so three buttons get 1000 each
        // unless one needs more.
        const bool even =
            total <= room && *std::max_element(needed.begin(), needed.end()) <= room / count;
        if (!even) {
            left = tree_left;
            room = width - 120;
        }
        int spare = std::max(0, room - total);
        for (int i = 0; i < count; ++i) {
            // The spare width is divided by the buttons still to come, so rounding loses nothing:
            // 100 over three buttons gives 33, 33 and 34.
            const int w = even ? room / count : needed[i] + spare / (count - i);
            if (!even)
                spare -= spare / (count - i);
            place(add_buttons_[first + i], left, top, w, button_height);
            left += w;
        }
    };
    place_row(0, 3, below_tree + 60);
    place_row(3, int(add_buttons_.size()) - 3, below_tree + 400);
}

Sizer::Sizer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sizer"));
    setCursor(Qt::SplitHCursor);
    // paintEvent fills the whole rectangle, so Qt need not erase the background first.
    setAttribute(Qt::WA_NoSystemBackground);
}

void Sizer::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT mouse_moved(event->buttons(), core::pixels_to_twips(int(event->position().x())));
}

void Sizer::mouseReleaseEvent(QMouseEvent *event)
{
    Q_EMIT mouse_released(event->button(), core::pixels_to_twips(int(event->position().x())));
}

void Sizer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
}

} // namespace app
