// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The figures of one network game out of the timing logs its host and its
// joiner wrote (KELDA_NET_TIMING): the time to join, the delays of the
// joiner's keys and of the host's ticks, and the bytes each way. Times
// given on the command line are wall-clock microseconds since 1970 (as
// `date +%s%6N` prints them), taken on the machine that wrote the logs.
//
//   kelda-net-figures HOST_LOG JOINER_LOG LAUNCHED FROM TO
//     LAUNCHED: when the joiner was started; FROM, TO: the play measured
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/desktop/logic/NetTimingFigures.h"

namespace {

using kelda::qt::NetTimingRecord;

NetTimingRecord Read(const char* path) {
    std::ifstream file(path);
    if (!file) throw kelda::qt::NetTimingError(std::string(path) + ": cannot be read");
    try {
        return kelda::qt::ReadNetTiming(file);
    } catch (const kelda::qt::NetTimingError& fault) {
        throw kelda::qt::NetTimingError(std::string(path) + ": " + fault.what());
    }
}

bool Microseconds(const char* text, std::int64_t& us) {
    char* end = nullptr;
    us = std::strtoll(text, &end, 10);
    return end != text && *end == '\0';
}

double Ms(std::int64_t us) { return static_cast<double>(us) / 1000.0; }

void PrintSpread(const char* what, const std::vector<std::int64_t>& delays) {
    const auto median = kelda::qt::Percentile(delays, 50);
    const auto p99 = kelda::qt::Percentile(delays, 99);
    if (!median || !p99) {
        std::printf("%s: none measured\n", what);
        return;
    }
    std::printf("%s: median %.1f ms, p99 %.1f ms, max %.1f ms (%zu)\n", what, Ms(*median), Ms(*p99),
                Ms(*kelda::qt::Percentile(delays, 100)), delays.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::int64_t launched = 0, from = 0, to = 0;
    if (argc != 6 || !Microseconds(argv[3], launched) || !Microseconds(argv[4], from) || !Microseconds(argv[5], to)) {
        std::fputs("usage: kelda-net-figures HOST_LOG JOINER_LOG LAUNCHED FROM TO\n", stderr);
        return 2;
    }
    try {
        const NetTimingRecord host = Read(argv[1]);
        const NetTimingRecord joiner = Read(argv[2]);
        // Both logs are on one machine's clocks: the joiner's pair converts.
        launched = joiner.MonoFromReal(launched);
        from = joiner.MonoFromReal(from);
        to = joiner.MonoFromReal(to);

        if (const auto live = kelda::qt::FirstLiveFrameUs(host, joiner))
            std::printf("time to join: %.0f ms\n", Ms(*live - launched));
        else
            std::printf("time to join: no live frame\n");
        PrintSpread("joiner key-down to host tick", kelda::qt::KeyToTickUs(joiner, host, from, to));
        PrintSpread("host tick to joiner frame", kelda::qt::TickToFrameUs(host, joiner, from, to));
        if (const auto rates = kelda::qt::BytesPerMinute(joiner, from, to))
            std::printf("bytes a minute (TCP payload): host to joiner %.0f, joiner to host %.0f\n",
                        rates->hostToJoiner, rates->joinerToHost);
        else
            std::printf("bytes a minute: no frames measured\n");
    } catch (const kelda::qt::NetTimingError& fault) {
        std::fprintf(stderr, "kelda-net-figures: %s\n", fault.what());
        return 1;
    }
    return 0;
}
