// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Any bytes as a MIDI file: the length reader gives a length of zero or
// more seconds, or says it is no MIDI file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/desktop/logic/MidiLength.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto seconds = kelda::qt::MidiLengthSeconds(std::string_view(reinterpret_cast<const char*>(data), size));
    if (seconds && (std::isnan(*seconds) || *seconds < 0)) std::abort();
    return 0;
}
