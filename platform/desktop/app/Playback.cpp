// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/app/Playback.h"

#include <QEventLoop>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

#include "platform/desktop/logic/ErrorLine.h"
#include "platform/desktop/dialogs/MessageBoxes.h"
#include "platform/scripted/StateLine.h"

namespace kelda::qt {

// Runs a recording, or a stream that still grows, line by line through a single slot, next_: Read
// fills it and it is emptied once the line is done with. ReadSetUp applies the leading set-up
// lines and leaves the first other line waiting. Advance runs lines in order; in a loaded
// recording it stops at a tick while Timer1 is on, and TimerEvent delivers that tick, while a live
// stream's ticks run at once. busy_ keeps a yielding handler from starting a second run, and over_
// bars further runs.
Playback::Playback(QtPlatform& desktop, QString name)
    : desktop_(desktop), name_(std::move(name)), reader_(text_), platform_(desktop) {
    platform_.SetShowBox([this](const AnsweredBox& box) { return ShowBox(box); });
    platform_.SetFaultHandler([this](const ScenarioError& fault) {
        ReportError(name_.toStdString() + ": " + fault.what());
    });
}

void Playback::Load(std::string recording) { buffer_.Reset(std::move(recording)); }

// Reading is the whole check: no line is applied or run. It uses a reader of its own, so no
// playback's position moves.
bool Playback::Check(const QString& name, const std::string& recording, QString& error) {
    std::istringstream in(recording);
    ScenarioReader reader(in);
    try {
        for (Directive d; reader.Next(d);) {
        }
    } catch (const ScenarioError& fault) {
        error = QString::fromStdString(ErrorLine(name.toStdString() + ": " + fault.what()));
        return false;
    }
    return true;
}

// True leaves a line in next_, and calling again before it is reset reads nothing further. False
// means either no more lines for now or a fault, which has already gone through Fail.
bool Playback::Read() {
    if (next_) return true;
    Directive d;
    // Checked before the playback began: a fault here means the file changed.
    try {
        if (!reader_.Next(d)) return false;
    } catch (const ScenarioError& fault) {
        Fail(2, QString::fromStdString(fault.what()));
        return false;
    }
    next_ = std::move(d);
    ticksLeft_ = -1;
    return true;
}

void Playback::Fail(int status, const QString& message) {
    ReportError((name_ + QStringLiteral(": ") + message).toStdString());
    over_ = true;
    if (finish_) finish_(status);
}

void Playback::ReadSetUp() {
    while (Read() && next_->IsSetup()) {
        platform_.Apply(*next_);
        next_.reset();
    }
}

bool Playback::ShowBox(const AnsweredBox& answered) {
    // The game so far has boxes long closed: none is shown for its moment.
    if (catchingUp_) return !desktop_.Life().Ended();
    if (!HasDisplay()) return true;
    desktop_.Repaint();
    std::unique_ptr<QDialog> box;
    if (answered.input) {
        auto input = MakeInputBox(&desktop_.Window(), answered.text);
        input->setTextValue(QString::fromStdString(answered.typed));
        box = std::move(input);
    } else {
        box = MakeMessageBox(&desktop_.Window(), answered.text, answered.buttons, answered.icon, answered.title);
    }
    // Shown, not asked: the recording has answered it already.
    box->setEnabled(false);
    // show() returns at once, unlike exec(), so the local loop below keeps the box up for kBoxMs,
    // one second. The program may end during that wait, hence the fresh look at Life() afterwards.
    box->show();
    QEventLoop wait;
    QTimer::singleShot(kBoxMs, &wait, &QEventLoop::quit);
    wait.exec();
    return !desktop_.Life().Ended();
}

bool Playback::Holds(Game& g, const Directive& expect) {
    std::string unheld = FirstUnheld(g, expect.expected);
    if (unheld.empty()) return true;
    Fail(3, QStringLiteral("line %1: the game went another way: %2").arg(expect.line).arg(QString::fromStdString(unheld)));
    return false;
}

void Playback::Advance(Game& g) {
    // Not again from inside a handler that yields to the event loop.
    if (busy_ || over_) return;
    busy_ = true;
    bool ended = false;
    while (!paused_ && !over_ && Read()) {
        Directive& d = *next_;
        if (d.IsSetup()) {
            platform_.Apply(d);
        } else if (d.kind == DirectiveKind::Tick) {
            if (ticksLeft_ < 0) ticksLeft_ = d.count;
            // A tick while Timer1 is off runs nothing, as in the replay.
            if (ticksLeft_ > 0 && g.platform.TimerEnabled()) {
                // The line stays in next_ with its count begun, which is what TimerEvent looks
                // for.
                if (!live_) break;
                Directive tick = d;
                tick.count = 1;
                bool goesOn = true;
                while (goesOn && ticksLeft_ > 0 && !over_) {
                    goesOn = deliver_(tick);
                    --ticksLeft_;
                }
                if (!goesOn) {
                    ended = true;
                    break;
                }
            }
        } else if (d.kind == DirectiveKind::Expect) {
            if (!Holds(g, d)) break;
        } else if (d.kind != DirectiveKind::State && !deliver_(d)) {
            ended = true;
            break;
        }
        next_.reset();
        EndCatchUpIfThere();
    }
    // Once more after the loop: the last Read may have skipped comments and so moved the buffer up
    // to the mark.
    if (!ended) EndCatchUpIfThere();
    if (ended) GameEnded();
    busy_ = false;
    if (!over_ && !next_ && !paused_ && (!live_ || streamEnded_)) {
        // The recording's end: the game goes no further.
        over_ = true;
        if (finish_) finish_(live_ ? endStatus_ : 0);
    }
}

void Playback::BeginCatchUp() {
    catchingUp_ = true;
    desktop_.SetQuiet(true);
}

// Has to be called before the first live line is added, since whatever the buffer holds by now
// runs unseen.
void Playback::MarkLive() { liveAt_ = buffer_.Size(); }

void Playback::EndCatchUpIfThere() {
    // A line read ahead has not run yet; what the reader skipped (comments)
    // needs no running.
    if (!catchingUp_ || !liveAt_ || next_ || buffer_.Read() < *liveAt_) return;
    catchingUp_ = false;
    desktop_.SetQuiet(false);
}

// Both values are set before Advance, because a run already under way makes that call return at
// once and then finds them itself when its lines run out.
void Playback::StreamEnded(int status, Game& g) {
    streamEnded_ = true;
    endStatus_ = status;
    Advance(g);
}

void Playback::TimerEvent(Game& g) {
    if (busy_ || paused_ || over_ || !next_ || next_->kind != DirectiveKind::Tick || ticksLeft_ <= 0) return;
    Directive tick = *next_;
    tick.count = 1;
    busy_ = true;
    bool goesOn = deliver_(tick);
    busy_ = false;
    if (!goesOn) {
        GameEnded();
        return;
    }
    // A tick line with count 3 takes three events, ticksLeft_ going 3, 2, 1, 0, and only then is
    // dropped. If a tick turns Timer1 off, Advance drops the rest of the line.
    if (--ticksLeft_ == 0) next_.reset();
    Advance(g);
}

void Playback::GameEnded() {
    if (over_) return;
    over_ = true;
    next_.reset();
    // Other lines left over are read and discarded; the first check among them fails the playback
    // with status 3.
    while (Read()) {
        if (next_->kind == DirectiveKind::Expect) {
            Fail(3, QStringLiteral("line %1: %2").arg(next_->line).arg(QLatin1String(kAlreadyEnded)));
            return;
        }
        next_.reset();
    }
}

// A pause during a run takes effect before the next line, not within the current one.
void Playback::TogglePause(Game& g) {
    paused_ = !paused_;
    if (!paused_) Advance(g);
}

}  // namespace kelda::qt
