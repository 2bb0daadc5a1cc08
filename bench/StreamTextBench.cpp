// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A late peer's stream as its playback takes it in: the game so far in
// pieces of the network's largest message, each appended to the text and
// read line by line, for games of one and of ten minutes. "Held" leaves it
// all unread until the last piece, as while a handler runs: the time per
// tick stays the same as the stream grows when nothing unread is copied.
#include <benchmark/benchmark.h>

#include <istream>
#include <string>
#include <vector>

#include "platform/desktop/logic/GrowingText.h"
#include "platform/desktop/logic/NetMessages.h"
#include "platform/scripted/ScenarioReader.h"

namespace {

// Whole lines of `ticks` ticks, cut into pieces of at most one message.
std::vector<std::string> Pieces(long ticks) {
    std::vector<std::string> pieces(1);
    const std::string tick = "random 0.28147284468632483\ntick\n";
    for (long i = 0; i < ticks; ++i) {
        if (pieces.back().size() + tick.size() > kelda::qt::kNetMaxLinesBytes) pieces.emplace_back();
        pieces.back() += tick;
    }
    return pieces;
}

void TakeStream(benchmark::State& st, bool held) {
    const long ticks = st.range(0);
    const std::vector<std::string> pieces = Pieces(ticks);
    for (auto _ : st) {
        kelda::qt::GrowingText text;
        std::istream in(&text);
        kelda::ScenarioReader reader(in);
        long read = 0;
        kelda::Directive d;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            text.Append(pieces[i]);
            if (held && i + 1 < pieces.size()) continue;
            while (reader.Next(d)) ++read;
        }
        benchmark::DoNotOptimize(read);
    }
    st.counters["ticks_per_second"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_StreamTextReadAsItComes(benchmark::State& st) { TakeStream(st, false); }
void BM_StreamTextHeld(benchmark::State& st) { TakeStream(st, true); }

}  // namespace

BENCHMARK(BM_StreamTextReadAsItComes)->Arg(3600)->Arg(36000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamTextHeld)->Arg(3600)->Arg(36000)->Unit(benchmark::kMillisecond);
