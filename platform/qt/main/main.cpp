// KELDA on the Linux desktop.
#include <QApplication>

#include "platform/qt/GameHost.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KELDA"));
    QApplication::setOrganizationName(QStringLiteral("KELDA"));

    kelda::qt::GameHost host;
    if (!host.Start()) return host.ExitStatus();
    return QApplication::exec();
}
