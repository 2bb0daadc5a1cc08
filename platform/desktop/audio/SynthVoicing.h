// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the music's synthesizers are set up to sound. The one that renders a
// piece once, ahead, to be kept, plays as the synthesizer does by default:
// reverb, chorus, 4th-order interpolation. The live one, which fills in
// should the rendering fall behind and plays pieces too long to keep, goes
// back before each piece to no reverb, no chorus and linear interpolation,
// under one percent of one core. Neither has threads of its own.
#pragma once

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

namespace kelda::qt {

enum class Voicing { Live, Full };

// New settings for a synthesizer at `sampleRate`; the caller deletes them.
fluid_settings_t* NewSynthSettings(double sampleRate, Voicing voicing = Voicing::Live);
// What sets the full voicing apart, for the name of what it renders.
const char* FullVoicingName();
// Every channel back to the instruments' defaults, as a fresh piece starts,
// in the voicing above. A system reset alone would also put each channel
// back to the library's default interpolation, the dearer 4th order.
void ResetInstruments(fluid_synth_t* synth);

}  // namespace kelda::qt
