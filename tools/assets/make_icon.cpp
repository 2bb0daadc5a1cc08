// The program's icon: the player's orange fighter, smooth-edged on a
// transparent ground, for the desktop menu and the window.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "Drawings.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    constexpr int kSize = 128;
    QImage icon(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    {
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kSize / 55.0, kSize / 55.0);  // the sprites are drawn on a 55-pixel frame
        drawings::playerPlane(p);
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    if (!icon.convertToFormat(QImage::Format_ARGB32).save(dir + QStringLiteral("/kelda.png"), "PNG")) {
        std::fprintf(stderr, "could not write the icon into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
