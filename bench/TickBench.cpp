// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One ordinary tick on the real Qt surface: the background copy, enemy kind
// 1 with its missile, both planes with their shots in the air and the 19
// status lines, against a plain memcpy of one 634 x 460 RGB32 frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/FrameCopy.h"
#include "form/Form1.h"
#include "core/Game.h"
#include "platform/qt/QtPlatform.h"

namespace {


void BM_TickOnQtSurface(benchmark::State& st) {
    kelda::qt::QtPlatform platform;
    kelda::Game g(platform);
    try {
        kelda::NewGame(g);
        platform.LoadPictureFile(kelda::PictureTarget::Form3Picture1, g.Asset("\\KELDABG3.gif"));
    } catch (const kelda::ProgramEnded&) {
        st.SkipWithError("the background picture could not be loaded");
        return;
    }
    kelda::GameState& s = g.gs;
    s.Ticks = 50;  // kind 1 in play, the first background already loaded
    g.form1.AirFace = kelda::FaceUp;
    s.Shot1Fly = 1; s.Shot1Dir = kelda::FaceUp; s.Shot1X = 300; s.Shot1Y = 350;
    s.Shot2Fly = 1; s.Shot2Dir = kelda::FaceDown; s.Shot2X = 300; s.Shot2Y = 60;
    s.Bonus1 = 100;  // three balls for player 1
    const kelda::GameState start = s;
    const kelda::Form1Members form1 = g.form1;

    double copySeconds = kelda::bench::FrameCopySeconds();
    const double begin = kelda::bench::ThreadCpuSeconds();
    for (auto _ : st) {
        g.gs = start;
        g.form1 = form1;
        kelda::Timer1_Timer(g);
        benchmark::DoNotOptimize(platform.SurfaceImage().constBits());
    }
    double perTick = (kelda::bench::ThreadCpuSeconds() - begin) /
                     static_cast<double>(st.iterations());
    st.counters["memcpy_us"] = copySeconds * 1e6;
    st.counters["x_memcpy"] = perTick / copySeconds;
}
BENCHMARK(BM_TickOnQtSurface)->Unit(benchmark::kMicrosecond);

void BM_FrameMemcpy(benchmark::State& st) {
    std::vector<char> from(kelda::bench::kFrameBytes, 1), to(kelda::bench::kFrameBytes);
    for (auto _ : st) {
        std::memcpy(to.data(), from.data(), kelda::bench::kFrameBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace
