// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One ordinary tick on the real Qt surface: the background blit, enemy kind
// 1 with its missile, both planes with their shots in the air and the 19
// status lines, against a plain memcpy of one 634 x 460 RGB32 frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "bench/FrameCopy.h"
#include "form/Form1.h"
#include "core/Game.h"
#include "platform/desktop/app/QtPlatform.h"
#include "platform/desktop/logic/TickClock.h"

namespace {


// An ordinary tick's state, set again before every tick.
struct OrdinaryTick {
    kelda::qt::QtPlatform platform;
    kelda::Game g{platform};
    kelda::GameState start;
    kelda::Form1Members form1;

    // False when the background picture cannot be loaded.
    bool SetUp() {
        try {
            kelda::NewGame(g);
            platform.LoadPictureFile(kelda::PictureTarget::Form3Picture1, g.Asset("\\KELDABG3.gif"));
        } catch (const kelda::ProgramEnded&) {
            return false;
        }
        kelda::GameState& s = g.gs;
        s.Ticks = 50;  // kind 1 in play, the first background already loaded
        g.form1.AirFace = kelda::FaceUp;
        s.Shot1Fly = 1; s.Shot1Dir = kelda::FaceUp; s.Shot1X = 300; s.Shot1Y = 350;
        s.Shot2Fly = 1; s.Shot2Dir = kelda::FaceDown; s.Shot2X = 300; s.Shot2Y = 60;
        s.Bonus1 = 100;  // three balls for player 1
        start = s;
        form1 = g.form1;
        return true;
    }
    void Tick() {
        g.gs = start;
        g.form1 = form1;
        kelda::Timer1_Timer(g);
        benchmark::DoNotOptimize(platform.SurfaceImage().constBits());
    }
};

void BM_TickOnQtSurface(benchmark::State& st) {
    OrdinaryTick tick;
    if (!tick.SetUp()) {
        st.SkipWithError("the background picture could not be loaded");
        return;
    }
    double copySeconds = kelda::bench::FrameCopySeconds();
    const double begin = kelda::bench::ThreadCpuSeconds();
    for (auto _ : st) tick.Tick();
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

// In play the caches have mostly lost the game by the next tick, 16 ms
// later, and what a tick costs is then mostly the memory it touches. Each
// of these ticks (and frame copies) follows a 64 MB write, more than a
// desktop processor's caches hold, and only the tick is timed.
void EmptyTheCaches() {
    static std::vector<char> sweep(64u << 20);
    static char value = 0;
    std::memset(sweep.data(), ++value, sweep.size());
    benchmark::ClobberMemory();
}

// Ticks timed one by one, each after `before` ran, and their ratio to a
// frame copy.
void TimeTicksAfter(benchmark::State& st, void (*before)()) {
    OrdinaryTick tick;
    if (!tick.SetUp()) {
        st.SkipWithError("the background picture could not be loaded");
        return;
    }
    tick.Tick();  // the first tick copies the new background once
    double ticking = 0;
    for (auto _ : st) {
        before();
        const double begin = kelda::bench::ThreadCpuSeconds();
        tick.Tick();
        const double seconds = kelda::bench::ThreadCpuSeconds() - begin;
        st.SetIterationTime(seconds);
        ticking += seconds;
    }
    st.counters["x_memcpy"] = ticking / static_cast<double>(st.iterations()) / kelda::bench::FrameCopySeconds();
}

void BM_TickAfterTheCachesEmptied(benchmark::State& st) { TimeTicksAfter(st, EmptyTheCaches); }
BENCHMARK(BM_TickAfterTheCachesEmptied)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_FrameMemcpyAfterTheCachesEmptied(benchmark::State& st) {
    std::vector<char> from(kelda::bench::kFrameBytes, 1), to(kelda::bench::kFrameBytes);
    for (auto _ : st) {
        EmptyTheCaches();
        const double begin = kelda::bench::ThreadCpuSeconds();
        std::memcpy(to.data(), from.data(), kelda::bench::kFrameBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        st.SetIterationTime(kelda::bench::ThreadCpuSeconds() - begin);
    }
}
BENCHMARK(BM_FrameMemcpyAfterTheCachesEmptied)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

// What play sees: a tick after the thread slept for one period, as the
// game's thread does between ticks. The sleep touches no memory and still
// costs more than the write above: the core runs other work meanwhile, and
// what the processor kept for the game (its code, address translations and
// branch history as well as its data) is gone by the next tick. This is the
// figure to hold against the main thread's CPU time in play.
void SleepOnePeriod() { std::this_thread::sleep_for(std::chrono::nanoseconds(kelda::qt::TickClock::kFrameNs)); }

void BM_TickAfterASleep(benchmark::State& st) { TimeTicksAfter(st, SleepOnePeriod); }
BENCHMARK(BM_TickAfterASleep)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
