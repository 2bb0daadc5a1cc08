// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/audio/SynthVoicing.h"

#include <fluidsynth.h>

namespace kelda::qt {

namespace {
// The music sits at half the mix's full scale, behind the cues, with room
// left before the mix clips.
constexpr double kGain = 0.5;
// Voices at once: room above the music's busiest moment (41 voices).
constexpr int kPolyphony = 96;
}  // namespace

fluid_settings_t* NewSynthSettings(double sampleRate, Voicing voicing) {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
    fluid_settings_setint(settings, "synth.polyphony", kPolyphony);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    const int effects = voicing == Voicing::Full ? 1 : 0;
    fluid_settings_setint(settings, "synth.reverb.active", effects);
    fluid_settings_setint(settings, "synth.chorus.active", effects);
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    // Only one object calls the synthesizer, under its own lock.
    fluid_settings_setint(settings, "synth.threadsafe-api", 0);
    fluid_settings_setnum(settings, "synth.gain", kGain);
    // The player advances with the samples written, not on a timer thread.
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    return settings;
}

const char* FullVoicingName() { return "polyphony 96, gain 0.5, reverb, chorus, 4th-order"; }

void ResetInstruments(fluid_synth_t* synth) {
    fluid_synth_system_reset(synth);
    fluid_synth_set_interp_method(synth, -1, FLUID_INTERP_LINEAR);
}

}  // namespace kelda::qt
