// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PLANE1 and PLANE2: one player's step. Both players fly by the same rules on
// their own keys and fields; player 2's shot also ends low in the field.
#include "planes/Planes.h"

#include "core/Players.h"
#include "core/Sprites.h"

namespace kelda {

namespace {

constexpr int kShotStep = 50;     // along the flight
constexpr int kShotDrift = 5;     // across it
constexpr int kFieldEnd = 640;    // a shot flying right or down ends past this
constexpr int kLowField = 450;    // player 2's shot ends below this
constexpr int kPlaneStep = 25;
constexpr int kMaxPlaneX = 575;
constexpr int kMaxPlaneY = 400;
constexpr int kBonusSpacing = 25;

struct PlaneSprites { Holder mask, image; };

// Sprite pair by facing 1 … 4.
constexpr PlaneSprites kPlaneSprites[] = {
    {Holder::Picture11, Holder::Picture12},  // left
    {Holder::Picture1, Holder::Picture2},    // up
    {Holder::Picture5, Holder::Picture6},    // right
    {Holder::Picture3, Holder::Picture4},    // down
};

void PlaneStep(Game& g, const Player& f) {
    GameState& s = g.gs;
    int16& planeX = s.*f.planeX;
    int16& planeY = s.*f.planeY;
    int16& shotX = s.*f.shotX;
    int16& shotY = s.*f.shotY;
    int16& shotDir = s.*f.shotDir;
    int16& shotFly = s.*f.shotFly;
    int16 face = g.form1.*f.face;

    // Firing: one shot in the air at a time, from the plane's position.
    if (s.*f.fire.hold == 1 && shotFly == 0) {
        shotFly = 1;
        shotX = planeX;
        shotY = planeY;
        shotDir = face;
        g.platform.sndPlaySoundA(g.Asset("\\FIRE.WAV"), SND_ASYNC);
    }

    // Flight: 50 along the facing, 5 across; only the flight axis is tested.
    if (shotFly == 1) {
        switch (shotDir) {
            case FaceLeft:
                shotX -= kShotStep; shotY -= kShotDrift;
                if (shotX < 0) shotFly = 0;
                break;
            case FaceUp:
                shotX -= kShotDrift; shotY -= kShotStep;
                if (shotY < 0) shotFly = 0;
                break;
            case FaceRight:
                shotX += kShotStep; shotY += kShotDrift;
                if (shotX > kFieldEnd) shotFly = 0;
                break;
            case FaceDown:
                shotX += kShotDrift; shotY += kShotStep;
                if (shotY > kFieldEnd) shotFly = 0;
                break;
            default:
                break;
        }
    }
    if (f.shotEndsLowInField && shotY > kLowField) shotFly = 0;

    // Movement: every held direction key moves the plane, whatever its nose.
    if (s.*f.left.hold == 1) { planeX -= kPlaneStep; if (planeX < 0) planeX = 0; }
    if (s.*f.up.hold == 1) { planeY -= kPlaneStep; if (planeY < 0) planeY = 0; }
    if (s.*f.right.hold == 1) { planeX += kPlaneStep; if (planeX > kMaxPlaneX) planeX = kMaxPlaneX; }
    if (s.*f.down.hold == 1) { planeY += kPlaneStep; if (planeY > kMaxPlaneY) planeY = kMaxPlaneY; }

    // The shot, and while the bonus lasts two more pictures beside it.
    if (shotFly == 1) {
        DrawSprite(g, shotX, shotY, Holder::Picture7, Holder::Picture8);
        if (s.*f.bonus > 0) {
            bool sideways = shotDir == FaceLeft || shotDir == FaceRight;
            for (int n = 1; n <= 2; ++n) {
                int dx = sideways ? 0 : n * kBonusSpacing;
                int dy = sideways ? n * kBonusSpacing : 0;
                DrawSprite(g, shotX + dx, shotY + dy, Holder::Picture7, Holder::Picture8);
            }
        }
    }

    // The plane, over its shot.
    if (face >= FaceLeft && face <= FaceDown) {
        const PlaneSprites& sprite = kPlaneSprites[face - 1];
        DrawSprite(g, planeX, planeY, sprite.mask, sprite.image);
    }
}

}  // namespace

void PLANE1(Game& g) { PlaneStep(g, kPlayer1); }
void PLANE2(Game& g) { PlaneStep(g, kPlayer2); }

}  // namespace kelda
