// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Plays a recording in the window: its set-up lines answer the game through
// the playback platform, its handler calls run the game as the window's
// events would, each tick on a Timer1 event, so the game runs at its own
// speed. Lines between two ticks run at once after the first of them.
// On a screen each message and name box shows for a moment, as answered.
#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <string>

#include "core/Game.h"
#include "platform/desktop/app/QtPlatform.h"
#include "platform/desktop/logic/GrowingText.h"
#include "platform/scripted/PlaybackPlatform.h"
#include "platform/scripted/ScenarioReader.h"

namespace kelda::qt {

class Playback {
public:
    // Runs a handler call of the recording through the host's gate; false
    // once the program has ended.
    using Deliver = std::function<bool(const Directive&)>;
    // The playback is over: the status the program ends with, unless the
    // game has ended it already.
    using Finish = std::function<void(int status)>;

    // `name` names the recording in messages.
    Playback(QtPlatform& desktop, QString name);
    // The recording to play, checked already.
    void Load(std::string recording);

    // Reads the whole recording; false with a message naming the file and
    // the line when a line cannot be read.
    static bool Check(const QString& name, const std::string& recording, QString& error);

    PlaybackPlatform& GamePlatform() { return platform_; }
    void SetDeliver(Deliver deliver) { deliver_ = std::move(deliver); }
    void SetFinish(Finish finish) { finish_ = std::move(finish); }

    // The set-up lines before the first line that acts: start-up needs them.
    void ReadSetUp();
    // Runs the lines that follow, up to a tick that waits for Timer1.
    void Advance(Game& g);
    // A Timer1 event: the waiting tick runs, then the lines after it.
    void TimerEvent(Game& g);

    // A stream that goes on arriving (network play): its ticks run as they
    // arrive, at the sender's pace, and its end is the sender's to say.
    void SetLive() { live_ = true; }
    // More whole lines of a live stream, to run at the next Advance (a
    // handler running already reads on into them).
    void Add(const std::string& lines) { buffer_.Append(lines); }
    // A stream that joins a game under way begins with the game so far: it
    // runs at once, unseen and unheard (no frame, no cue, no box, the music
    // moving on in silence), up to the place MarkLive marks; there the
    // window shows the frame and the sound is heard again.
    void BeginCatchUp();
    // The lines added so far are the game so far.
    void MarkLive();
    // The sender's game ended with `status`: once every line is run, so
    // does the playback.
    void StreamEnded(int status, Game& g);

    void TogglePause(Game& g);
    bool Paused() const { return paused_; }
    // The viewer ends the playback: whatever the recording still checks
    // is not asked of it.
    void Stop() { over_ = true; }

private:
    bool Read();
    // The game ended the program: a check later in the recording can no
    // longer hold.
    void GameEnded();
    void Fail(int status, const QString& message);
    bool Holds(Game& g, const Directive& expect);
    bool ShowBox(const AnsweredBox& box);
    // Ends the catch-up once every line of the game so far has run.
    void EndCatchUpIfThere();

    static constexpr int kBoxMs = 1000;

    QtPlatform& desktop_;
    QString name_;
    GrowingText buffer_;
    std::istream text_{&buffer_};
    ScenarioReader reader_;
    PlaybackPlatform platform_;
    Deliver deliver_;
    Finish finish_;
    std::optional<Directive> next_;
    long ticksLeft_ = -1;  // of the tick line in next_; -1 before it is begun
    bool paused_ = false;
    bool busy_ = false;
    bool over_ = false;
    bool live_ = false, streamEnded_ = false;
    int endStatus_ = 0;
    bool catchingUp_ = false;
    std::optional<std::size_t> liveAt_;  // where the game so far ends in the stream
};

}  // namespace kelda::qt
