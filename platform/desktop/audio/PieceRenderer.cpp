// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/audio/PieceRenderer.h"

#include <fluidsynth.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "platform/desktop/audio/SynthPreload.h"
#include "platform/desktop/audio/SynthVoicing.h"

namespace kelda::qt {

// Makes the sound of queued plays on one worker thread and feeds it into each play's ring. Run
// takes the front play, and Make tries its cache file first, then a rendering into that file, and
// last a rendering straight into the ring. Every route hands its blocks to Push, which lets a
// route start again at frame 0 without repeating sound. The queue and quit_ are shared under
// lock_, and wake_ signals new plays, cancels and shutdown. The thread is the last member, so it
// starts after the members it uses are built.
PieceRenderer::PieceRenderer(int sampleRate, std::vector<std::string> fonts)
    : rate_(sampleRate), fonts_(std::move(fonts)), settings_(NewSynthSettings(sampleRate, Voicing::Full)),
      thread_([this] { Run(); }) {}

PieceRenderer::~PieceRenderer() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        quit_ = true;
        // The play being made is still at the front of the queue, so this cancels it too;
        // otherwise the join could wait for a whole piece to finish.
        for (auto& play : queue_) play->cancelled = true;
    }
    wake_.notify_all();
    thread_.join();
    // Only after the join, since the thread builds its synthesizers from these settings.
    delete_fluid_settings(settings_);
}

std::string PieceRenderer::CacheName(const std::string& midi, long long frames) const {
    std::string key = midi;
    for (const std::string& font : fonts_) {
        struct stat info{};
        // A font that cannot be examined counts as size and time zero, so a name still results,
        // and it changes once the font can be read.
        if (stat(font.c_str(), &info) != 0) info = {};
        key += '\0' + font + '\0' + std::to_string(info.st_size) + '.' + std::to_string(info.st_mtim.tv_sec) + '.' +
               std::to_string(info.st_mtim.tv_nsec);
    }
    key += std::string(1, '\0') + fluid_version_str() + '\0' + std::to_string(rate_) + '\0' + FullVoicingName() +
           '\0' + std::to_string(frames);
    return RenderCacheName(key);
}

void PieceRenderer::Prefill(RenderedPlay& play) const {
    // What is written here is not lost work: Stream starts again at frame 0, and Push skips the
    // frames the ring already has.
    if (auto reader = CacheReader::Open(RenderCacheFolder() + "/" + play.name, rate_, play.frames))
        if (auto block = reader->NextBlock()) play.ring.Write(0, block->data(), int(block->size() / 2));
}

void PieceRenderer::Queue(std::shared_ptr<RenderedPlay> play) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        queue_.push_back(std::move(play));
    }
    wake_.notify_all();
}

void PieceRenderer::Cancel(RenderedPlay& play) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        play.cancelled = true;
    }
    wake_.notify_all();
}

void PieceRenderer::Run() {
    // Behind the game and its audio thread: the ring gives it seconds of slack.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    OneOpenMpThread();
    for (;;) {
        std::shared_ptr<RenderedPlay> play;
        {
            std::unique_lock<std::mutex> hold(lock_);
            wake_.wait(hold, [this] { return quit_ || !queue_.empty(); });
            if (quit_) return;
            // Copied, not popped: the play stays in the queue while it is made, where the
            // destructor can find it. Queue only appends, so the front popped below is still this
            // one.
            play = queue_.front();
        }
        if (!play->cancelled) Make(*play);
        std::lock_guard<std::mutex> hold(lock_);
        queue_.pop_front();
    }
}

bool PieceRenderer::Push(RenderedPlay& play, const std::int16_t* stereo, int frames, long long from, bool wait) {
    // After a damaged cache block, rendering starts again from the top:
    // what the ring already has is not given twice.
    const long long have = play.ring.Written();
    // Past what did not fit: those frames come from the file later.
    if (from + frames <= have || from > have) return !play.cancelled;
    // With 1000 frames in the ring, a block of 1500 from frame 0 loses its first 1000, and the
    // other 500 go in from frame 1000.
    if (from < have) {
        stereo += (have - from) * 2;
        frames -= int(have - from);
        from = have;
    }
    while (frames > 0) {
        const int taken = play.ring.Write(from, stereo, frames);
        from += taken;
        stereo += std::ptrdiff_t(taken) * 2;
        frames -= taken;
        // Without waiting, the frames that did not fit are dropped here, and later blocks,
        // starting past the gap, are turned away above.
        if (frames == 0 || !wait) break;
        std::unique_lock<std::mutex> hold(lock_);
        // Looks for room again every 100 ms; a cancel ends the wait at once.
        if (wake_.wait_for(hold, std::chrono::milliseconds(100), [&] { return play.cancelled.load(); })) return false;
    }
    return !play.cancelled;
}

void PieceRenderer::Make(RenderedPlay& play) {
    const std::string folder = RenderCacheFolder();
    if (Stream(play, folder) || play.cancelled) return;
    // Rendered whole into the file as fast as this thread is let run, so
    // that it is kept even when the play ends early; the ring takes what
    // fits on the way and the rest from the file.
    if (Render(play, folder, true) && Stream(play, folder)) return;
    if (!play.cancelled) Render(play, folder, false);  // into the ring alone, at its pace
}

bool PieceRenderer::Stream(RenderedPlay& play, const std::string& folder) {
    auto reader = CacheReader::Open(folder + "/" + play.name, rate_, play.frames);
    if (!reader) return false;
    long long at = 0;
    while (auto block = reader->NextBlock()) {
        const int frames = int(block->size() / 2);
        if (!Push(play, block->data(), frames, at, true)) return false;
        at += frames;
    }
    // A file whose blocks stop early falls short of the full count, which sends Make on to
    // rendering.
    return at == play.frames;
}

bool PieceRenderer::Render(RenderedPlay& play, const std::string& folder, bool keep) {
    std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> synth{new_fluid_synth(settings_), &delete_fluid_synth};
    if (!synth) return false;
    int loaded = 0;
    // One font that loads is enough to go on.
    for (const std::string& font : fonts_)
        if (fluid_synth_sfload(synth.get(), font.c_str(), 1) != FLUID_FAILED) ++loaded;
    // Declared after the synthesizer, so it is deleted before the synthesizer it plays on.
    std::unique_ptr<fluid_player_t, void (*)(fluid_player_t*)> player{new_fluid_player(synth.get()),
                                                                       &delete_fluid_player};
    if (loaded == 0 || !player || fluid_player_add_mem(player.get(), play.midi.data(), play.midi.size()) != FLUID_OK ||
        fluid_player_play(player.get()) != FLUID_OK)
        return false;
    std::unique_ptr<CacheWriter> writer;
    if (keep && !(writer = CacheWriter::Begin(folder, play.name, rate_, play.frames))) return false;
    std::vector<std::int16_t> block(std::size_t(kCacheBlockFrames) * 2);
    for (long long at = 0; at < play.frames;) {
        const int frames = int(std::min<long long>(kCacheBlockFrames, play.frames - at));
        // Writing the sound also moves the player on through the piece; left samples go to even
        // places, right ones to odd.
        fluid_synth_write_s16(synth.get(), frames, block.data(), 0, 2, block.data(), 1, 2);
        if (writer && !writer->Add(block.data(), frames)) return false;
        // Waits for room only when no file is kept; otherwise a full ring would hold the file's
        // rendering to playing speed.
        if (!Push(play, block.data(), frames, at, !keep)) return false;
        at += frames;
    }
    return !writer || writer->Finish();
}

}  // namespace kelda::qt
