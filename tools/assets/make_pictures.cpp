// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the two scrolling backgrounds KELDABG3.gif (sea, islands and coast)
// and KELDABG1.gif (forest, rivers and fields), and the start-up picture
// KELDA.gif.
//
// A background is 641 × 930 pixels and is shown through a 460-row window
// whose top row runs from 450 down to 0 and starts over. Each scene is drawn
// as one tile of 451 rows whose top and bottom meet without a seam (every
// pattern in it repeats every 451 rows, and objects near an edge are also
// drawn a tile's height above or below), reduced to 256 colours, and stacked.
// The left 250 pixels stay dark, because the players' green status lines are
// printed there.
//
// usage: kelda-make-pictures OUTPUT_DIR

#include "AssetKit.h"
#include "Drawings.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 641;
constexpr int kPeriod = 451;
constexpr int kHeight = 930;
constexpr double kTau = 6.283185307179586;

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
double smooth(double e0, double e1, double v) {
    double t = clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

struct Rgb {
    double r, g, b;
};
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb scale(Rgb a, double f) { return {a.r * f, a.g * f, a.b * f}; }
QRgb toQRgb(Rgb c) {
    return qRgb(int(std::lround(std::clamp(c.r, 0.0, 255.0))), int(std::lround(std::clamp(c.g, 0.0, 255.0))),
                int(std::lround(std::clamp(c.b, 0.0, 255.0))));
}

// Value noise on a lattice that wraps every kPeriod rows.
class PeriodicNoise {
public:
    PeriodicNoise(unsigned seed, int cellsPerPeriod) : ny_(cellsPerPeriod) {
        cell_ = double(kPeriod) / ny_;
        nx_ = int(std::ceil(kWidth / cell_)) + 2;
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> u(-1, 1);
        v_.resize(size_t(nx_ * ny_));
        for (auto& v : v_) v = u(rng);
    }
    double at(double x, double y) const {
        double gx = x / cell_, gy = y / cell_;
        int ix = int(std::floor(gx)), iy = int(std::floor(gy));
        double fx = gx - ix, fy = gy - iy;
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        auto v = [&](int i, int j) {
            i = std::clamp(i, 0, nx_ - 1);
            j = ((j % ny_) + ny_) % ny_;
            return v_[size_t(j * nx_ + i)];
        };
        double a = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * fx;
        double b = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * fx;
        return a + (b - a) * fy;
    }

private:
    int nx_, ny_;
    double cell_;
    std::vector<double> v_;
};

// Several octaves of periodic noise, roughly in -1 … 1.
class Fbm {
public:
    Fbm(unsigned seed, int baseCells, int octaves) {
        for (int o = 0; o < octaves; ++o) layers_.emplace_back(seed + 101u * unsigned(o), baseCells << o);
    }
    double at(double x, double y) const {
        double sum = 0, amp = 1, norm = 0;
        for (const auto& l : layers_) {
            sum += l.at(x, y) * amp;
            norm += amp;
            amp *= 0.5;
        }
        return sum / norm * 1.6;
    }

private:
    std::vector<PeriodicNoise> layers_;
};

// A sine wave that repeats a whole number of times per tile.
double wave(double y, int times, double phase) { return std::sin(kTau * times * y / kPeriod + phase); }

// Runs `draw` three times, shifted a tile up and down, so objects that cross
// the tile's top or bottom edge continue on the other side.
void wrapped(QPainter& p, const std::function<void()>& draw) {
    for (int k = -1; k <= 1; ++k) {
        p.save();
        p.translate(0, k * kPeriod);
        draw();
        p.restore();
    }
}

// Relief shading from a height function: light comes from the top left.
double relief(const std::function<double(double, double)>& h, double x, double y, double strength) {
    double dx = h(x + 1, y) - h(x - 1, y), dy = h(x, y + 1) - h(x, y - 1);
    return std::clamp(1.0 - (dx + dy) * strength, 0.6, 1.4);
}

// Darkens the strip where the status lines are printed, fading out to the right.
double statusShade(double x) { return 0.78 + 0.22 * smooth(235, 300, x); }

// --- First level: sea with islands and a coast ---------------------------------

QImage seaTile() {
    QImage img(kWidth, kPeriod, QImage::Format_RGB32);
    const Fbm land(11, 3, 6), ripples(23, 150, 1), swell(29, 24, 2), grain(31, 90, 1), woods(41, 8, 3);
    const Fbm warpX(53, 9, 3), warpY(59, 9, 3);
    auto coastX = [](double y) { return 505 + 38 * wave(y, 1, 0.4) + 18 * wave(y, 3, 1.9); };
    // Islands: bumps of land, wrapped so that each repeats every tile.
    struct Island {
        double x, y, r, h;
    };
    const Island islands[] = {
        {335, 60, 50, 1.0},  {405, 250, 40, 0.9}, {300, 370, 62, 1.15}, {205, 165, 24, 0.66},
        {120, 320, 16, 0.55}, {445, 425, 24, 0.7}, {265, 225, 18, 0.6},  {470, 120, 20, 0.64},
    };
    auto height = [&](double x, double y) {
        double coast = std::clamp((x - coastX(y)) / 90.0, -1.0, 1.0) * 0.38;
        double e = land.at(x, y) * 0.28 + coast - 0.1;
        for (const auto& is : islands) {
            // Warped distance gives ragged shores, bays and headlands.
            double dy = std::remainder(y - is.y, double(kPeriod)) + is.r * 0.45 * warpY.at(x, y);
            double dx = x - is.x + is.r * 0.45 * warpX.at(x, y);
            double d = std::sqrt(dx * dx + dy * dy) / is.r;
            e += is.h * std::max(0.0, 1 - d * d);
        }
        return e;
    };
    const Rgb deep{8, 26, 62}, sea{14, 54, 100}, shallow{30, 116, 136}, foam{178, 210, 206}, sand{196, 178, 122},
        grass{82, 132, 56}, forest{30, 78, 36}, hill{60, 96, 48}, rock{106, 98, 80}, peak{134, 128, 112};
    for (int y = 0; y < kPeriod; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const double e = height(x, y);
            Rgb c;
            if (e < 0) {
                c = mix(deep, sea, smooth(-0.5, -0.1, e + 0.06 * swell.at(x, y)));
                c = mix(c, shallow, smooth(-0.09, -0.004, e));
                // Ripples: short horizontal streaks, and a few white caps.
                double r = ripples.at(x * 0.3, y);
                c = scale(c, 1 + 0.07 * r);
                if (r > 1.2 && e < -0.1) c = mix(c, foam, 0.25);
                if (e > -0.012) c = mix(c, foam, 0.7);
            } else if (e < 0.03) {
                c = scale(sand, 1 + 0.06 * grain.at(x, y));
            } else {
                double w = woods.at(x, y);
                c = mix(grass, forest, smooth(-0.1, 0.35, w + e * 0.5));
                c = mix(c, hill, smooth(0.3, 0.45, e));
                c = mix(c, rock, smooth(0.5, 0.6, e + 0.1 * w));
                c = mix(c, peak, smooth(0.62, 0.72, e));
                c = scale(c, relief(height, x, y, 9.0) * (1 + 0.08 * grain.at(x, y)));
            }
            line[x] = toQRgb(scale(c, statusShade(x)));
        }
    }

    // Things on the sea and the coast.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    std::mt19937 rng(5150);
    std::uniform_real_distribution<double> u(0, 1);
    auto seaAt = [&](double x, double y) { return height(x, y) < -0.1; };
    // Boats heading up the coast, each with a V-shaped wake.
    for (int i = 0; i < 16; ++i) {
        double x = 40 + u(rng) * 560, y = u(rng) * kPeriod;
        if (!seaAt(x, y - 8) || !seaAt(x, y + 34)) continue;
        const double shade = statusShade(x);
        const bool big = u(rng) < 0.4;
        const double len = big ? 16 : 10, wid = big ? 5 : 3.5;
        wrapped(p, [&] {
            QLinearGradient fade(x, y + len / 2, x, y + len / 2 + 32);
            fade.setColorAt(0, QColor(210, 232, 236, 170));
            fade.setColorAt(1, QColor(210, 232, 236, 0));
            p.setPen(QPen(QBrush(fade), 1.3));
            const QPointF stern(x, y + len / 2 - 1);
            p.drawLine(stern, stern + QPointF(-10, 32));
            p.drawLine(stern, stern + QPointF(10, 32));
            p.setPen(QPen(QBrush(fade), 2.2));
            p.drawLine(stern, stern + QPointF(0, 20));
            p.setPen(QPen(QColor::fromRgbF(0.2 * shade, 0.14 * shade, 0.1 * shade), 0.8));
            p.setBrush(big ? QColor::fromRgbF(0.78 * shade, 0.78 * shade, 0.8 * shade)
                           : QColor::fromRgbF(0.6 * shade, 0.38 * shade, 0.22 * shade));
            p.drawPolygon(QPolygonF({QPointF(x, y - len / 2), QPointF(x + wid / 2, y - len / 6), QPointF(x + wid / 2, y + len / 2),
                                     QPointF(x - wid / 2, y + len / 2), QPointF(x - wid / 2, y - len / 6)}));
            p.setPen(Qt::NoPen);
            p.setBrush(big ? QColor::fromRgbF(0.7 * shade, 0.2 * shade, 0.16 * shade) : QColor::fromRgbF(0.9 * shade, 0.88 * shade, 0.8 * shade));
            p.drawRect(QRectF(x - wid / 4, y, wid / 2, len / 4));
        });
    }
    // A harbour village along the coast: small houses with red roofs.
    for (int i = 0; i < 60; ++i) {
        double y = u(rng) * kPeriod;
        double x = coastX(y) + 10 + u(rng) * 55;
        double e = height(x, y);
        if (e < 0.06 || e > 0.3) continue;
        if (std::fmod(y, 150.0) > 70) continue;  // keep the houses in a few clusters
        double w = 5 + u(rng) * 4, h = 4 + u(rng) * 3;
        wrapped(p, [&] {
            p.setPen(QPen(QColor(60, 40, 30), 0.8));
            p.setBrush(u(rng) < 0.7 ? QColor(176, 62, 40) : QColor(200, 190, 170));
            p.drawRect(QRectF(x, y, w, h));
            p.setPen(QPen(QColor(120, 40, 30), 0.6));
            p.drawLine(QPointF(x, y + h / 2), QPointF(x + w, y + h / 2));
        });
    }
    // A winding coast road, the same every tile.
    QPainterPath road;
    for (int y = -10; y <= kPeriod + 10; y += 3) {
        double x = coastX(y) + 85 + 12 * wave(y, 4, 0.7);
        if (y == -10) road.moveTo(x, y);
        else road.lineTo(x, y);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(70, 62, 50), 4));
    p.drawPath(road);
    p.setPen(QPen(QColor(168, 150, 116), 2.4));
    p.drawPath(road);
    return img;
}

// --- Second level: forest with rivers and fields -------------------------------

struct River {
    std::function<double(double)> centre;  // x of the middle at row y
    double width;
};

QImage forestTile() {
    QImage img(kWidth, kPeriod, QImage::Format_RGB32);
    const Fbm patches(77, 4, 4), grain(83, 80, 1), bend(101, 2, 2), bend2(107, 3, 2), lakeWarp(113, 8, 2);
    // Rivers wander by periodic noise, so they meet themselves at the tile's edges.
    const std::vector<River> rivers = {
        {[&](double y) { return 360 + 150 * bend.at(40, y); }, 22},
        {[&](double y) { return 125 + 110 * bend2.at(40, y); }, 11},
    };
    const double lakeY = 300, lakeR = 30;
    auto riverDist = [&](double x, double y, double& width) {
        double best = 1e9;
        for (const auto& r : rivers) {
            double c = r.centre(y), slope = (r.centre(y + 1) - r.centre(y - 1)) / 2;
            double w = r.width * (1 + 0.2 * bend.at(300, y));
            double d = std::abs(x - c) / std::sqrt(1 + slope * slope) - w / 2;
            if (d < best) {
                best = d;
                width = w;
            }
        }
        // A lake the small river runs through.
        double ly = std::remainder(y - lakeY, double(kPeriod)) + 12 * lakeWarp.at(x, y);
        double lx = (x - rivers[1].centre(y)) * 0.8 + 10 * lakeWarp.at(x + 200, y);
        double d = std::sqrt(lx * lx + ly * ly * 0.5) - lakeR;
        if (d < best) {
            best = d;
            width = 2 * lakeR;
        }
        return best;
    };
    auto rightBank = [&](double y) { return rivers[0].centre(y) + rivers[0].width * 0.7; };

    // Tree crowns: one per cell of a jittered grid that wraps every tile.
    constexpr int kCellsY = 64;
    const double cell = double(kPeriod) / kCellsY;
    const int cellsX = int(std::ceil(kWidth / cell)) + 2;
    struct Crown {
        double x, y, r, tint;
    };
    std::vector<Crown> crowns(size_t(cellsX * kCellsY));
    {
        std::mt19937 rng(4242);
        std::uniform_real_distribution<double> u(0, 1);
        for (int j = 0; j < kCellsY; ++j)
            for (int i = 0; i < cellsX; ++i)
                crowns[size_t(j * cellsX + i)] = {(i - 1 + 0.2 + 0.6 * u(rng)) * cell, (j + 0.2 + 0.6 * u(rng)) * cell,
                                                   cell * (0.55 + 0.3 * u(rng)), u(rng)};
    }

    // Fields: columns of plots right of the big river. Each column has its
    // own width and number of rows (whole rows per tile); some plots stay woods.
    struct Column {
        double x0, x1;
        int rows;
        double offset;
    };
    std::vector<Column> columns;
    std::mt19937 plotRng(9191);
    std::uniform_real_distribution<double> pu(0, 1);
    for (double x = 400; x < kWidth;) {
        const double w = 46 + 34 * pu(plotRng);
        columns.push_back({x, x + w, 6 + int(pu(plotRng) * 6), pu(plotRng) * 80});
        x += w;
    }
    std::vector<std::vector<int>> plotKind(columns.size());  // -1: woods
    for (size_t i = 0; i < columns.size(); ++i)
        for (int j = 0; j < columns[i].rows; ++j) plotKind[i].push_back(pu(plotRng) < 0.22 ? -1 : int(pu(plotRng) * 5));
    const Rgb fieldColours[] = {{176, 156, 74}, {112, 142, 58}, {124, 96, 62}, {150, 160, 80}, {96, 120, 52}};

    const Rgb gap{10, 28, 14}, water{26, 62, 84}, waterLight{48, 96, 112}, bank{96, 84, 58};
    for (int y = 0; y < kPeriod; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            // Forest canopy.
            const int ci = int(std::floor(x / cell)) + 1, cj = int(std::floor(y / cell));
            double bestD = 1e9, bestShift = 0;
            const Crown* best = nullptr;
            for (int dj = -1; dj <= 1; ++dj)
                for (int di = -1; di <= 1; ++di) {
                    int i = std::clamp(ci + di, 0, cellsX - 1);
                    int j = cj + dj;
                    double shift = 0;
                    if (j < 0) {
                        j += kCellsY;
                        shift = -kPeriod;
                    } else if (j >= kCellsY) {
                        j -= kCellsY;
                        shift = kPeriod;
                    }
                    const Crown& c = crowns[size_t(j * cellsX + i)];
                    double dx = x + 0.5 - c.x, dy = y + 0.5 - (c.y + shift);
                    double d = std::sqrt(dx * dx + dy * dy) / c.r;
                    if (d < bestD) {
                        bestD = d;
                        bestShift = shift;
                        best = &c;
                    }
                }
            const double patch = patches.at(x, y);
            Rgb leaf = mix(Rgb{26, 70, 30}, Rgb{58, 104, 40}, smooth(-0.3, 0.6, patch));
            leaf = mix(leaf, Rgb{20, 52, 34}, 0.5 * best->tint * smooth(0.1, -0.5, patch));
            Rgb c = gap;
            if (bestD < 1) {
                // A rounded crown lit from the top left.
                const Crown& cr = *best;
                double nx = (x + 0.5 - cr.x) / cr.r, ny = (y + 0.5 - cr.y - bestShift) / cr.r;
                double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
                double light = 0.55 + 0.5 * std::clamp(-0.5 * nx - 0.5 * ny + 0.7 * nz, 0.0, 1.0);
                c = scale(mix(leaf, Rgb{leaf.r * 1.2, leaf.g * 1.2, leaf.b}, cr.tint * 0.5), light);
            }
            c = scale(c, 1 + 0.05 * grain.at(x, y));

            // Fields and hedges.
            for (size_t i = 0; i < columns.size(); ++i) {
                const Column& col = columns[i];
                if (x < col.x0 || x >= col.x1) continue;
                const double rowH = double(kPeriod) / col.rows, yy = std::fmod(y + col.offset, double(kPeriod));
                const int j = int(yy / rowH) % col.rows;
                const int kind = plotKind[i][size_t(j)];
                if (kind < 0 || x < rightBank(y) + 4) break;
                const double lx = x - col.x0, ly = yy - j * rowH;
                const bool hedge = lx < 2.5 || ly < 2.5 || lx > col.x1 - col.x0 - 1.5 || ly > rowH - 1.5;
                if (!hedge) {
                    Rgb f = fieldColours[kind];
                    // Furrows: along, across or slanting over the plot.
                    const int dir = (int(i) + j + kind) % 3;
                    double stripe = std::sin((dir == 0 ? lx : dir == 1 ? ly : lx + ly) * 1.4);
                    c = scale(f, 1 + 0.07 * stripe + 0.04 * grain.at(x, y));
                } else if (bestD > 0.8) {
                    c = Rgb{30, 60, 26};
                }
                break;
            }

            // Rivers with muddy banks.
            double w = 0;
            double d = riverDist(x, y, w);
            if (d < 0) {
                double t = clamp01(-d / (w / 2));
                c = mix(water, waterLight, 0.6 * t * (0.5 + 0.5 * grain.at(x * 0.5, y * 2)));
            } else if (d < 2.5) {
                c = mix(bank, c, d / 2.5);
            }
            line[x] = toQRgb(scale(c, statusShade(x)));
        }
    }

    // A farm track along the fields with a few farmsteads.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath track;
    for (int y = -10; y <= kPeriod + 10; y += 3) {
        double x = 560 + 24 * wave(y, 2, 0.2);
        if (y == -10) track.moveTo(x, y);
        else track.lineTo(x, y);
    }
    p.setPen(QPen(QColor(150, 128, 90), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(track);
    std::mt19937 rng(8088);
    std::uniform_real_distribution<double> u(0, 1);
    for (int k = 0; k < 4; ++k) {
        double y = k * kPeriod / 4.0 + 20 + u(rng) * 60;
        double x = 560 + 24 * wave(y, 2, 0.2) + 8;
        wrapped(p, [&] {
            p.setPen(QPen(QColor(50, 30, 20), 0.8));
            p.setBrush(QColor(170, 60, 40));
            p.drawRect(QRectF(x, y, 11, 8));
            p.setBrush(QColor(190, 170, 130));
            p.drawRect(QRectF(x + 2, y + 11, 7, 5));
        });
    }
    return img;
}

// --- Start-up picture -------------------------------------------------------------

void drawSprite(QPainter& p, void (*draw)(QPainter&), QPointF centre, double size, double degrees) {
    p.save();
    p.translate(centre);
    p.rotate(degrees);
    p.scale(size / 55.0, size / 55.0);
    p.translate(-27.5, -27.5);
    draw(p);
    p.restore();
}

QImage startupPicture(const QImage& sea) {
    QImage img(634, 460, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.drawImage(0, 0, sea, 0, 120, 634, 460);
    // Dusk over the sea.
    QLinearGradient dusk(0, 0, 0, 460);
    dusk.setColorAt(0, QColor(10, 6, 30, 210));
    dusk.setColorAt(0.5, QColor(20, 10, 40, 120));
    dusk.setColorAt(1, QColor(4, 4, 16, 200));
    p.fillRect(img.rect(), dusk);

    // Enemies diving in, the players climbing to meet them.
    drawSprite(p, drawings::greyEnemy, QPointF(95, 250), 70, 180);
    drawSprite(p, drawings::greyEnemy, QPointF(545, 235), 70, 180);
    drawSprite(p, drawings::raider, QPointF(300, 225), 62, 90);
    drawSprite(p, drawings::ball, QPointF(200, 300), 50, 0);
    drawSprite(p, drawings::ball, QPointF(420, 292), 50, 0);
    drawSprite(p, drawings::fireball, QPointF(540, 330), 70, 0);
    drawSprite(p, drawings::playerPlane, QPointF(170, 350), 118, -8);
    drawSprite(p, drawings::playerPlane, QPointF(455, 362), 118, 8);
    drawSprite(p, drawings::fuelBarrel, QPointF(80, 90), 50, 12);

    // The title.
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(116);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    QPainterPath title;
    title.addText(0, 0, font, "KELDA");
    const QRectF tb = title.boundingRect();
    title.translate(317 - tb.center().x(), 150 - tb.bottom());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawPath(title.translated(6, 7));
    QLinearGradient gold(0, 150 - tb.height(), 0, 150);
    gold.setColorAt(0, QColor(255, 244, 150));
    gold.setColorAt(0.45, QColor(255, 176, 40));
    gold.setColorAt(1, QColor(200, 60, 20));
    p.setPen(QPen(QColor(60, 20, 8), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gold);
    p.drawPath(title);

    QFont small("DejaVu Sans");
    small.setBold(true);
    small.setPixelSize(17);
    p.setFont(small);
    p.setPen(QColor(250, 220, 160));
    p.drawText(QRectF(0, 158, 634, 24), Qt::AlignCenter, "TWO-PLAYER AIR COMBAT");

    // The hint.
    QFont hintFont("DejaVu Sans");
    hintFont.setBold(true);
    hintFont.setPixelSize(24);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 170));
    p.drawRoundedRect(QRectF(127, 414, 380, 36), 8, 8);
    p.setFont(hintFont);
    p.setPen(QColor(255, 236, 120));
    p.drawText(QRectF(127, 414, 380, 36), Qt::AlignCenter, QString::fromUtf8("F5 New Game \u2014 F2 Pause"));
    return img;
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

    const QImage sea = seaTile();
    const QImage forest = forestTile();
    bool ok = assetkit::writeGif(dir + "/KELDABG3.gif", assetkit::repeatRows(assetkit::quantise(sea), kHeight));
    ok &= assetkit::writeGif(dir + "/KELDABG1.gif", assetkit::repeatRows(assetkit::quantise(forest), kHeight));
    ok &= assetkit::writeGif(dir + "/KELDA.gif", assetkit::quantise(startupPicture(assetkit::repeatRows(sea, kHeight))));
    if (!ok) {
        std::fprintf(stderr, "could not write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
