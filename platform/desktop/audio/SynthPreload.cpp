// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/audio/SynthPreload.h"

#include <dlfcn.h>
#include <fluidsynth.h>
#include <malloc.h>

#include <utility>

#include "platform/desktop/audio/SynthVoicing.h"

namespace kelda::qt {

// The setting is the calling thread's own, so it is made on the thread that loads.
void OneOpenMpThread() {
    using SetThreads = void (*)(int);
    // Looked up by name at run time, so the program need not link to OpenMP; where no such runtime
    // is loaded, nothing happens.
    if (auto set = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) set(1);
}

void LoadedSynth::Free() {
    synth_.reset();
    settings_.reset();
}

int LoadedSynth::SampleRate() const {
    double rate = 0;
    if (settings_) fluid_settings_getnum(settings_.get(), "synth.sample-rate", &rate);
    return static_cast<int>(rate);
}

LoadedSynth LoadedSynth::Settings(int sampleRate, Voicing voicing) {
    LoadedSynth made;
    // An object without settings makes LoadFonts return at once, so Load then yields nothing.
    if (sampleRate <= 0) return made;
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    made.settings_ = {NewSynthSettings(sampleRate, voicing), &delete_fluid_settings};
    return made;
}

void LoadedSynth::LoadFonts(const std::vector<std::string>& fonts) {
    if (!settings_ || synth_) return;
    synth_ = {new_fluid_synth(settings_.get()), &delete_fluid_synth};
    int loaded = 0;
    if (synth_) {
        OneOpenMpThread();
        for (const std::string& font : fonts)
            if (fluid_synth_sfload(synth_.get(), font.c_str(), 1) != FLUID_FAILED) ++loaded;
    }
    // A font that fails is skipped: one loaded out of three keeps the synthesizer. With none
    // loaded, or an empty list, both parts are freed, so the object tests false and SampleRate()
    // gives 0.
    if (loaded == 0) Free();
}

LoadedSynth LoadedSynth::Load(int sampleRate, const std::vector<std::string>& fonts, Voicing voicing) {
    LoadedSynth made = Settings(sampleRate, voicing);
    made.LoadFonts(fonts);
    return made;
}

// The settings are made on the calling thread, before loading_ starts the thread that needs them.
SynthPreload::SynthPreload(int sampleRate, std::vector<std::string> fonts)
    : loaded_(LoadedSynth::Settings(sampleRate)), loading_([this, fonts = std::move(fonts)] {
          loaded_.LoadFonts(fonts);
          // The load's scratch memory is freed but stays mapped in this
          // thread's heap; it goes back to the system.
          malloc_trim(0);
      }) {}

SynthPreload::~SynthPreload() {
    if (loading_.joinable()) loading_.join();
}

LoadedSynth SynthPreload::Take(int sampleRate) {
    if (loading_.joinable()) loading_.join();
    // Safe to move only after the join, since the loading thread writes loaded_. The move leaves
    // it empty, so a later call finds rate 0. On a mismatch, such as 48000 loaded and 44100 asked
    // for, taken is freed on return; Drop relies on this by asking for 0.
    LoadedSynth taken = std::move(loaded_);
    if (taken.SampleRate() != sampleRate) return {};
    return taken;
}

}  // namespace kelda::qt
