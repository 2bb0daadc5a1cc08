// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The six enemy kinds: when they join, how they move, steer, leave and come
// back, and what their rams, shots and missiles do to each player.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "form/Form1.h"
#include "core/Players.h"
#include "enemies/Enemies.h"
#include "enemies/EnemyKinds.h"

namespace kelda::testing {
namespace {

using ::testing::ElementsAre;
using Field = int16 GameState::*;

// Every holder has its own size here, so a blit shows which holder it took
// its width and height from.
class SizedPlatform : public ScriptedPlatform {
public:
    using ScriptedPlatform::ScriptedPlatform;
    // The two offsets keep width and height apart while the holder's value shows in the last
    // digits: a blit traced with 107 207 took both sizes from the holder valued 7. The rows below
    // give Picture13 and Picture17 the same 105 205, so a size slot is not tied to one picture.
    int HolderWidth(Holder h) override { return 100 + static_cast<int>(h); }
    int HolderHeight(Holder h) override { return 200 + static_cast<int>(h); }
};

// Member order matters, because C++ initialises members in declaration order: the platform is
// built over the trace, the game over the platform, and s refers into the game. Moving g above
// platform would hand it an object that does not exist yet.
struct EnemyFixture {
    std::ostringstream trace;
    SizedPlatform platform{trace};
    Game g{platform};
    GameState& s = g.gs;

    // Both planes stand well apart and the shots are parked at -500, so a test meets just the hits
    // it sets up itself. Five lives leave room to see a loss of 1 or 2 as well as a gain.
    EnemyFixture() {
        ResetEnemies(g);
        s.Plane1X = 300; s.Plane1Y = 400;
        s.Plane2X = 500; s.Plane2Y = 300;
        s.Shot1X = s.Shot2X = -500;
        s.Shot1Y = s.Shot2Y = -500;
        s.Life1 = s.Life2 = 5;
        // Nothing of the fuel drop in these tests.
        g.form1.fuelcnt = 1;
    }
    // Emptying the stream after reading makes each call return what was traced since the previous
    // one, so a test can look at one step at a time.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        std::istringstream in(trace.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        trace.str("");
        return lines;
    }
};

// Pointers to members let one test body read and write the fields of whichever kind its row names,
// instead of repeating the body six times.
struct Kind {
    int number;
    Field x, y, missileX, missileY;
};

// Entry 0 is a filler so that kKind[n] is kind n. The game's own kKinds starts at index 0, which
// is why Move and Check subtract 1 from the number.
const Kind kKind[7] = {
    {},
    {1, &GameState::Enemy1X, &GameState::Enemy1Y, &GameState::Enemy1ShotX, &GameState::Enemy1ShotY},
    {2, &GameState::Enemy2X, &GameState::Enemy2Y, &GameState::Enemy2ShotX, &GameState::Enemy2ShotY},
    {3, &GameState::Enemy3X, &GameState::Enemy3Y, &GameState::Enemy3ShotX, &GameState::Enemy3ShotY},
    {4, &GameState::Enemy4X, &GameState::Enemy4Y, &GameState::Enemy4ShotX, &GameState::Enemy4ShotY},
    {5, &GameState::Enemy5X, &GameState::Enemy5Y, &GameState::Enemy5ShotX, &GameState::Enemy5ShotY},
    {6, &GameState::Enemy6X, &GameState::Enemy6Y, &GameState::Enemy6ShotX, &GameState::Enemy6ShotY},
};

// One kind's row of the game's table, against one player.
void Move(Game& g, const Kind& k) { MoveEnemy(g, kKinds[k.number - 1]); }
// The player is given as 1 or 2 and turned into an index of kPlayers, so 0 or 3 would read outside
// the two players used here.
void Check(Game& g, const Kind& k, int player) { CheckEnemy(g, kKinds[k.number - 1], kPlayers[player - 1]); }

struct Pos {
    int x, y;
    bool operator==(const Pos&) const = default;
};
// GoogleTest uses this operator when a comparison fails, so the message shows coordinates such as
// (290, 0).
std::ostream& operator<<(std::ostream& o, const Pos& p) { return o << "(" << p.x << ", " << p.y << ")"; }

Pos Aircraft(const EnemyFixture& f, const Kind& k) { return {f.s.*k.x, f.s.*k.y}; }
Pos Missile(const EnemyFixture& f, const Kind& k) { return {f.s.*k.missileX, f.s.*k.missileY}; }
// The state holds 16-bit coordinates while Pos holds ints, hence the casts; a row's value has to
// fit int16 or it would arrive changed.
void Place(EnemyFixture& f, const Kind& k, Pos aircraft) {
    f.s.*k.x = static_cast<int16>(aircraft.x);
    f.s.*k.y = static_cast<int16>(aircraft.y);
}
void PlaceMissile(EnemyFixture& f, const Kind& k, Pos missile) {
    f.s.*k.missileX = static_cast<int16>(missile.x);
    f.s.*k.missileY = static_cast<int16>(missile.y);
}

// --- The kinds table, one row each ----------------------------------------

struct KindRow {
    int kind;
    // The last value of Ticks at which the kind still waits: with 200, it joins at 201.
    int threshold;
    Pos aircraft, missile;  // after one move from the start (player 1 at (300, 400))
    // Four lines in drawing order: mask (SRCAND) and picture (SRCPAINT) of the missile, then the
    // same pair for the aircraft.
    std::vector<std::string> blits;
};

// GoogleTest finds PrintTo by the argument's type and prints this short text for a row in place of
// its raw bytes.
void PrintTo(const KindRow& r, std::ostream* o) { *o << "kind " << r.kind; }

class EnemyKinds : public ::testing::TestWithParam<KindRow> {};

TEST_P(EnemyKinds, JoinOnceTicksIsPastTheThresholdOrWhileTheLeadingCoordinateIsAbove0) {
    const KindRow& r = GetParam();
    const Kind& k = kKind[r.kind];
    EnemyFixture f;
    Pos start = Aircraft(f, k);

    // Exactly on the threshold the kind must still wait, which pins the comparison as greater
    // than, not greater or equal.
    f.s.Ticks = static_cast<int16>(r.threshold);
    MoveEnemies(f.g);
    EXPECT_EQ(Aircraft(f, k), start);

    // One tick more lets the kind in. For kind 3 that is 401, when kinds 1, 2, 4 and 5 move in the
    // same call too; the test reads just its own kind's fields.
    f.s.Ticks = static_cast<int16>(r.threshold + 1);
    MoveEnemies(f.g);
    EXPECT_EQ(Aircraft(f, k), r.aircraft);
    EXPECT_EQ(Missile(f, k), r.missile);

    // Once it has moved off the start line it stays in, whatever the clock says.
    EnemyFixture again;
    (r.kind <= 3 ? again.s.*k.y : again.s.*k.x) = 1;
    MoveEnemies(again.g);
    // The leading coordinate is y for kinds 1 to 3 and x for kinds 4 to 6. Each advances it by 10
    // a move, so 1 becomes 11; a kind that had been held back would still show 1.
    EXPECT_EQ((r.kind <= 3 ? again.s.*k.y : again.s.*k.x), 11);
}

// Calls the single kind's move directly, past the test of Ticks in MoveEnemies, so the trace holds
// this kind's four blits and nothing from the others.
TEST_P(EnemyKinds, StepAndDrawTheMissileThenTheAircraftWithItsSizeSlots) {
    const KindRow& r = GetParam();
    const Kind& k = kKind[r.kind];
    EnemyFixture f;
    Move(f.g, k);
    EXPECT_EQ(Aircraft(f, k), r.aircraft);
    EXPECT_EQ(Missile(f, k), r.missile);
    EXPECT_EQ(f.Lines(), r.blits);
}

// The missile steps twice as far as the aircraft along the leading coordinate. For kind 1 the
// missile moves by (2, 20) and the aircraft by (0, 10), so from (250, 0) they reach (252, 20) and
// (250, 10).
INSTANTIATE_TEST_SUITE_P(Table, EnemyKinds, ::testing::Values(
    KindRow{1, 0, {250, 10}, {252, 20},
            {"blit Picture7 252 20 107 207 0 0 SRCAND", "blit Picture8 252 20 108 208 0 0 SRCPAINT",
             "blit Picture19 250 10 103 203 0 0 SRCAND", "blit Picture20 250 10 104 204 0 0 SRCPAINT"}},
    KindRow{2, 200, {253, 10}, {252, 20},  // steered 3 toward x 300
            {"blit Picture7 252 20 107 207 0 0 SRCAND", "blit Picture8 252 20 108 208 0 0 SRCPAINT",
             "blit Picture19 253 10 103 203 0 0 SRCAND", "blit Picture20 253 10 104 204 0 0 SRCPAINT"}},
    KindRow{3, 400, {250, 10}, {252, 20},
            {"blit Picture7 252 20 107 207 0 0 SRCAND", "blit Picture8 252 20 108 208 0 0 SRCPAINT",
             "blit Picture19 250 10 103 203 0 0 SRCAND", "blit Picture20 250 10 104 204 0 0 SRCPAINT"}},
    KindRow{4, 100, {10, 197}, {20, 197},
            {"blit Picture7 20 197 107 207 0 0 SRCAND", "blit Picture8 20 197 108 208 0 0 SRCPAINT",
             "blit Picture17 10 197 105 205 0 0 SRCAND", "blit Picture18 10 197 106 206 0 0 SRCPAINT"}},
    KindRow{5, 300, {10, 201}, {20, 197},  // −2, then steered 3 toward y 400
            {"blit Picture7 20 197 107 207 0 0 SRCAND", "blit Picture8 20 197 108 208 0 0 SRCPAINT",
             "blit Picture17 10 201 105 205 0 0 SRCAND", "blit Picture18 10 201 106 206 0 0 SRCPAINT"}},
    KindRow{6, 500, {10, 199}, {20, 196},
            {"blit Picture7 20 196 107 207 0 0 SRCAND", "blit Picture8 20 196 108 208 0 0 SRCPAINT",
             "blit Picture13 10 199 105 205 0 0 SRCAND", "blit Picture14 10 199 106 206 0 0 SRCPAINT"}}));

// --- Steering --------------------------------------------------------------

struct SteerRow {
    int kind;
    int planeCoordinate;  // Plane1X for kind 2, Plane1Y for kind 5
    int from, to;         // the steered coordinate before and after one move
};

class Steering : public ::testing::TestWithParam<SteerRow> {};

// Up by 3, then down by 3 if that went past: 1 or 2 short ends where it
// started. Only player 1 is followed, also while parked after a crash.
TEST_P(Steering, AddsThreeThenTakesThreeBackIfPast) {
    const SteerRow& r = GetParam();
    const Kind& k = kKind[r.kind];
    EnemyFixture f;
    // Kind 2 steers along x and kind 5 along y, so the row's plane coordinate goes to the matching
    // field.
    if (r.kind == 2) {
        f.s.Plane1X = static_cast<int16>(r.planeCoordinate);
        f.s.Enemy2X = static_cast<int16>(r.from);
        // Player 2 is put 100 beyond the aircraft as a decoy. In the row 249, 250, 247 an aircraft
        // that followed player 2 would end at 253 instead.
        f.s.Plane2X = static_cast<int16>(r.from + 100);
    } else {
        f.s.Plane1Y = static_cast<int16>(r.planeCoordinate);
        f.s.Enemy5Y = static_cast<int16>(r.from);
        f.s.Plane2Y = static_cast<int16>(r.from + 100);
    }
    Move(f.g, k);
    EXPECT_EQ(r.kind == 2 ? f.s.Enemy2X : f.s.Enemy5Y, r.to);
}

INSTANTIATE_TEST_SUITE_P(Cases, Steering, ::testing::Values(
    SteerRow{2, 252, 250, 250},   // 2 short: +3, −3
    SteerRow{2, 251, 250, 250},
    SteerRow{2, 253, 250, 253},   // 3 short lands on it
    SteerRow{2, 250, 250, 250},
    SteerRow{2, 249, 250, 247},   // 1 past: back 3
    SteerRow{2, -100, 250, 247},  // toward a crashed player 1
    SteerRow{5, 400, 200, 201},   // the step's −2, then +3
    SteerRow{5, 199, 200, 198},   // 198 < 199: +3 to 201, past: −3
    SteerRow{5, 197, 200, 195})); // at least 3 past: −2 −3

// --- Leaving and coming back ---------------------------------------------

struct EdgeRow {
    int kind;
    Pos aircraft, missile;   // before the move
    // The queued random number for a re-entry place. Kinds 1 to 3 scale it by 580 for x, kinds 4
    // to 6 by 400 for y: 0.5 gives 290, 0.25 gives 100. In the rows that stay inside the limits it
    // has no effect on the result.
    double random;
    Pos aircraftAfter, missileAfter;
};

void PrintTo(const EdgeRow& r, std::ostream* o) { *o << "kind " << r.kind << " from " << r.aircraft; }

class Edges : public ::testing::TestWithParam<EdgeRow> {};

// Aircraft and missile have separate limits. An aircraft that leaves does not pull back a missile
// still in flight, as the kind 3 row shows, but a missile past its own limit restarts from
// wherever the aircraft stands after re-entry and steering.
TEST_P(Edges, PastTheLimitTheAircraftReentersAndTheMissileRelaunchesFromIt) {
    const EdgeRow& r = GetParam();
    const Kind& k = kKind[r.kind];
    EnemyFixture f;
    Place(f, k, r.aircraft);
    PlaceMissile(f, k, r.missile);
    f.platform.QueueRandom(r.random);
    Move(f.g, k);
    EXPECT_EQ(Aircraft(f, k), r.aircraftAfter);
    EXPECT_EQ(Missile(f, k), r.missileAfter);
    // Drawn where it ended up, in the same tick.
    auto lines = f.Lines();
    EXPECT_THAT(lines[0], ::testing::HasSubstr(" " + std::to_string(r.missileAfter.x) + " " +
                                                std::to_string(r.missileAfter.y) + " "));
    EXPECT_THAT(lines[2], ::testing::HasSubstr(" " + std::to_string(r.aircraftAfter.x) + " " +
                                                std::to_string(r.aircraftAfter.y) + " "));
}

// A limit is tested after the step and the limit itself is still inside: y 390 goes to 400 and
// stays, 400 goes to 410 and leaves. For missiles of kinds 1 to 3 the limit is y 500. Kinds 4 to 6
// are judged by x, with 580 for the aircraft and 680 for the missile.
INSTANTIATE_TEST_SUITE_P(Cases, Edges, ::testing::Values(
    EdgeRow{1, {100, 390}, {50, 480}, 0.5, {100, 400}, {52, 500}},  // on the limits: stays
    EdgeRow{1, {100, 400}, {50, 490}, 0.5, {290, 0}, {290, 0}},
    EdgeRow{3, {100, 395}, {50, 300}, 0.004310344827586207, {2, 0}, {52, 320}},  // 2.5 rounds to 2
    EdgeRow{2, {300, 395}, {50, 490}, 0.5, {293, 0}, {293, 0}},     // leaves by the edge: 0 … 580, then steers
    EdgeRow{4, {570, 300}, {660, 250}, 0.5, {580, 297}, {680, 247}},
    EdgeRow{4, {575, 300}, {670, 250}, 0.25, {0, 100}, {0, 100}},
    EdgeRow{5, {575, 300}, {670, 250}, 0.25, {0, 103}, {0, 103}},   // relaunched after steering
    EdgeRow{6, {575, 300}, {100, 680}, 0.9999, {0, 400}, {120, 676}}));

// --- Hits ------------------------------------------------------------------

enum class Way { Ram, Shot };

struct HitRow {
    int kind;
    int player;
    Way way;
    double random;
    Pos reentry;
    // Points go to the player who made the hit, but the lifeBonus counter grows for player 1's
    // hits alone, so it is 0 in each row of player 2.
    int points, lifeBonus;
    double livesLost;
};

void PrintTo(const HitRow& r, std::ostream* o) {
    *o << "kind " << r.kind << (r.way == Way::Ram ? " rammed" : " shot") << " by player " << r.player;
}

class Hits : public ::testing::TestWithParam<HitRow> {};

TEST_P(Hits, ScoreLivesAndTheHitReentryPlace) {
    const HitRow& r = GetParam();
    const Kind& k = kKind[r.kind];
    EnemyFixture f;
    Place(f, k, {200, 150});
    // The missile is moved far from both planes so that it cannot cost a life in the same check.
    PlaceMissile(f, k, {-300, -300});
    const Player& me = kPlayers[r.player - 1];
    // 2 minus the player number is the other player's index: player 1 gives index 1, player 2
    // gives index 0.
    const Player& other = kPlayers[2 - r.player];
    int16& planeX = f.s.*me.planeX;
    int16& planeY = f.s.*me.planeY;
    if (r.way == Way::Ram) {
        planeX = 210; planeY = 170;
    } else {
        // The shot need not sit on the aircraft: 10 to its left and 50 above still counts.
        f.s.*me.shotX = 190;
        f.s.*me.shotY = 100;
    }
    f.platform.QueueRandom(r.random);
    Check(f.g, k, r.player);

    EXPECT_EQ(Aircraft(f, k), r.reentry);
    EXPECT_EQ(f.s.*me.score, r.points);
    EXPECT_EQ(f.s.*other.score, 0);
    EXPECT_EQ(f.s.LifeBonus, r.lifeBonus);
    EXPECT_EQ(f.s.*me.life, 5 - r.livesLost);
    EXPECT_EQ(f.s.*other.life, 5.0);
    if (r.way == Way::Shot) {
        // A shot that hit is parked at -100, above the screen, so it cannot strike again. The
        // explosion is recorded at (200, 150), where the aircraft was hit, not at its re-entry
        // place.
        EXPECT_EQ(f.s.*me.shotY, -100);
        EXPECT_EQ(f.s.BoomX, 200);
        EXPECT_EQ(f.s.BoomY, 150);
    }
}

// Re-entry follows the same scaling as at the edges, except for kind 2 against player 1, where the
// range is 60: 0.999 gives 59.94, rounded to 60, while player 2's 579.42 becomes 579.
INSTANTIATE_TEST_SUITE_P(Table, Hits, ::testing::Values(
    HitRow{1, 1, Way::Ram, 0.5, {290, 0}, 1, 1, 1},
    HitRow{1, 2, Way::Shot, 0.5, {290, 0}, 1, 0, 0},
    HitRow{2, 1, Way::Ram, 0.999, {60, 0}, 1, 1, 1},     // player 1's kills come back at 0 … 60
    HitRow{2, 1, Way::Shot, 0.999, {60, 0}, 1, 1, 0},
    HitRow{2, 2, Way::Ram, 0.999, {579, 0}, 1, 0, 1},
    HitRow{2, 2, Way::Shot, 0.999, {579, 0}, 1, 0, 0},
    HitRow{3, 1, Way::Shot, 0.0008620689655172414, {0, 0}, 1, 1, 0},  // 0.5 rounds to 0
    HitRow{4, 1, Way::Shot, 0.5, {0, 200}, 2, 2, 0},
    HitRow{4, 2, Way::Ram, 0.5, {0, 200}, 2, 0, 1},
    HitRow{5, 1, Way::Ram, 0.25, {0, 100}, 2, 2, 1},
    HitRow{5, 2, Way::Shot, 0.25, {0, 100}, 2, 0, 0},
    HitRow{6, 1, Way::Ram, 0.5, {0, 200}, 10, 10, 1},
    HitRow{6, 2, Way::Ram, 0.5, {0, 200}, 10, 0, 1}));

TEST(EnemyHits, ARamExplodesThePlaneThenTheAircraftAndPaysOneExtraLifeAtMost) {
    EnemyFixture f;
    f.s.Enemy1X = 280; f.s.Enemy1Y = 390;
    // One point short of the extra life: the ram's single point brings the counter to 100. It then
    // restarts from the score's last digit, 8, so the second explosion finds it far below 100 and
    // pays nothing.
    f.s.LifeBonus = 99;
    f.s.Score1 = 57;
    f.platform.QueueRandom(0.5);
    Check(f.g, kKind[1], 1);
    EXPECT_EQ(f.s.Life1, 5.0);     // −1 for the ram, +1 at the first explosion
    EXPECT_EQ(f.s.LifeBonus, 8);   // the last digit of 58
    std::vector<std::string> explosions;
    for (const auto& l : f.Lines())
        if (l.rfind("blit", 0) == 0) explosions.push_back(l);
    EXPECT_THAT(explosions, ElementsAre("blit Picture9 300 400 109 209 0 0 SRCAND",
                                        "blit Picture10 300 400 110 210 0 0 SRCPAINT",
                                        "blit Picture9 280 390 109 209 0 0 SRCAND",
                                        "blit Picture10 280 390 110 210 0 0 SRCPAINT"));
}

TEST(EnemyHits, TheShotTestSeesTheAircraftAtItsNewPlaceAfterARam) {
    EnemyFixture f;
    f.s.Enemy4X = 300; f.s.Enemy4Y = 400;
    f.s.Shot1X = 0; f.s.Shot1Y = 100;  // waiting at the re-entry place (0, 100)
    // The first number answers the ram's re-entry, 0.25 of 400, which puts the aircraft right on
    // the waiting shot. The second answers the re-entry after that shot. Two hits at 2 points make
    // the score of 4, and just the ram costs a life.
    f.platform.QueueRandom(0.25);
    f.platform.QueueRandom(0.5);
    Check(f.g, kKind[4], 1);
    EXPECT_EQ(f.s.Score1, 4);
    EXPECT_EQ(f.s.Life1, 4.0);
    EXPECT_EQ(f.s.Shot1Y, -100);
    EXPECT_EQ(Aircraft(f, kKind[4]), (Pos{0, 200}));
}

TEST(EnemyHits, Kind6CannotBeShot) {
    EnemyFixture f;
    f.s.Enemy6X = 200; f.s.Enemy6Y = 150;
    // The shot lies exactly on the aircraft, so a miss here cannot be a matter of distance.
    f.s.Shot1X = 200; f.s.Shot1Y = 150;
    Check(f.g, kKind[6], 1);
    EXPECT_EQ(f.s.Score1, 0);
    EXPECT_EQ(f.s.Shot1Y, 150);
    EXPECT_EQ(Aircraft(f, kKind[6]), (Pos{200, 150}));
    EXPECT_TRUE(f.Lines().empty());
}

TEST(EnemyHits, RammingKind6ReplacesTheRammersBonusCounter) {
    EnemyFixture f;
    // Both counters start from the same 100, so the one that the ram must not touch can be told
    // from the one it sets.
    f.s.Bonus1 = 100; f.s.Bonus2 = 100;
    f.s.Enemy6X = 300; f.s.Enemy6Y = 400;
    Check(f.g, kKind[6], 1);
    EXPECT_EQ(f.s.Bonus1, 520);
    EXPECT_EQ(f.s.Bonus2, 100);
    // The first ram sent the aircraft back to its entry edge, so it has to be placed again, this
    // time on player 2's plane.
    f.s.Enemy6X = 500; f.s.Enemy6Y = 300;
    Check(f.g, kKind[6], 2);
    EXPECT_EQ(f.s.Bonus2, 250);
    // Other kinds leave the counters alone.
    f.s.Enemy5X = 500; f.s.Enemy5Y = 300;
    Check(f.g, kKind[5], 2);
    EXPECT_EQ(f.s.Bonus2, 250);
}

struct MissileRow {
    int kind;
    int player;
    double livesLost;
    // Where the check leaves the missile's y; its x is untouched. For kinds 1 to 3 the next step
    // takes 500 to 520, past the limit, and relaunches it. Kinds 4 to 6 are limited by x, so
    // theirs flies on at its new height until x passes 680.
    int parkY;
};

class Missiles : public ::testing::TestWithParam<MissileRow> {};

TEST_P(Missiles, CostLivesAndAreParked) {
    const MissileRow& r = GetParam();
    const Kind& k = kKind[r.kind];
    EnemyFixture f;
    Place(f, k, {-300, -300});
    Pos plane = r.player == 1 ? Pos{300, 400} : Pos{500, 300};
    // 29 away on both axes is still a hit; the test below shows that 30 on one axis is a miss,
    // even with the other axis equal.
    PlaceMissile(f, k, {plane.x - 29, plane.y + 29});
    Check(f.g, k, r.player);
    EXPECT_EQ(f.s.*kPlayers[r.player - 1].life, 5 - r.livesLost);
    EXPECT_EQ(Missile(f, k), (Pos{plane.x - 29, r.parkY}));
    EXPECT_EQ(f.s.BoomX, plane.x);
    EXPECT_EQ(f.s.BoomY, plane.y);
    // A missile strike pays neither player, unlike a ram.
    EXPECT_EQ(f.s.Score1 + f.s.Score2, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Missiles, ::testing::Values(
    MissileRow{1, 1, 1, 500}, MissileRow{2, 2, 1, 500}, MissileRow{3, 1, 1, 500},
    MissileRow{4, 2, 1, 680}, MissileRow{5, 1, 1, 680},
    MissileRow{6, 1, 2, 680}, MissileRow{6, 2, 2, 680}));

TEST(EnemyHits, AMissile30AwayMisses) {
    EnemyFixture f;
    f.s.Enemy1ShotX = 330; f.s.Enemy1ShotY = 400;
    Check(f.g, kKind[1], 1);
    EXPECT_EQ(f.s.Life1, 5.0);
    EXPECT_EQ(f.s.Enemy1ShotY, 400);
}

// --- The dispatcher's order -------------------------------------------------

// Both planes sit within reach of the aircraft and its missile, 40 pixels
// apart from each other; player 1's check runs first and takes both.
struct SharedHitFixture : EnemyFixture {
    SharedHitFixture() {
        // At tick 1 kind 1 is past its threshold of 0 and the others still wait at their start
        // line, so nothing else can reach the planes.
        s.Ticks = 1;
        s.Plane1X = 100; s.Plane1Y = 80;
        s.Plane2X = 100; s.Plane2Y = 120;
    }
};

TEST(MoveEnemies, Player1sRamComesFirstAndPlayer2FindsTheAircraftGone) {
    SharedHitFixture f;
    // At (100, 100) the aircraft is 20 from each plane, so either player could ram it and the
    // order of the checks decides.
    f.s.Enemy1X = 100; f.s.Enemy1Y = 90;  // moves to (100, 100)
    f.platform.QueueRandom(0.5);
    MoveEnemies(f.g);
    EXPECT_EQ(f.s.Score1, 1);
    EXPECT_EQ(f.s.Score2, 0);
    EXPECT_EQ(f.s.Life2, 5.0);
    EXPECT_EQ(Aircraft(f, kKind[1]), (Pos{290, 0}));
}

TEST(MoveEnemies, AMissileThatStruckPlayer1IsGoneForPlayer2) {
    SharedHitFixture f;
    // The aircraft is kept away from both planes, so any life lost comes from the missile.
    f.s.Enemy1X = 400; f.s.Enemy1Y = 200;
    f.s.Enemy1ShotX = 98; f.s.Enemy1ShotY = 80;  // moves to (100, 100)
    MoveEnemies(f.g);
    EXPECT_EQ(f.s.Life1, 4.0);
    EXPECT_EQ(f.s.Life2, 5.0);
    EXPECT_EQ(f.s.Enemy1ShotY, 500);
}

TEST(MoveEnemies, KindsRunInNumberOrderThenThePlayersThenTheFuelDrop) {
    EnemyFixture f;
    // 501 is past the highest threshold, 500, so all six kinds move in this one call, and a
    // fuelcnt of 160 starts the drop in it too.
    f.s.Ticks = 501;
    f.g.form1.fuelcnt = 160;
    f.s.FuelX = 0; f.s.FuelY = 0;
    f.s.Plane1X = 300; f.s.Plane1Y = 300;
    f.s.Plane2X = 320; f.s.Plane2Y = 300;  // the planes collide
    MoveEnemies(f.g);
    std::vector<std::string> sources;
    for (const auto& l : f.Lines()) {
        std::istringstream in(l);
        std::string kind, src;
        in >> kind >> src;
        // Keeping the mask blits alone leaves one entry for each thing drawn.
        if (kind == "blit" && l.find("SRCAND") != std::string::npos) sources.push_back(src);
    }
    // Six pairs of missile and aircraft come first, then Picture9 twice for the two colliding
    // planes, then the fuel drop's Picture15.
    EXPECT_THAT(sources, ElementsAre("Picture7", "Picture19", "Picture7", "Picture19", "Picture7",
                                     "Picture19", "Picture7", "Picture17", "Picture7", "Picture17",
                                     "Picture7", "Picture13", "Picture9", "Picture9", "Picture15"));
    EXPECT_EQ(f.s.Enemy1Y, 10);  // kind 1 before kind 2 …
    EXPECT_EQ(f.s.Enemy6X, 10);
    EXPECT_EQ(f.s.FuelY, 10);
}

}  // namespace
}  // namespace kelda::testing
