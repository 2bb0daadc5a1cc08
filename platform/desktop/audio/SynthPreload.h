// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The music's synthesizer with its sound fonts loaded, and the loading of it
// on a thread of its own while the program starts. Loading the General MIDI
// font takes tens of milliseconds; done beside the window's set-up, the
// first piece no longer holds back the first frame.
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/audio/SynthVoicing.h"

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

namespace kelda::qt {

// A synthesizer in one voicing of SynthVoicing.h, with at least one sound
// font, and its settings; or nothing.
class LoadedSynth {
public:
    // At `sampleRate`, with every font of `fonts` that loads; nothing when none does.
    static LoadedSynth Load(int sampleRate, const std::vector<std::string>& fonts,
                            Voicing voicing = Voicing::Live);
    // The two steps of Load. The settings look at the audio drivers' state
    // (SDL's among them), so they are made on the thread that opens the
    // device; the rest may run on any one thread.
    static LoadedSynth Settings(int sampleRate, Voicing voicing = Voicing::Live);
    void LoadFonts(const std::vector<std::string>& fonts);

    fluid_synth_t* Synth() const { return synth_.get(); }
    // The rate the settings were made for; 0 without them.
    int SampleRate() const;
    explicit operator bool() const { return synth_ != nullptr; }

private:
    void Free();

    // Declared in this order so that the synthesizer goes before its settings.
    std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> settings_{nullptr, nullptr};
    std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> synth_{nullptr, nullptr};
};

// The synthesizer's OpenMP runtime would start a thread for every core the
// first time a sound font loads; one is enough. For the calling thread.
void OneOpenMpThread();

class SynthPreload {
public:
    // Makes the settings here and starts loading at once. `fonts` are file
    // names as the system spells them.
    SynthPreload(int sampleRate, std::vector<std::string> fonts);
    // Waits for the load (a program that ends before its first piece waits
    // that long) and frees what nobody took.
    ~SynthPreload();
    SynthPreload(const SynthPreload&) = delete;
    SynthPreload& operator=(const SynthPreload&) = delete;

    // Waits for the load and hands it over, once: nothing when it failed or
    // was made for another sample rate than the device's.
    LoadedSynth Take(int sampleRate);
    // Waits for the load and frees it: no music will play.
    void Drop() { Take(0); }

private:
    LoadedSynth loaded_;  // the thread alone touches it until it is joined
    std::thread loading_;
};

}  // namespace kelda::qt
