// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: the player's orange fighter, smooth-edged on a
// transparent ground, as a hicolor icon theme holds it: one PNG for each
// usual size and a scalable SVG, all from the same drawing.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

#include "Drawings.h"

namespace {

constexpr double kFrame = 55.0;  // the sprites are drawn on a 55-pixel frame
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

bool WritePng(const QString& folder, const QString& name, int size) {
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    {
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / kFrame, size / kFrame);
        drawings::playerPlane(p);
    }
    QDir().mkpath(folder);
    return icon.convertToFormat(QImage::Format_ARGB32).save(folder + QLatin1Char('/') + name + ".png", "PNG");
}

bool WriteSvg(const QString& folder, const QString& name) {
    QDir().mkpath(folder);
    QSvgGenerator svg;
    svg.setFileName(folder + QLatin1Char('/') + name + ".svg");
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRectF(0, 0, kFrame, kFrame));
    svg.setTitle(QStringLiteral("KELDA"));
    svg.setDescription(QStringLiteral("The player's fighter"));
    QPainter p;
    if (!p.begin(&svg)) return false;
    drawings::playerPlane(p);
    return p.end();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s THEME_DIR NAME\n", argv[0]);
        return 2;
    }
    const QString theme = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    bool ok = WriteSvg(theme + QStringLiteral("/scalable/apps"), name);
    for (int size : kSizes) ok = WritePng(theme + QStringLiteral("/%1x%1/apps").arg(size), name, size) && ok;
    if (!ok) {
        std::fprintf(stderr, "could not write the icons into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
