// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the twenty sprite pictures Picture1.png … Picture20.png.
//
// Every sprite is one hard-edged picture saved twice: the mask holder shows it
// on pure white, the image holder on pure black. The game draws the mask with
// a bitwise AND and then the image with a bitwise OR. Where the ground is, the
// AND with white and the OR with black both keep the background. Where the
// picture is, (background AND colour) OR colour is exactly colour, bit for
// bit, whatever the background was. So both holders carry the picture in its
// own colours, and the pair draws exactly the picture over any background.
//
// usage: kelda-make-sprites OUTPUT_DIR

#include "AssetKit.h"
#include "Drawings.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <map>

namespace {

// Keeps a picture colour from being taken for either ground.
QRgb offGround(QRgb c) {
    if ((c & 0xffffff) == 0xffffff) return qRgb(250, 250, 250);
    if ((c & 0xffffff) == 0) return qRgb(14, 12, 12);
    return c | 0xff000000u;
}

// Reduces the picture's own colours to at most `limit`, leaving the ground alone.
QImage limitColours(const QImage& sprite, int limit) {
    QImage flat(sprite.width() * sprite.height(), 1, QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < sprite.height(); ++y)
        for (int x = 0; x < sprite.width(); ++x)
            if (qAlpha(sprite.pixel(x, y))) flat.setPixel(n++, 0, sprite.pixel(x, y));
    if (n == 0) return sprite;
    const QImage q = assetkit::quantise(flat.copy(0, 0, n, 1), limit);
    QImage out = sprite;
    n = 0;
    for (int y = 0; y < sprite.height(); ++y)
        for (int x = 0; x < sprite.width(); ++x)
            if (qAlpha(sprite.pixel(x, y))) out.setPixel(x, y, offGround(q.pixel(n++, 0)));
    return out;
}

QImage onGround(const QImage& sprite, QRgb ground) {
    QImage out(sprite.size(), QImage::Format_RGB32);
    for (int y = 0; y < sprite.height(); ++y)
        for (int x = 0; x < sprite.width(); ++x) {
            QRgb c = sprite.pixel(x, y);
            out.setPixel(x, y, qAlpha(c) ? offGround(c) : ground);
        }
    return out;
}

// 256-colour pictures are stored as palette PNGs, the barrel in full colour.
bool save(const QImage& rgb, const QString& path, bool indexed) {
    if (!indexed) return rgb.save(path, "PNG");
    return assetkit::quantise(rgb, 256).save(path, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);

    const QImage player = limitColours(drawings::renderHard(55, 55, drawings::playerPlane), 254);
    const QImage enemy = limitColours(drawings::renderHard(55, 55, drawings::greyEnemy), 254);
    const QImage raider = limitColours(drawings::renderHard(55, 55, drawings::raider), 254);
    const QImage ball = limitColours(drawings::renderHard(55, 55, drawings::ball, 8, false), 254);
    const QImage blast = limitColours(drawings::renderHard(55, 55, drawings::fireball, 8, false), 254);
    const QImage barrel = drawings::renderHard(49, 52, drawings::fuelBarrel);

    // Holder number of the mask; the image is the next one.
    const std::map<int, QImage> pictures = {
        {1, player},
        {3, drawings::turned(player, 2)},
        {5, drawings::turned(player, 1)},
        {7, ball},
        {9, blast},
        {11, drawings::turned(player, 3)},
        {13, drawings::turned(raider, 1)},
        {15, barrel},
        {17, drawings::turned(enemy, 1)},
        {19, drawings::turned(enemy, 2)},
    };
    bool ok = true;
    for (const auto& [n, pic] : pictures) {
        const bool indexed = n != 15;
        ok &= save(onGround(pic, qRgb(255, 255, 255)), QStringLiteral("%1/Picture%2.png").arg(dir).arg(n), indexed);
        ok &= save(onGround(pic, qRgb(0, 0, 0)), QStringLiteral("%1/Picture%2.png").arg(dir).arg(n + 1), indexed);
    }
    if (!ok) {
        std::fprintf(stderr, "could not write the sprites into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
