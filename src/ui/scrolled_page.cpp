#include "ui/scrolled_page.h"

#include <QScrollArea>

namespace ui {
namespace {

class PageScroller : public QScrollArea
{
public:
    QSize sizeHint() const override
    {
        // A scroll area asks for no more than a few dozen lines; this one asks for its page.
        if (!widget())
            return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        return widget()->sizeHint() + QSize(frame, frame);
    }
};

} // namespace

QScrollArea *scrolled_page(QWidget *page)
{
    auto *area = new PageScroller;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    // The page shows on the background of what holds it, as it did without the scroll area.
    area->viewport()->setAutoFillBackground(false);
    return area;
}

} // namespace ui
