// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The length of a Standard MIDI File: from its start to the end of its
// longest track, through its tempo changes. The synthesizer goes on sounding
// after that while its last notes die away (seconds with a long release);
// the music ends, and starts again, at the end of the sequence.
#pragma once

#include <optional>
#include <string_view>

namespace kelda::qt {

// Seconds; nullopt when the bytes are no readable MIDI file.
std::optional<double> MidiLengthSeconds(std::string_view file);
// The tick the sequence has reached after `seconds`, through its tempo
// changes; nullopt when the bytes are no readable MIDI file.
std::optional<long long> MidiTickAtSeconds(std::string_view file, double seconds);

}  // namespace kelda::qt
