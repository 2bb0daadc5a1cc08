// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A busy frame on the real Qt surface: all six kinds and their missiles in
// the field, the fuel drop falling and two explosions (a shot kills kind 3,
// kind 4's missile strikes plane 2). Each benchmark also reports its time
// as a multiple of one memcpy of a 634 x 460 x 4-byte frame, measured in the
// same run, both in CPU time.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "form/Form1.h"
#include "core/Game.h"
#include "bench/FrameCopy.h"
#include "enemies/Enemies.h"
#include "platform/desktop/app/QtPlatform.h"

namespace {

using kelda::Game;

struct BusyGame {
    kelda::qt::QtPlatform platform;
    Game g{platform};
    kelda::GameState state;
    kelda::Form1Members form1;

    BusyGame() {
        kelda::NewGame(g);
        platform.LoadPictureFile(kelda::PictureTarget::Form3Picture1, g.Asset("\\KELDABG3.gif"));
        kelda::GameState& s = g.gs;
        s.Ticks = 600;
        g.form1.flag = 1;
        g.form1.AirFace = kelda::FaceUp;
        s.Plane1X = 300; s.Plane1Y = 400;
        s.Plane2X = 100; s.Plane2Y = 300;
        s.Enemy1X = 50;  s.Enemy1Y = 100; s.Enemy1ShotX = 60;  s.Enemy1ShotY = 200;
        s.Enemy2X = 450; s.Enemy2Y = 150; s.Enemy2ShotX = 460; s.Enemy2ShotY = 250;
        s.Enemy3X = 250; s.Enemy3Y = 60;  s.Enemy3ShotX = 200; s.Enemy3ShotY = 150;
        s.Enemy4X = 120; s.Enemy4Y = 250; s.Enemy4ShotX = 70;  s.Enemy4ShotY = 303;
        s.Enemy5X = 300; s.Enemy5Y = 220; s.Enemy5ShotX = 400; s.Enemy5ShotY = 120;
        s.Enemy6X = 200; s.Enemy6Y = 330; s.Enemy6ShotX = 500; s.Enemy6ShotY = 360;
        s.Shot1X = 250; s.Shot1Y = 40; s.Shot1Dir = kelda::FaceUp; s.Shot1Fly = 1;
        s.Shot2X = 600; s.Shot2Y = -300; s.Shot2Fly = 0;
        s.FuelX = 500; s.FuelY = 150;
        g.form1.fuelfly = -1;
        g.form1.fuelcnt = 50;
        state = s;
        form1 = g.form1;
    }
    void Restore() {
        g.gs = state;
        g.form1 = form1;
    }
};

// One game per run of a benchmark: it holds the audio device while it lives,
// which the sound benchmarks need for themselves afterwards.
std::unique_ptr<BusyGame> MakeBusy(benchmark::State& st) {
    try {
        return std::make_unique<BusyGame>();
    } catch (const kelda::ProgramEnded&) {
        st.SkipWithError("the background picture could not be loaded");
        return nullptr;
    }
}

template <typename Step>
void RunFrames(benchmark::State& st, Step step) {
    std::unique_ptr<BusyGame> busy = MakeBusy(st);
    if (!busy) return;
    double memcpySeconds = kelda::bench::FrameCopySeconds();
    const double start = kelda::bench::ThreadCpuSeconds();
    for (auto _ : st) {
        busy->Restore();
        step(busy->g);
        benchmark::DoNotOptimize(busy->platform.SurfaceImage().constBits());
    }
    double perFrame = (kelda::bench::ThreadCpuSeconds() - start) /
                      static_cast<double>(st.iterations());
    st.counters["x_memcpy"] = perFrame / memcpySeconds;
}

// The enemy dispatcher alone: six kinds, their checks, the players, the drop.
void BM_EnemiesBusyMoveEnemies(benchmark::State& st) {
    RunFrames(st, [](Game& g) { kelda::MoveEnemies(g); });
}
BENCHMARK(BM_EnemiesBusyMoveEnemies);

// The whole tick of that frame: background, enemies, status lines, planes.
void BM_EnemiesBusyTick(benchmark::State& st) {
    RunFrames(st, [](Game& g) { kelda::Timer1_Timer(g); });
}
BENCHMARK(BM_EnemiesBusyTick);

}  // namespace
