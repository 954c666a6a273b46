#include "app/mdi_editor2008.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Korvo"));
    QApplication::setApplicationName(QStringLiteral("ZOR-XT"));

    app::mdi_editor2008 window;
    window.show();
    return QApplication::exec();
}
