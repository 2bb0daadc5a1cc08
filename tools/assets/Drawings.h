// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The vector drawings of KELDA's sprites. Each draws into a frame of the
// sprite's own size (55 × 55, the barrel 49 × 52) in its own units; scale the
// painter to draw larger. Planes are drawn nose up and turned afterwards.
#pragma once

#include <QImage>
#include <QPainter>

namespace drawings {

void playerPlane(QPainter& p);    // orange fighter, nose up
void greyEnemy(QPainter& p);      // grey fighter, nose up
void raider(QPainter& p);         // purple, red and grey heavy plane, nose up
void ball(QPainter& p);           // small yellow ball at the centre
void fireball(QPainter& p);       // red, orange and yellow blast filling the frame
void fuelBarrel(QPainter& p);     // teal barrel marked FUEL, 49 × 52

// A sprite with hard edges: transparent ground, every other pixel opaque.
// The drawing is made `super` times larger with antialiasing and reduced
// pixel by pixel: a pixel belongs to the picture when the drawing covers at
// least half of it, and takes the mean colour of what covers it. Pixels at
// the silhouette's edge are darkened into an outline.
QImage renderHard(int width, int height, void (*draw)(QPainter&), int super = 8, bool outline = true);

// Turns a square sprite a quarter turn clockwise `quarters` times, pixel for pixel.
QImage turned(const QImage& img, int quarters);

}  // namespace drawings
