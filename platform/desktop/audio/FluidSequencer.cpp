// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/audio/FluidSequencer.h"

#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Platform.h"
#include "platform/desktop/logic/MidiLength.h"
#include "platform/desktop/logic/NativePath.h"
#include "platform/desktop/audio/SdlAudioDevice.h"
#include "platform/desktop/audio/SoundFonts.h"
#include "platform/desktop/audio/SynthVoicing.h"

namespace kelda::qt {

FluidSequencer::FluidSequencer(SdlAudioDevice& output, Notify notify, SynthPreload* preload)
    : output_(output), notify_(std::move(notify)), preload_(preload) {}

FluidSequencer::~FluidSequencer() {
    // Takes the audio lock: once it returns, Render is not running and never runs again.
    if (hooked_) Mix_HookMusic(nullptr, nullptr);
    if (player_) delete_fluid_player(player_);
}

bool FluidSequencer::StartSynth() {
    if (synthTried_) return bool(loaded_);  // made once, or failed for good
    synthTried_ = true;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency_, &format, &channels_);
    if (format != AUDIO_S16SYS || frequency_ <= 0 || channels_ < 1) {
        DropPreload();
        return false;
    }
    if (preload_) loaded_ = preload_->Take(frequency_);
    preload_ = nullptr;
    if (!loaded_) loaded_ = LoadedSynth::Load(frequency_, SoundFontFiles());
    if (!loaded_) return false;
    renderer_ = std::make_unique<PieceRenderer>(frequency_, SoundFontFiles());
    ahead_.resize(std::size_t{kAheadFrames} * 2);  // made here, so the audio thread never allocates
    Mix_HookMusic(&FluidSequencer::Render, this);
    hooked_ = true;
    return true;
}

void FluidSequencer::Render(void* self, std::uint8_t* stream, int bytes) {
    auto* s = static_cast<FluidSequencer*>(self);
    const int frameBytes = s->channels_ * static_cast<int>(sizeof(std::int16_t));
    s->RenderFrames(reinterpret_cast<std::int16_t*>(stream), bytes / frameBytes);
}

void FluidSequencer::RenderAhead() {
    aheadNext_ = 0;
    aheadEnd_ = kAheadFrames;
    // Stopped and faded out: silence, without waking the synthesizer.
    if (!player_ && fluid_synth_get_active_voice_count(loaded_.Synth()) == 0)
        std::fill(ahead_.begin(), ahead_.end(), std::int16_t{0});
    else
        fluid_synth_write_s16(loaded_.Synth(), kAheadFrames, ahead_.data(), 0, 2, ahead_.data(), 1, 2);
}

void FluidSequencer::DropAhead() { aheadNext_ = aheadEnd_ = 0; }

void FluidSequencer::Emit(std::int16_t* out, int done, int count) {
    const std::int16_t* pair = ahead_.data() + std::ptrdiff_t{aheadNext_} * 2;
    std::int16_t* to = out + std::ptrdiff_t{done} * channels_;
    if (channels_ == 2) {
        std::copy(pair, pair + std::ptrdiff_t{count} * 2, to);
        return;
    }
    // Mono or more than two: the stereo pair goes to the first channels.
    for (std::ptrdiff_t f = 0; f < count; ++f) {
        std::int16_t* frame = to + f * channels_;
        if (channels_ == 1) {
            frame[0] = static_cast<std::int16_t>((pair[2 * f] + pair[2 * f + 1]) / 2);
        } else {
            std::fill(frame, frame + channels_, std::int16_t{0});
            frame[0] = pair[2 * f];
            frame[1] = pair[2 * f + 1];
        }
    }
}

void FluidSequencer::RenderPlayed(int frames) {
    aheadNext_ = 0;
    aheadEnd_ = frames;
    const long long at = framesPlayed_;
    const long long left = std::max(0LL, played_->frames - at);
    const int rendered = int(std::min<long long>(frames, left));
    std::int16_t* to = ahead_.data();
    std::fill(to + std::ptrdiff_t{rendered} * 2, to + std::ptrdiff_t{frames} * 2, std::int16_t{0});
    if (rendered == 0 || played_->ring.Read(at, to, rendered)) {
        if (filling_) fluid_synth_all_sounds_off(loaded_.Synth(), -1);
        filling_ = false;
        return;
    }
    // Behind: the live synthesizer plays from here, in time, until the
    // rendering has caught up.
    if (!filling_) {
        if (std::optional<long long> tick = MidiTickAtSeconds(played_->midi, double(at) / frequency_))
            fluid_player_seek(player_, int(std::min<long long>(*tick, 0x7FFFFFFF)));
        filling_ = true;
    }
    fluid_synth_write_s16(loaded_.Synth(), frames, to, 0, 2, to, 1, 2);
}

void FluidSequencer::RenderFrames(std::int16_t* out, int frames) {
    bool ended = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        for (int done = 0; done < frames;) {
            int count = 0;
            if (played_) {
                count = std::min(frames - done, kAheadFrames);
                RenderPlayed(count);
            } else {
                if (aheadNext_ == aheadEnd_) RenderAhead();
                count = std::min(frames - done, aheadEnd_ - aheadNext_);
            }
            Emit(out, done, count);
            aheadNext_ += count;
            done += count;
            // The end is counted in frames handed out, whatever was rendered ahead.
            if (played_) framesPlayed_ += count;
        }
        if (played_) {
            ended = framesPlayed_ >= endFrame_;
        } else if (player_) {
            framesPlayed_ += frames;
            ended = framesPlayed_ >= endFrame_;
        }
    }
    if (ended && notifyPending_.exchange(false)) notify_(MCI_NOTIFY_SUCCESSFUL);
}

bool FluidSequencer::FileExists(const std::string& device) { return std::filesystem::is_regular_file(NativePath(device)); }

void FluidSequencer::DropPreload() {
    if (preload_) preload_->Drop();
    preload_ = nullptr;
}

long FluidSequencer::Open(const std::string& device) {
    if (!output_.Ready()) {
        DropPreload();  // no music this run: its fonts need not stay in memory
        return MCIERR_HARDWARE;
    }
    std::ifstream source(NativePath(device), std::ios::binary);
    if (!source) return MCIERR_FILE_NOT_FOUND;
    std::string bytes{std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()};
    if (source.bad()) return MCIERR_FILE_NOT_FOUND;
    std::optional<double> seconds = MidiLengthSeconds(bytes);
    if (!seconds) return MCIERR_INVALID_FILE;
    if (!StartSynth()) return MCIERR_HARDWARE;
    // A piece longer than any run of the program (the slowest tempo and the
    // longest gaps give centuries) simply never ends; the count stays in range.
    constexpr double kForever = 0x1p62;
    double frames = *seconds * frequency_;
    Piece piece{bytes, static_cast<long long>(frames < kForever ? frames : kForever), {}};
    if (*seconds <= kLongestRendered)
        piece.cacheName = renderer_->CacheName(bytes, piece.frames + static_cast<long long>(kTailSeconds * frequency_));
    open_[device] = piece;
    // Made ahead, so that the first play starts from its rendering.
    if (!piece.cacheName.empty() && !(primed_ && primedDevice_ == device && primed_->name == piece.cacheName)) {
        CancelPrimed();
        primed_ = NewRenderedPlay(piece);
        primedDevice_ = device;
    }
    return 0;
}

std::shared_ptr<RenderedPlay> FluidSequencer::NewRenderedPlay(const Piece& piece) {
    auto play = std::make_shared<RenderedPlay>(piece.file, piece.frames + static_cast<long long>(kTailSeconds * frequency_),
                                               piece.cacheName);
    renderer_->Prefill(*play);
    renderer_->Queue(play);
    return play;
}

void FluidSequencer::CancelPrimed() {
    if (primed_) renderer_->Cancel(*primed_);
    primed_.reset();
    primedDevice_.clear();
}

void FluidSequencer::DropPlayer() {
    if (played_) renderer_->Cancel(*played_);
    played_.reset();
    filling_ = false;
    if (!player_) return;
    delete_fluid_player(player_);
    player_ = nullptr;
    // Cut off what was sounding, as a halted piece stops.
    fluid_synth_all_sounds_off(loaded_.Synth(), -1);
    DropAhead();
}

void FluidSequencer::Stop(std::uintptr_t why) {
    bool pending = notifyPending_.exchange(false);
    {
        std::lock_guard<std::mutex> hold(lock_);
        DropPlayer();
    }
    if (pending) notify_(why);
}

long FluidSequencer::Play(const std::string& device, bool notify) {
    auto it = open_.find(device);
    if (it == open_.end()) return MCIERR_INVALID_DEVICE_NAME;  // the layer opens it first
    Stop(notify ? MCI_NOTIFY_SUPERSEDED : MCI_NOTIFY_ABORTED);
    std::lock_guard<std::mutex> hold(lock_);
    // Every play starts from the instruments' defaults, as a fresh piece does.
    ResetInstruments(loaded_.Synth());
    DropAhead();
    fluid_player_t* player = new_fluid_player(loaded_.Synth());
    if (!player || fluid_player_add_mem(player, it->second.file.data(),
                                        static_cast<std::size_t>(it->second.file.size())) != FLUID_OK ||
        fluid_player_play(player) != FLUID_OK) {
        if (player) delete_fluid_player(player);
        return MCIERR_INVALID_FILE;
    }
    player_ = player;
    if (!it->second.cacheName.empty()) {
        if (primed_ && primedDevice_ == device && primed_->name == it->second.cacheName) {
            played_ = std::move(primed_);
            primedDevice_.clear();
        } else {
            played_ = NewRenderedPlay(it->second);
        }
    }
    framesPlayed_ = 0;
    endFrame_ = it->second.frames;
    notifyPending_ = notify;
    // The next play, should the piece start again, is made behind this one.
    if (played_) {
        CancelPrimed();
        primed_ = NewRenderedPlay(it->second);
        primedDevice_ = device;
    }
    return 0;
}

// The layer stops the piece first when it is the one playing.
void FluidSequencer::Close(const std::string& device) {
    if (primedDevice_ == device) CancelPrimed();
    open_.erase(device);
}

}  // namespace kelda::qt
