#include "app/mdi_editor2008.h"
#include "core/dialogs.h"
#include "ui/qt_dialogs.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Korvo"));
    QApplication::setApplicationName(QStringLiteral("ZOR-XT"));

    core::set_dialogs(&ui::qt_dialogs());

    // The window starts itself and shows itself at the end of its start-up.
    app::mdi_editor2008 window;
    QObject::connect(&window, &app::mdi_editor2008::unloaded, &application, &QApplication::quit,
        Qt::QueuedConnection);
    return QApplication::exec();
}
