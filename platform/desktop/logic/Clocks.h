// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The two clocks the game's timer reads: where its deadlines lie, and how
// much CPU the process has used.
#pragma once

#include <time.h>

#include <cstdint>

namespace kelda::qt {

// Nanoseconds of CLOCK_MONOTONIC, the clock the deadlines are given on.
std::int64_t MonotonicNs();
// A point of that clock, as the timers take it.
timespec MonotonicAt(std::int64_t ns);
// The CPU time the whole process has used, all threads together.
double ProcessCpuSeconds();
// How long the process has lived, from its start as the kernel records it
// (to its clock tick, never less than its life).
double ProcessLifeSeconds();

}  // namespace kelda::qt
