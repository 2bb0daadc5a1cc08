// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/SynthPreload.h"

#include <dlfcn.h>
#include <fluidsynth.h>
#include <malloc.h>

#include <utility>

#include "platform/qt/SynthVoicing.h"

namespace kelda::qt {

namespace {
// The synthesizer's library brings an OpenMP runtime that would start a
// thread for every core the first time it loads a sound font in parallel;
// one thread does that work well enough here. The setting is the calling
// thread's own, so it is made on the thread that loads.
void OneOpenMpThread() {
    using SetThreads = void (*)(int);
    if (auto set = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) set(1);
}
}  // namespace

LoadedSynth::~LoadedSynth() { Free(); }

LoadedSynth::LoadedSynth(LoadedSynth&& other) noexcept
    : settings_(std::exchange(other.settings_, nullptr)),
      synth_(std::exchange(other.synth_, nullptr)),
      sampleRate_(std::exchange(other.sampleRate_, 0)) {}

LoadedSynth& LoadedSynth::operator=(LoadedSynth&& other) noexcept {
    if (this != &other) {
        Free();
        settings_ = std::exchange(other.settings_, nullptr);
        synth_ = std::exchange(other.synth_, nullptr);
        sampleRate_ = std::exchange(other.sampleRate_, 0);
    }
    return *this;
}

void LoadedSynth::Free() {
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
    settings_ = nullptr;
    synth_ = nullptr;
    sampleRate_ = 0;
}

LoadedSynth LoadedSynth::Load(int sampleRate, const std::vector<std::string>& fonts) {
    LoadedSynth made;
    if (sampleRate <= 0 || fonts.empty()) return made;
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    made.settings_ = NewSynthSettings(sampleRate);
    made.synth_ = new_fluid_synth(made.settings_);
    made.sampleRate_ = sampleRate;
    if (!made.synth_) {
        made.Free();
        return made;
    }
    OneOpenMpThread();
    int loaded = 0;
    for (const std::string& font : fonts)
        if (fluid_synth_sfload(made.synth_, font.c_str(), 1) != FLUID_FAILED) ++loaded;
    if (loaded == 0) made.Free();
    return made;
}

SynthPreload::SynthPreload(int sampleRate, std::vector<std::string> fonts)
    : loading_([this, sampleRate, fonts = std::move(fonts)] {
          loaded_ = LoadedSynth::Load(sampleRate, fonts);
          // What the load needed only for a while goes back to the system:
          // it lies in this thread's own heap, which nothing else would reuse.
          malloc_trim(0);
      }) {}

SynthPreload::~SynthPreload() {
    if (loading_.joinable()) loading_.join();
}

LoadedSynth SynthPreload::Take(int sampleRate) {
    if (loading_.joinable()) loading_.join();
    LoadedSynth taken = std::move(loaded_);
    if (taken.SampleRate() != sampleRate) return {};
    return taken;
}

}  // namespace kelda::qt
