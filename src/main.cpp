#include "app/main_window.h"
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
    app::MainWindow window;
    app::end_program_when_unloaded(window);
    return QApplication::exec();
}
