// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/app/HostSession.h"

#include <QFile>
#include <chrono>
#include <cstdio>

#include "platform/desktop/app/CommandLine.h"
#include "platform/desktop/app/QtPlatform.h"
#include "platform/desktop/input/KeyRepeat.h"
#include "platform/desktop/logic/ErrorLine.h"
#include "platform/desktop/logic/JoinCode.h"
#include "platform/desktop/net/JoinAddresses.h"
#include "platform/desktop/window/PlayfieldWidget.h"
#include "platform/scripted/DirectiveFormat.h"

namespace kelda::qt {
namespace {

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool PlayerTwoKey(int keyCode) {
    for (std::uint8_t i = 0; i < 5; ++i)
        if (JoinerKeys::Code(i) == keyCode) return true;
    return false;
}

NetServer::Events NoEvents() { return {}; }

const QString kWaitingForName = QStringLiteral("Waiting for player 2's name...");

}  // namespace

HostSession::HostSession(QtPlatform& desktop, Gate& gate, std::uint16_t port, std::chrono::milliseconds answerTime)
    : LiveSession(desktop, gate),
      port_(port),
      code_(NewJoinCode()),
      server_(KELDA_VERSION, code_, NoEvents()),
      buffer_(server_),
      out_(&buffer_),
      recorder_(out_),
      names_(desktop, server_,
             {[&desktop](QEventLoop& loop) { desktop.RunOutsideBox(loop); },
              [this](bool waiting) { WaitingForName(waiting); }},
             answerTime),
      platform_(desktop.Services().With(names_), recorder_),
      joinerKeys_(KeyboardRepeat().delayMs, KeyboardRepeat().intervalMs) {}

HostSession::~HostSession() {
    // A program that ends outside a handler still tells its peers.
    if (!endSent_) server_.End(desktop_.Life().ExitStatus());
}

std::optional<int> HostSession::Open() {
    NetServer::Events events;
    events.joined = [this] {
        timing_.Joined();
        howToJoin_.clear();
        ShowBanner();
        Note(QStringLiteral("Player 2 joined."));
    };
    events.key = [this](std::uint8_t key, bool down) { JoinerKey(key, down); };
    events.name = [this](const NetName& name) { names_.Answered(name); };
    events.left = [this](const std::string& why) {
        JoinerGone(why.empty() ? QStringLiteral("Player 2 left.")
                               : QStringLiteral("Player 2 was dropped: %1").arg(QString::fromStdString(why)));
    };
    events.note = [this](const std::string& note) { Note(QString::fromStdString(note)); };
    events.checkFailed = [this](NetRole role) { PeerWentAnotherWay(role); };
    server_.SetEvents(std::move(events));
    std::string error;
    if (!server_.Listen(port_, error)) {
        ReportError("cannot host on port " + std::to_string(port_) + ": " + error);
        return kExitCannotStart;
    }
    std::printf("kelda: hosting on %u, join code %s\n", static_cast<unsigned>(server_.Port()), code_.c_str());
    std::fflush(stdout);
    recorder_.Begin(platform_.StoredSettings(), platform_.MissingAssets());
    out_.flush();
    QObject::connect(&repeats_, &QTimer::timeout, [this] {
        for (int code : joinerKeys_.Repeats(NowMs())) gate_.PressKey(kJoiner, code);
    });
    repeats_.start(10);
    // The note stays up as long as the wait for the joiner's name lasts.
    waitNote_.callOnTimeout([this] { Note(kWaitingForName); });
    return std::nullopt;
}

void HostSession::Shown() {
    ShowHowToJoin();
}

void HostSession::ShowHowToJoin() {
    if (server_.Joined()) return;
    QStringList lines{QStringLiteral("Player 2 joins with")};
    const QString code = QString::fromStdString(code_);
    // Looked up each time: the network may have changed while a joiner played.
    for (const QString& address : JoinAddressesOfThisMachine())
        lines.append(QStringLiteral("kelda --join %1:%2 %3").arg(address).arg(server_.Port()).arg(code));
    howToJoin_ = lines;
    ShowBanner();
}

void HostSession::HandlerBegins(Game& g) {
    if (timing_.On() && handlersRunning_++ == 0) handlerBeganUs_ = NetTimingLog::NowUs();
    recorder_.HandlerBegins(g);
}

void HostSession::HandlerEnds(Game& g, const Directive* event, bool ended) {
    const bool isTick = event && event->kind == DirectiveKind::Tick;
    // A tick never runs inside another handler: it is the outermost one.
    if (timing_.On() && --handlersRunning_ == 0 && isTick) timing_.Tick(++ticks_, handlerBeganUs_);
    recorder_.HandlerEnds(g, event ? FormatDirective(*event) : std::string(), isTick, ended);
    out_.flush();
    ShowBanner();  // a new game, a pause or the game's end may have come
    if (ended && !endSent_) {
        endSent_ = true;
        server_.End(desktop_.Life().ExitStatus());
    }
}

void HostSession::Key(HeldKeys::Source source, int keyCode, bool down) {
    // Player 2 is the joiner's while one is joined.
    if (server_.Joined() && PlayerTwoKey(keyCode)) return;
    LiveSession::Key(source, keyCode, down);
}

void HostSession::Click(MenuItem item) {
    // The game waits for the joiner's answer as for a box: no menu meanwhile.
    if (names_.Waiting()) return;
    LiveSession::Click(item);
}

void HostSession::JoinerKey(std::uint8_t key, bool down) {
    timing_.Key(down, key);
    if (key == kNetKeyPause) {
        // Between handlers, as a click on Pause.
        if (down) QTimer::singleShot(0, &desktop_.Window(), [this] {
                if (!gate_.Over() && !names_.Waiting()) gate_.Enter(ClickOn(MenuItem::mnupause));
            });
        return;
    }
    if (down) {
        if (auto code = joinerKeys_.Press(key, NowMs())) gate_.PressKey(kJoiner, *code);
    } else if (auto code = joinerKeys_.Release(key)) {
        gate_.ReleaseKey(kJoiner, *code);
    }
}

void HostSession::JoinerGone(const QString& note) {
    for (int code : joinerKeys_.ReleaseAll()) gate_.ReleaseKey(kJoiner, code);
    names_.JoinerLeft();
    ShowHowToJoin();
    Note(note);
}

void HostSession::PeerWentAnotherWay(NetRole role) {
    // Said on standard error too, for a script that watches the host.
    const QString text = role == NetRole::kJoin ? QStringLiteral("Player 2's game went another way and was ended.")
                                                : QStringLiteral("A watcher's game went another way and was ended.");
    ReportError(text.toStdString());
    // A joiner whose game went another way has left like any other.
    if (role == NetRole::kJoin) JoinerGone(text);
    else Note(text);
}

void HostSession::Note(const QString& text) {
    if (auto* playfield = desktop_.Window().PlayfieldWidget()) playfield->ShowNote(text);
}

void HostSession::WaitingForName(bool waiting) {
    auto* playfield = desktop_.Window().PlayfieldWidget();
    if (!playfield) return;
    if (waiting) {
        Note(kWaitingForName);
        waitNote_.start(std::chrono::seconds(4));
    } else {
        waitNote_.stop();
        // A note of what happened meanwhile (the joiner left) stays.
        if (playfield->Note() == kWaitingForName) Note(QString());
    }
}

void HostSession::ShowBanner() {
    // Over the title picture or a paused game; never over a game in play,
    // which the host may play alone while no one has joined.
    const QStringList lines = desktop_.TimerEnabled() ? QStringList() : howToJoin_;
    if (auto* playfield = desktop_.Window().PlayfieldWidget()) playfield->SetBanner(lines);
}

HostSession::ToServer::int_type HostSession::ToServer::overflow(int_type c) {
    if (!traits_type::eq_int_type(c, traits_type::eof())) pending_ += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
}

std::streamsize HostSession::ToServer::xsputn(const char* s, std::streamsize n) {
    pending_.append(s, static_cast<std::size_t>(n));
    return n;
}

int HostSession::ToServer::sync() {
    if (!pending_.empty()) server_.Write(pending_);
    pending_.clear();
    return 0;
}

}  // namespace kelda::qt
