// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sound timings on SDL's dummy audio driver (the default of the benchmarks;
// SDL_AUDIODRIVER picks another), which runs the mixer in real time without
// a sound card:
// - SoundCueLatency: from the sndPlaySoundA call (SdlSound::PlayWave) to the
//   mixer's first output buffer that holds the cue's samples (goal 25 ms);
// - SoundMusicCpu: the process's CPU time per wall-clock time while the
//   mixer is idle and while it plays FINAL.MID (goal: music under 1 %), and
//   the process's thread count while it plays.
// A benchmark that cannot measure (no device, a cue that never sounds)
// reports why and stops; the others still run.
#include <benchmark/benchmark.h>

#include <SDL_mixer.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "platform/desktop/audio/SdlSound.h"
#include "platform/desktop/audio/SdlAudioDevice.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string AppFolder() {
    return (QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QStringLiteral(".")).toStdString();
}

// 20 ms of one constant level, 44.1 kHz 16-bit stereo: shorter than the
// pause between two cues of the latency benchmark, so each has ended (and
// faded) before the next is asked for.
void WriteLevelWave(const QString& path) {
    const uint32_t frames = 44100 / 50;
    auto put = [](QByteArray& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.append(char(value >> (8 * i)));
    };
    QByteArray wav("RIFF");
    put(wav, 36 + frames * 4, 4);
    wav += "WAVEfmt ";
    put(wav, 16, 4), put(wav, 1, 2), put(wav, 2, 2), put(wav, 44100, 4), put(wav, 44100 * 4, 4);
    put(wav, 4, 2), put(wav, 16, 2);
    wav += "data";
    put(wav, frames * 4, 4);
    for (uint32_t i = 0; i < frames * 2; ++i) put(wav, 3000, 2);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(wav);
}

// Notes the time of the first mixed buffer with sound in it once armed.
struct FirstSound {
    std::atomic<bool> armed{false};
    std::atomic<Clock::rep> heardAt{0};

    static void Effect(int, void* stream, int bytes, void* self) {
        auto* s = static_cast<FirstSound*>(self);
        if (!s->armed) return;
        const auto* samples = static_cast<const int16_t*>(stream);
        for (int i = 0; i < bytes / 2; ++i) {
            if (samples[i] != 0) {
                s->heardAt = Clock::now().time_since_epoch().count();
                s->armed = false;
                return;
            }
        }
    }
};

// How long the latency benchmark waits for one cue before it gives up.
constexpr auto kCueDeadline = std::chrono::seconds(1);

void SoundCueLatency(benchmark::State& state) {
    QTemporaryDir dir;
    WriteLevelWave(dir.filePath("CUE.WAV"));
    const std::string cue = dir.filePath("CUE.WAV").toStdString();
    kelda::qt::SdlSound sound([](std::uintptr_t) {});
    if (!sound.DeviceReady()) {
        state.SkipWithError("the audio device could not be opened (or another player still holds it)");
        return;
    }
    sound.PlayWave(cue);  // loads the cue once
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    FirstSound first;
    Mix_RegisterEffect(MIX_CHANNEL_POST, &FirstSound::Effect, nullptr, &first);
    double worst = 0;
    for (auto _ : state) {
        // A silent buffer or two between cues, and a call at any point of the mixer's period.
        std::this_thread::sleep_for(std::chrono::microseconds(30000 + std::rand() % 12000));
        first.armed = true;
        const auto called = Clock::now();
        sound.PlayWave(cue);
        while (first.armed && Clock::now() - called < kCueDeadline)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (first.armed.exchange(false)) {
            state.SkipWithError("a cue was not heard within a second: the mixer does not play it");
            break;
        }
        double seconds = std::chrono::duration<double>(Clock::duration(first.heardAt.load()) -
                                                       called.time_since_epoch())
                             .count();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    Mix_UnregisterEffect(MIX_CHANNEL_POST, &FirstSound::Effect);
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["buffer_ms"] = 1e3 * kelda::qt::SdlAudioDevice::kBufferFrames / frequency;
}
BENCHMARK(SoundCueLatency)->UseManualTime()->Iterations(100)->Repetitions(3)->Unit(benchmark::kMillisecond);

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// The process's CPU share over `seconds` of wall-clock time.
double CpuShareOver(double seconds) {
    const double cpu0 = CpuSeconds();
    const auto wall0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
    return (CpuSeconds() - cpu0) / wall;
}

int ThreadCount() {
    QDir tasks(QStringLiteral("/proc/self/task"));
    return static_cast<int>(tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

void SoundMusicCpu(benchmark::State& state) {
    const std::string music = AppFolder() + "\\FINAL.MID";
    if (!QFileInfo::exists(QString::fromStdString(AppFolder() + "/FINAL.MID"))) {
        state.SkipWithError("FINAL.MID is not beside the benchmark");
        return;
    }
    for (auto _ : state) {
        kelda::qt::SdlSound sound([](std::uintptr_t) {});
        if (!sound.DeviceReady()) {
            state.SkipWithError("the audio device could not be opened (or another player still holds it)");
            return;
        }
        const double idle = CpuShareOver(2);
        if (sound.SendCommand("open " + music + " type sequencer", true) != 0 ||
            sound.SendCommand("play " + music + " from 0 notify", true) != 0) {
            state.SkipWithError("the music does not play");
            return;
        }
        const double playing = CpuShareOver(5);
        state.counters["threads"] = ThreadCount();
        state.SetIterationTime(5);
        state.counters["idle_cpu_percent"] = idle * 100;
        state.counters["music_cpu_percent"] = playing * 100;
    }
}
BENCHMARK(SoundMusicCpu)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

}  // namespace
