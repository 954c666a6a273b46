/*
 * Builds a main window whose central widget is an MDI area, empty at first.
 */
#include "app/mdi_editor2008.h"

#include <QMdiArea>

namespace app {

mdi_editor2008::mdi_editor2008(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mdi_editor2008"));
    setWindowTitle(QStringLiteral("ZOR-XT"));
    // Owned by this window through Qt parenting, so no destructor deletes it.
    mdi_area_ = new QMdiArea(this);
    mdi_area_->setObjectName(QStringLiteral("mdi_area"));
    setCentralWidget(mdi_area_);
    resize(1024, 720);
}

} // namespace app
