// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the music's synthesizer is set up to sound, and what it goes back to
// before each piece: no reverb, no chorus, linear interpolation, no threads
// of its own. That keeps the music under one percent of one core.
#pragma once

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

namespace kelda::qt {

// New settings for a synthesizer at `sampleRate`; the caller deletes them.
fluid_settings_t* NewSynthSettings(double sampleRate);
// Every channel back to the instruments' defaults, as a fresh piece starts,
// in the voicing above. A system reset alone would also put each channel
// back to the library's default interpolation, the dearer 4th order.
void ResetInstruments(fluid_synth_t* synth);

}  // namespace kelda::qt
