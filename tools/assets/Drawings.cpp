// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Drawings.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <initializer_list>
#include <random>

namespace drawings {

namespace {

// Paints small game pictures as vector shapes and turns them into images with hard pixel edges.
// The aircraft, the ball and the fireball share a frame with its centre at 27.5, and half shapes
// are mirrored about that line. Each painter works from back to front, so later shapes hide the
// inner ends of earlier ones. renderHard runs such a function on an enlarged canvas, averages it
// down to opaque or empty pixels and can darken the rim, and turned rotates the finished image.
// The functions share no state beyond the painter they are given, whose pen and brush they leave
// changed.
constexpr double kMid = 27.5;  // the centre line of a 55-pixel frame

// A shape symmetric about the centre line from the points of its left half,
// listed from the top of the centre line down to the bottom of it.
QPolygonF mirrored(std::initializer_list<QPointF> left, double mid = kMid) {
    QPolygonF poly;
    for (const auto& pt : left) poly << pt;
    // Walks back up the right side in reverse, which keeps the outline going round in one
    // direction. Points on the centre line are skipped, since their mirror image is the same
    // point. With the default centre, x = 25.2 becomes 29.8.
    for (auto it = std::rbegin(left); it != std::rend(left); ++it)
        if (std::abs(it->x() - mid) > 1e-9) poly << QPointF(2 * mid - it->x(), it->y());
    return poly;
}

// The same shape on both sides: the given left-side polygon and its mirror.
void both(QPainter& p, const QPolygonF& left, double mid = kMid) {
    // Both halves use the brush set by the caller. A gradient in it keeps its own coordinates and
    // isn't mirrored.
    p.drawPolygon(left);
    QPolygonF right;
    for (const auto& pt : left) right << QPointF(2 * mid - pt.x(), pt.y());
    p.drawPolygon(right);
}

// Horizontal gradient between two x positions of the drawing, not of the shape being filled.
// Beyond either end the colour of the nearest stop continues.
QLinearGradient across(double x0, double x1, std::initializer_list<std::pair<double, QColor>> stops) {
    QLinearGradient g(x0, 0, x1, 0);
    for (const auto& [at, c] : stops) g.setColorAt(at, c);
    return g;
}

// The vertical counterpart of across, from y0 down to y1.
QLinearGradient along(double y0, double y1, std::initializer_list<std::pair<double, QColor>> stops) {
    QLinearGradient g(0, y0, 0, y1);
    for (const auto& [at, c] : stops) g.setColorAt(at, c);
    return g;
}

// An ellipse lit from the upper left: the gradient's centre is shifted by 0.4 of each radius. It
// changes the brush, so callers must set their own before drawing further.
void canopy(QPainter& p, QPointF centre, double rx, double ry, QColor dark, QColor light) {
    QRadialGradient g(centre + QPointF(-rx * 0.4, -ry * 0.4), ry * 1.4);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    p.setBrush(g);
    p.drawEllipse(centre, rx, ry);
    p.setBrush(QColor(235, 245, 255));
    // A small glint on the lit side. For radii 2.6 and 5.2 it is 0.728 by 1.56, still well inside
    // the ellipse.
    p.drawEllipse(centre + QPointF(-rx * 0.35, -ry * 0.35), rx * 0.28, ry * 0.3);
}

}  // namespace

void playerPlane(QPainter& p) {
    // Without this the painter's default pen would draw a line round every shape.
    p.setPen(Qt::NoPen);
    const QColor light(255, 196, 96), mid(244, 132, 28), dark(186, 82, 14), deep(120, 50, 12);

    // Tailplanes.
    p.setBrush(across(12, 27.5, {{0, dark}, {0.6, mid}, {1, light}}));
    // The inner edge at x = 25 runs under the fuselage painted later, so no gap shows at the
    // joint.
    both(p, QPolygonF({QPointF(25, 40), QPointF(15, 45.5), QPointF(13.5, 49.5), QPointF(25, 48.5)}));

    // Main wings, swept back, darker towards the tips.
    p.setBrush(across(2, 27.5, {{0, dark}, {0.5, mid}, {1, light}}));
    // The wing root at 24 lies inside the fuselage, whose side is near 23 here.
    both(p, QPolygonF({QPointF(24, 19), QPointF(7, 29), QPointF(3, 32.5), QPointF(3.5, 36.5), QPointF(24, 34.5)}));
    // Leading-edge stripe and tip lights.
    p.setBrush(deep);
    // The first two corners are the wing's own, so the stripe lies exactly along its leading edge.
    both(p, QPolygonF({QPointF(24, 19), QPointF(7, 29), QPointF(5.5, 30.5), QPointF(24, 21.5)}));
    p.setBrush(QColor(255, 226, 64));
    // Shares the wing's two outer corners and the stripe's outer end, which closes the tip without
    // a seam.
    both(p, QPolygonF({QPointF(3, 32.5), QPointF(5.5, 30.5), QPointF(6, 36.3), QPointF(3.5, 36.5)}));
    // Wing emblems.
    for (double x : {13.0, 42.0}) {
        p.setBrush(QColor(250, 246, 232));
        // The centres 13 and 42 add up to 55, so the emblems mirror each other. The smaller disc
        // goes on top of the larger one.
        p.drawEllipse(QPointF(x, 31.6), 2.6, 2.6);
        p.setBrush(QColor(40, 90, 200));
        p.drawEllipse(QPointF(x, 31.6), 1.3, 1.3);
    }

    // Engine nozzle and flame.
    p.setBrush(QColor(255, 214, 60));
    // The outer flame comes first, the shorter inner one over it. The nozzle follows and reaches
    // down to 50.2, covering their top edge at 50.
    p.drawPolygon(QPolygonF({QPointF(25.5, 50), QPointF(29.5, 50), QPointF(28.5, 54), QPointF(26.5, 54)}));
    p.setBrush(QColor(255, 120, 30));
    p.drawPolygon(QPolygonF({QPointF(26, 50), QPointF(29, 50), QPointF(27.5, 52.5)}));
    p.setBrush(QColor(80, 76, 72));
    p.drawRect(QRectF(24.5, 47, 6, 3.2));

    // Fuselage.
    p.setBrush(across(23, 32, {{0, light}, {0.45, mid}, {1, dark}}));
    // Only the left side is listed. The first and last points are on the centre line and appear
    // once in the outline.
    p.drawPolygon(mirrored({QPointF(27.5, 1.5), QPointF(25.2, 6), QPointF(23.6, 13), QPointF(23, 24),
                            QPointF(23.5, 40), QPointF(24.5, 48), QPointF(27.5, 48)}));
    // Spine and fin seen from above.
    p.setBrush(deep);
    p.drawRect(QRectF(27, 36, 1, 13));
    // Nose cone.
    p.setBrush(QColor(226, 60, 30));
    p.drawPolygon(mirrored({QPointF(27.5, 1.5), QPointF(25.6, 5.2), QPointF(27.5, 5.2)}));

    // The canopy comes last so that it lies on top of the fuselage.
    canopy(p, QPointF(27.5, 14.5), 2.6, 5.2, QColor(20, 60, 130), QColor(120, 200, 255));
}

void greyEnemy(QPainter& p) {
    p.setPen(Qt::NoPen);
    const QColor light(206, 210, 214), mid(150, 155, 162), dark(96, 100, 108), deep(62, 64, 70);

    // Tailplanes.
    p.setBrush(across(12, 27.5, {{0, dark}, {1, light}}));
    // As on the player's plane, the tail and wing roots end under the fuselage, which has to be
    // drawn after them.
    both(p, QPolygonF({QPointF(25, 41), QPointF(13, 43.5), QPointF(12.5, 49), QPointF(25, 48.5)}));

    // Straight, tapered wings.
    p.setBrush(along(17, 31, {{0, light}, {0.5, mid}, {1, dark}}));
    both(p, QPolygonF({QPointF(23.5, 17), QPointF(4, 20.5), QPointF(1.5, 22.5), QPointF(1.5, 28),
                       QPointF(4, 29), QPointF(23.5, 30.5)}));
    // Panel lines and red-black marks.
    p.setBrush(deep);
    // A strip one unit high across the wing. It must follow the wing, which would cover it.
    both(p, QPolygonF({QPointF(23.5, 25), QPointF(3, 25), QPointF(3, 26), QPointF(23.5, 26)}));
    for (double x : {10.5, 44.5}) {
        p.setBrush(QColor(30, 30, 34));
        // The dark square is 5 units wide and the red one 3, both centred on x, which leaves a
        // border of one unit.
        p.drawRect(QRectF(x - 2.5, 20.5, 5, 5));
        p.setBrush(QColor(200, 36, 36));
        p.drawRect(QRectF(x - 1.5, 21.5, 3, 3));
    }

    // Fuselage.
    p.setBrush(across(22, 33, {{0, light}, {0.5, mid}, {1, dark}}));
    // At wing height the side is at 22.8, just outside the wing roots at 23.5.
    p.drawPolygon(mirrored({QPointF(27.5, 3), QPointF(24.5, 7), QPointF(22.8, 16), QPointF(22.8, 32),
                            QPointF(24, 42), QPointF(25.3, 51), QPointF(27.5, 51)}));
    p.setBrush(deep);
    p.drawRect(QRectF(27, 40, 1, 12));
    // Red spinner and propeller blur.
    p.setBrush(QColor(120, 124, 130));
    // The propeller bar is 16 wide and centred on 27.5. The spinner is painted over its middle.
    p.drawRect(QRectF(19.5, 3, 16, 1.5));
    p.setBrush(QColor(210, 40, 36));
    p.drawEllipse(QPointF(27.5, 4.8), 2.4, 2.6);

    canopy(p, QPointF(27.5, 17), 2.5, 4.4, QColor(24, 30, 40), QColor(130, 150, 170));
}

void raider(QPainter& p) {
    p.setPen(Qt::NoPen);
    const QColor pLight(178, 120, 214), pMid(124, 62, 168), pDark(74, 30, 110);
    const QColor red(214, 34, 44), grey(150, 152, 160), greyDark(84, 86, 94);

    // Twin tail with red tips.
    p.setBrush(across(10, 27.5, {{0, pDark}, {1, pLight}}));
    both(p, QPolygonF({QPointF(25, 42), QPointF(11, 44), QPointF(10, 50.5), QPointF(25, 50)}));
    p.setBrush(red);
    // The tips are painted over the finished tail and reuse its two outer corners, so their outer
    // edges coincide.
    both(p, QPolygonF({QPointF(11, 44), QPointF(14, 43.6), QPointF(13.5, 50.4), QPointF(10, 50.5)}));

    // Broad wings.
    p.setBrush(along(15, 33, {{0, pLight}, {0.45, pMid}, {1, pDark}}));
    both(p, QPolygonF({QPointF(23, 15), QPointF(5, 19), QPointF(0.8, 22), QPointF(0.8, 30),
                       QPointF(5, 31.5), QPointF(23, 32)}));
    p.setBrush(red);
    // These four points are the outer corners of the wing itself, so the red covers the tip
    // exactly.
    both(p, QPolygonF({QPointF(5, 19), QPointF(0.8, 22), QPointF(0.8, 30), QPointF(5, 31.5)}));
    p.setBrush(pDark);
    both(p, QPolygonF({QPointF(23, 27), QPointF(5, 27), QPointF(5, 28), QPointF(23, 28)}));

    // Grey engine nacelles with spinning propellers.
    for (double x : {14.0, 41.0}) {
        // The gradient is built anew for each engine, because its positions are absolute. It
        // reaches 0.3 beyond the nacelle on both sides.
        p.setBrush(across(x - 3.5, x + 3.5, {{0, QColor(196, 198, 204)}, {0.5, grey}, {1, greyDark}}));
        p.drawRoundedRect(QRectF(x - 3.2, 11, 6.4, 22), 2.5, 2.5);
        p.setBrush(greyDark);
        // The bar is 13 wide, centred on the nacelle, and goes over its front end. The red hub
        // then covers the middle of the bar.
        p.drawRect(QRectF(x - 6.5, 10, 13, 1.4));
        p.setBrush(red);
        p.drawEllipse(QPointF(x, 10.8), 1.9, 2.0);
    }

    // Fuselage with a red band and a grey glazed nose.
    p.setBrush(across(22, 33, {{0, pLight}, {0.5, pMid}, {1, pDark}}));
    // Drawn after the wings and engines, so it hides the wing roots at x = 23.
    p.drawPolygon(mirrored({QPointF(27.5, 2), QPointF(24.2, 6), QPointF(22.5, 14), QPointF(22.5, 34),
                            QPointF(24, 44), QPointF(25, 52), QPointF(27.5, 52)}));
    p.setBrush(red);
    p.drawRect(QRectF(22.5, 35, 10, 3));
    p.setBrush(red);
    p.drawRect(QRectF(27, 44, 1, 9));
    // The same helper serves twice, in grey for the glazed nose and in violet for the cockpit.
    canopy(p, QPointF(27.5, 7.5), 2.8, 4.0, QColor(70, 74, 84), QColor(200, 206, 214));
    canopy(p, QPointF(27.5, 20), 2.6, 4.0, QColor(40, 20, 60), QColor(170, 150, 210));
}

void ball(QPainter& p) {
    p.setPen(Qt::NoPen);
    // The gradient's centre is 3 units up and left of the ball's, which places the highlight
    // there. The far rim is about 13.2 away, beyond the radius of 12.5, and takes the darkest
    // colour.
    QRadialGradient g(QPointF(24.5, 24.5), 12.5);
    g.setColorAt(0, QColor(255, 255, 214));
    g.setColorAt(0.35, QColor(255, 244, 96));
    g.setColorAt(0.8, QColor(246, 196, 18));
    g.setColorAt(1, QColor(190, 110, 6));
    p.setBrush(g);
    p.drawEllipse(QPointF(27.5, 27.5), 9, 9);
}

void fireball(QPainter& p) {
    p.setPen(Qt::NoPen);
    // The fixed seed gives the same picture on every run with the same standard library. All
    // random values come from this one sequence, so adding, removing or reordering a draw changes
    // everything painted after it.
    std::mt19937 rng(1977);
    std::uniform_real_distribution<double> u(0, 1);
    const QPointF c(27.5, 27.5);
    // Ragged outer flame: a ring of tongues reaching the frame's edges.
    auto blob = [&](double base, double jag, int tongues) {
        // Points alternate between tongue tips and the notches between them. With base 25 and jag
        // 4.5 the tips lie 27.7 to 29.5 from the centre and the notches 21.85 to 23.65.
        QPolygonF poly;
        const int n = tongues * 2;
        // A random starting angle for each blob keeps the tongues of the layers from lining up by
        // design.
        const double phase = u(rng) * 6.283;
        for (int i = 0; i < n; ++i) {
            double a = phase + 6.283185 * i / n;
            double r = base + (i % 2 == 0 ? jag * (0.6 + 0.4 * u(rng)) : -jag * (0.3 + 0.4 * u(rng)));
            poly << c + QPointF(std::cos(a) * r, std::sin(a) * r);
        }
        return poly;
    };
    // The radius of 30 takes in the longest possible tongue, 29.5. The tips pass the frame's edge,
    // 27.5 from the centre.
    QRadialGradient g(c, 30);
    g.setColorAt(0, QColor(255, 250, 200));
    g.setColorAt(0.3, QColor(255, 220, 60));
    g.setColorAt(0.6, QColor(250, 130, 20));
    g.setColorAt(1, QColor(196, 28, 12));
    p.setBrush(g);
    p.drawPolygon(blob(25, 4.5, 11));
    // Partly transparent, so the outer flame's shading shows through the middle layer.
    p.setBrush(QColor(255, 150, 30, 200));
    p.drawPolygon(blob(17, 4, 9));
    QRadialGradient core(c, 12);
    core.setColorAt(0, QColor(255, 255, 230));
    core.setColorAt(0.6, QColor(255, 236, 110));
    core.setColorAt(1, QColor(255, 200, 40));
    p.setBrush(core);
    p.drawPolygon(blob(10, 3, 7));
    // Dark smoke flecks and bright sparks.
    for (int i = 0; i < 7; ++i) {
        // Flecks sit 14 to 21 from the centre, mostly outside the bright core.
        double a = u(rng) * 6.283, r = 14 + u(rng) * 7;
        p.setBrush(QColor(120, 20, 10));
        p.drawEllipse(c + QPointF(std::cos(a) * r, std::sin(a) * r), 1.6, 1.6);
    }
    for (int i = 0; i < 9; ++i) {
        // Sparks range from 6 to 20 and are drawn after the smoke, so they stay visible where the
        // two meet.
        double a = u(rng) * 6.283, r = 6 + u(rng) * 14;
        p.setBrush(QColor(255, 252, 220));
        p.drawEllipse(c + QPointF(std::cos(a) * r, std::sin(a) * r), 0.9, 0.9);
    }
}

void fuelBarrel(QPainter& p) {
    p.setPen(Qt::NoPen);
    // The barrel has its own centre line and runs from x = 6.5 to 42.5, so kMid isn't used here.
    const double mid = 24.5, rx = 18;
    const QColor edge(0, 62, 64), shine(120, 232, 220), body(14, 150, 146), shade(0, 96, 98);
    // The highlight at 0.28 falls at 6.5 + 0.28 * 36 = 16.58, left of the middle.
    auto bodyBrush = across(mid - rx, mid + rx, {{0, edge}, {0.28, shine}, {0.55, body}, {1, edge}});

    // Body with rounded bottom.
    p.setBrush(bodyBrush);
    // The side wall ends at y = 45, the centre of the bottom ellipse. One brush fills both, so the
    // joint doesn't show.
    p.drawRect(QRectF(mid - rx, 7, 2 * rx, 38));
    p.drawEllipse(QPointF(mid, 45), rx, 5);
    // Two rolling hoops.
    p.setBrush(across(mid - rx, mid + rx, {{0, QColor(0, 40, 44)}, {0.28, QColor(70, 190, 180)}, {1, QColor(0, 40, 44)}}));
    for (double y : {14.0, 37.0}) {
        // Taking away the same ellipse moved up by 2 leaves a crescent that follows the curve of
        // the barrel. For y = 14 it spans 18 to 20 in the middle and thins out towards the sides.
        QPainterPath hoop;
        hoop.addEllipse(QPointF(mid, y + 1.5), rx, 4.5);
        QPainterPath inner;
        inner.addEllipse(QPointF(mid, y - 0.5), rx, 4.5);
        p.drawPath(hoop.subtracted(inner).intersected([&] {
            QPainterPath r;
            r.addRect(QRectF(mid - rx, y - 5, 2 * rx, 12));
            return r;
        }()));
    }
    // Top lid and filler cap.
    p.setBrush(along(2, 12, {{0, QColor(90, 210, 200)}, {1, shade}}));
    // The lid is centred on the wall's straight top edge at y = 7 and hides it, so it must come
    // after the body.
    p.drawEllipse(QPointF(mid, 7), rx, 5);
    p.setBrush(QColor(0, 86, 88));
    // A smaller, darker ellipse leaves the lighter lid showing as a rim.
    p.drawEllipse(QPointF(mid, 7.5), rx - 2.5, 3.5);
    p.setBrush(QColor(190, 196, 200));
    p.drawEllipse(QPointF(mid + 7, 6.5), 2.6, 1.6);

    // The word FUEL in block letters on a dark label.
    p.setBrush(QColor(4, 44, 48));
    p.drawRect(QRectF(8, 20, 33, 13));
    p.setBrush(QColor(255, 236, 120));
    const double top = 22, h = 9, s = 2;  // letter top, height and stroke
    // Left edge of the current letter. A step of 8 allows 6 for the letter and 2 for the gap, so
    // the letters start at 10, 18, 26 and 34 and end at 39, inside the label's edge at 41.
    double x = 10;
    // F
    p.drawRect(QRectF(x, top, s, h));
    p.drawRect(QRectF(x, top, 6, s));
    p.drawRect(QRectF(x, top + 4, 5, s));
    x += 8;
    // U
    p.drawRect(QRectF(x, top, s, h));
    p.drawRect(QRectF(x + 4, top, s, h));
    // The lower bar starts at top + h - s = 29 and ends level with the uprights at 31.
    p.drawRect(QRectF(x, top + h - s, 6, s));
    x += 8;
    // E
    p.drawRect(QRectF(x, top, s, h));
    p.drawRect(QRectF(x, top, 6, s));
    p.drawRect(QRectF(x, top + 3.5, 5, s));
    p.drawRect(QRectF(x, top + h - s, 6, s));
    x += 8;
    // L
    p.drawRect(QRectF(x, top, s, h));
    p.drawRect(QRectF(x, top + h - s, 5, s));
}

// The callback draws in units of the final picture, as the painter is scaled by super, which must
// be at least 1. A larger value measures coverage more finely at the cost of super squared times
// the pixels.
QImage renderHard(int width, int height, void (*draw)(QPainter&), int super, bool outline) {
    // Premultiplied alpha is needed for the averaging below: each sample's colour is already
    // weighted by its coverage.
    QImage big(width * super, height * super, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(super, super);
        draw(p);
    }
    QImage out(width, height, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    const int area = super * super;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            long a = 0, r = 0, g = 0, b = 0;
            for (int j = 0; j < super; ++j) {
                const auto* line = reinterpret_cast<const QRgb*>(big.constScanLine(y * super + j));
                for (int i = 0; i < super; ++i) {
                    QRgb px = line[x * super + i];
                    a += qAlpha(px);
                    r += qRed(px);
                    g += qGreen(px);
                    b += qBlue(px);
                }
            }
            // Less than half covered means empty. With super = 4 the 16 samples need an alpha sum
            // of 2040, equal to 8 opaque ones. This also rules out a = 0 in the division that
            // follows.
            if (a * 2 < 255L * area) continue;
            // Dividing by the alpha sum gives the colour of the covered part alone. Eight opaque
            // samples of red 200 beside eight empty ones sum to 1600 and 2040, and 1600 * 255 /
            // 2040 is 200, not a darkened 100.
            out.setPixel(x, y, qRgba(int(r * 255 / a), int(g * 255 / a), int(b * 255 / a), 255));
        }
    if (outline) {
        const QImage src = out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The outline recolours pixels of the shape itself, so the silhouette doesn't
                // grow.
                if (qAlpha(src.pixel(x, y)) == 0) continue;
                bool edge = false;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    int nx = x + dx, ny = y + dy;
                    // Outside the image counts as empty, so a shape touching the frame is outlined
                    // there too. Diagonal neighbours aren't considered.
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height || qAlpha(src.pixel(nx, ny)) == 0) edge = true;
                }
                if (edge) {
                    QColor c = QColor::fromRgb(src.pixel(x, y));
                    // Darkens to 45 percent of the pixel's own colour, so 200 becomes 90 and the
                    // rim keeps its hue.
                    out.setPixel(x, y, qRgba(c.red() * 45 / 100, c.green() * 45 / 100, c.blue() * 45 / 100, 255));
                }
            }
    }
    return out;
}

QImage turned(const QImage& img, int quarters) {
    QImage cur = img;
    // Brings any count into 0 to 3, negative ones included: -1 becomes three turns and 5 becomes
    // one. Zero returns the image as it came.
    for (int q = 0; q < ((quarters % 4) + 4) % 4; ++q) {
        // Width and height swap with each quarter. Pixels are carried over as colours, so this
        // suits direct-colour images such as those from renderHard.
        QImage next(cur.height(), cur.width(), cur.format());
        // Clockwise: the pixel at (x, y) goes to (h - 1 - y, x).
        for (int y = 0; y < cur.height(); ++y)
            for (int x = 0; x < cur.width(); ++x) next.setPixel(cur.height() - 1 - y, x, cur.pixel(x, y));
        cur = next;
    }
    return cur;
}

}  // namespace drawings
