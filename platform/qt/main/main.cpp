// KELDA on the Linux desktop.
#include <QApplication>
#include <QIcon>

#include "platform/qt/GameHost.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KELDA"));
    QApplication::setOrganizationName(QStringLiteral("KELDA"));
    QApplication::setDesktopFileName(QStringLiteral("kelda"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kelda.png")));

    kelda::qt::GameHost host;
    // A failed start returns the host's status without entering the event loop. The host is
    // declared after app, so it is destroyed while the QApplication still exists.
    if (!host.Start()) return host.ExitStatus();
    return QApplication::exec();
}
