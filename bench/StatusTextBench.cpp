// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of a tick's drawing on the Qt surface, each on its own: the
// nineteen status lines with numbers that change every tick, and one sprite
// (its mask and its image), against a plain memcpy of one 634 x 460 frame.
// Each is timed as a tick meets it, right after the background blit that
// starts every tick has put back what the last one drew.
#include <benchmark/benchmark.h>

#include <QImage>
#include <chrono>
#include <string>

#include "bench/FrameCopy.h"
#include "core/NumberText.h"
#include "platform/desktop/draw/Surface.h"

namespace {

using kelda::NumberText;

template <typename Step>
void Measure(benchmark::State& st, kelda::qt::Surface& surface, Step step) {
    QImage ground(641, 930, QImage::Format_RGB32);
    for (int y = 0; y < ground.height(); ++y)
        for (int x = 0; x < ground.width(); ++x)
            ground.setPixel(x, y, qRgb((x * 7 + y * 3) & 255, (x * 13 + y * 29) & 255, (x * 5 + y * 17) & 255));
    const double copySeconds = kelda::bench::FrameCopySeconds();
    double total = 0;
    int scroll = 0;
    for (auto _ : st) {
        scroll = (scroll + 1) % 451;
        surface.Blit(0, 0, kelda::qt::Surface::kWidth, kelda::qt::Surface::kHeight, ground, 0, scroll,
                     kelda::RasterOp::SRCCOPY);
        const auto begin = std::chrono::steady_clock::now();
        step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        st.SetIterationTime(seconds);
        total += seconds;
    }
    st.counters["x_memcpy"] = total / static_cast<double>(st.iterations()) / copySeconds;
}

void BM_TickStatusLines(benchmark::State& st) {
    kelda::qt::Surface surface;
    int tick = 0;
    Measure(st, surface, [&] {
        ++tick;
        const double fuel = 6.5 - tick * 0.01;
        surface.SetTextCursor(0, 0);
        surface.PrintLine("PLAYER 1:Bonus");
        surface.PrintLine("SCORE - " + NumberText(tick % 1000));
        surface.PrintLine("LIFE - " + NumberText(29.5 + (tick & 1) * 0.5, '.'));
        surface.PrintLine("FUEL - " + NumberText(fuel, '.').substr(0, 5));
        for (int i = 0; i < 11; ++i) surface.PrintLine("");
        surface.PrintLine("PLAYER 2:");
        surface.PrintLine("SCORE - " + NumberText(tick % 700));
        surface.PrintLine("LIFE - " + NumberText(30.0, '.'));
        surface.PrintLine("FUEL - " + NumberText(fuel - 0.3, '.').substr(0, 5));
        benchmark::DoNotOptimize(surface.Image().constBits());
    });
}
BENCHMARK(BM_TickStatusLines)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_TickSprite(benchmark::State& st) {
    kelda::qt::Surface surface;
    QImage mask(55, 55, QImage::Format_RGB32), image(55, 55, QImage::Format_RGB32);
    mask.fill(0xFFFFFFFFu);
    image.fill(0xFF000000u);
    for (int y = 10; y < 45; ++y)
        for (int x = 5 + y % 7; x < 50 - y % 5; ++x) {
            mask.setPixel(x, y, 0xFF000000u);
            image.setPixel(x, y, 0xFF806040u + static_cast<unsigned>(x * y));
        }
    int tick = 0;
    Measure(st, surface, [&] {
        const int x = 100 + (++tick % 300), y = 200 - tick % 150;
        surface.Blit(x, y, 55, 55, mask, 0, 0, kelda::RasterOp::SRCAND);
        surface.Blit(x, y, 55, 55, image, 0, 0, kelda::RasterOp::SRCPAINT);
        benchmark::DoNotOptimize(surface.Image().constBits());
    });
}
BENCHMARK(BM_TickSprite)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
