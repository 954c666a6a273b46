// The main window: an MDI frame that holds the editors and tool windows.
#pragma once

#include <QMainWindow>

class QMdiArea;

namespace app {

class mdi_editor2008 : public QMainWindow
{
    Q_OBJECT
public:
    explicit mdi_editor2008(QWidget *parent = nullptr);

    QMdiArea *mdi_area() const { return mdi_area_; }

private:
    QMdiArea *mdi_area_ = nullptr;
};

} // namespace app
