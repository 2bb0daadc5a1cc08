// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of a tick's drawing on the Qt surface, each on its own: the
// nineteen status lines with numbers that change every tick, and one sprite
// (its mask and its image), against a plain memcpy of one 634 x 460 frame.
#include <benchmark/benchmark.h>

#include <QImage>
#include <string>

#include "bench/FrameCopy.h"
#include "core/NumberText.h"
#include "platform/qt/Surface.h"

namespace {

using kelda::NumberText;

template <typename Step>
void Measure(benchmark::State& st, Step step) {
    const double copySeconds = kelda::bench::FrameCopySeconds();
    const double begin = kelda::bench::ThreadCpuSeconds();
    for (auto _ : st) step();
    const double each = (kelda::bench::ThreadCpuSeconds() - begin) / static_cast<double>(st.iterations());
    st.counters["x_memcpy"] = each / copySeconds;
}

void BM_TickStatusLines(benchmark::State& st) {
    kelda::qt::Surface surface;
    int tick = 0;
    Measure(st, [&] {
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
BENCHMARK(BM_TickStatusLines)->Unit(benchmark::kMicrosecond);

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
    Measure(st, [&] {
        const int x = 100 + (++tick % 300), y = 200 - tick % 150;
        surface.Blit(x, y, 55, 55, mask, 0, 0, kelda::RasterOp::SRCAND);
        surface.Blit(x, y, 55, 55, image, 0, 0, kelda::RasterOp::SRCPAINT);
        benchmark::DoNotOptimize(surface.Image().constBits());
    });
}
BENCHMARK(BM_TickSprite)->Unit(benchmark::kMicrosecond);

}  // namespace
