// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/app/PeerSession.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <array>
#include <sstream>
#include <utility>

#include "core/KeyCodes.h"
#include "platform/desktop/app/CommandLine.h"
#include "platform/desktop/app/QtPlatform.h"
#include "platform/desktop/dialogs/MessageBoxes.h"
#include "platform/desktop/logic/ErrorLine.h"
#include "platform/desktop/net/NetClient.h"
#include "platform/scripted/ScenarioReader.h"

namespace kelda::qt {
namespace {

constexpr int kGreetingMs = 15000;

// The stream holds every set-up line start-up needs: a line that acts
// follows them.
bool HeadComplete(const std::string& text) {
    if (text.find(kNetLiveMark) != std::string::npos) return true;
    std::istringstream in(text);
    ScenarioReader reader(in);
    try {
        for (Directive d; reader.Next(d);)
            if (!d.IsSetup()) return true;
    } catch (const ScenarioError&) {
        return true;  // the playback reports it
    }
    return false;
}

// The key index a joiner sends for the keys it flies at home.
std::optional<std::uint8_t> JoinerKeyIndex(int keyCode) {
    static constexpr std::array<int, 5> kKeys = {vbKeyLeft, vbKeyRight, vbKeyUp, vbKeyDown, vbKeyControl};
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (kKeys[i] == keyCode) return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

}  // namespace

PeerSession::PeerSession(QtPlatform& desktop, Gate& gate, NetRole role, QString host, std::uint16_t port, QString code)
    : ViewerSession(desktop, gate, QStringLiteral("the host's game")),
      role_(role),
      host_(std::move(host)),
      code_(std::move(code)),
      port_(port) {}

PeerSession::~PeerSession() {
    // The box must not answer for a session that is gone.
    delete nameBox_.data();
}

std::optional<int> PeerSession::Open() {
    playback_.SetLive();
    playback_.SetDeliver([this](const Directive& d) { return Play(d); });
    playback_.SetFinish([this](int status) {
        if (status == 2) {
            // A line no host writes: the stream is not the host's game.
            ReportError(kConnectionLost);
            status = kExitCannotStart;
        }
        if (status == 3 && client_) client_->Leave(NetLeaveReason::kCheckFailed);
        if (!gate_.Ended() || status != 0) gate_.End(status);
    });
    NetClient::Events events;
    // Start-up runs the game's load handler, which may yield to the event
    // loop: a tick run from in there would be dropped, so what arrives
    // before the window is up waits for it.
    events.lines = [this](const std::string& lines) {
        // The host writes no line while it waits for the name.
        CloseNameBox();
        if (!shown_) {
            head_ += lines;
            return;
        }
        Take(lines);
        playback_.Advance(gate_.GameObject());
    };
    events.nameWanted = [this](const NetNameWanted& wanted) { AskName(wanted); };
    // The end from the event loop: it may close the program, and with it
    // the client whose call this is.
    events.ended = [this](int status) {
        if (!shown_) {
            // The game so far runs first, then its end.
            endedEarly_ = status;
            if (!started_) lost_ = kConnectionLost;
            return;
        }
        QTimer::singleShot(0, &desktop_.Window(), [this, status] { playback_.StreamEnded(status, gate_.GameObject()); });
    };
    events.lost = [this](const std::string& message) {
        if (!started_) {
            lost_ = message;
            return;
        }
        QTimer::singleShot(0, &desktop_.Window(), [this, message] { Lost(message); });
    };
    client_ = std::make_unique<NetClient>(std::move(events));
    client_->Connect(host_.toStdString(), port_, role_, code_.toStdString(), KELDA_VERSION);

    // Start-up needs the head of the stream; the window waits for it.
    QEventLoop wait;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
        if (!lost_.empty() || HeadComplete(head_)) wait.quit();
    });
    poll.start(5);
    QTimer::singleShot(kGreetingMs, &wait, [&] {
        if (lost_.empty()) lost_ = kConnectionLost;
        wait.quit();
    });
    wait.exec();
    if (!lost_.empty() && !HeadComplete(head_)) {
        ReportError(lost_);
        return kExitCannotStart;
    }
    started_ = true;
    playback_.BeginCatchUp();
    Take(std::exchange(head_, {}));
    playback_.ReadSetUp();
    return std::nullopt;
}

void PeerSession::Shown() {
    QTimer::singleShot(0, &desktop_.Window(), [this] {
        shown_ = true;
        Take(std::exchange(head_, {}));
        playback_.Advance(gate_.GameObject());
        if (endedEarly_) playback_.StreamEnded(*endedEarly_, gate_.GameObject());
    });
}

void PeerSession::Take(std::string_view lines) {
    if (!markSeen_) {
        // The line that ends the game so far, at the start of a line.
        std::size_t mark = 0;
        if (!lines.starts_with(kNetLiveMark)) {
            mark = lines.find("\n" + std::string(kNetLiveMark));
            if (mark != std::string_view::npos) ++mark;
        }
        if (mark != std::string_view::npos) {
            playback_.Add(std::string(lines.substr(0, mark)));
            playback_.MarkLive();
            markSeen_ = true;
            lines.remove_prefix(mark + kNetLiveMark.size());
        }
    }
    if (!lines.empty()) playback_.Add(std::string(lines));
}

bool PeerSession::Play(const Directive& d) {
    const bool goesOn = PlayDirective(d);
    // The gate has presented the tick's frame by now.
    if (timing_.On() && d.kind == DirectiveKind::Tick) timing_.Frame(++ticks_, client_->BytesIn(), client_->BytesOut());
    return goesOn;
}

void PeerSession::Lost(const std::string& message) {
    if (gate_.Ended()) return;
    ReportError(message);
    playback_.Stop();
    gate_.End(kExitCannotStart);
}

void PeerSession::AskName(const NetNameWanted& wanted) {
    if (role_ != NetRole::kJoin) return;
    CloseNameBox();
    // Not run in a loop of its own: the stream goes on being read meanwhile.
    QInputDialog* box = MakeInputBox(&desktop_.Window(), wanted.prompt).release();
    box->setTextValue(QString::fromStdString(wanted.text));
    if (auto* field = box->findChild<QLineEdit*>()) field->setMaxLength(static_cast<int>(kNetMaxNameChars));
    nameBox_ = box;
    QObject::connect(box, &QDialog::finished, box, [this, box](int result) {
        if (nameBox_ == box) {
            nameBox_.clear();
            if (client_)
                client_->Name(result == QDialog::Accepted ? NetName{true, box->textValue().toStdString()}
                                                          : NetName{false, std::string()});
        }
        box->deleteLater();
    });
    box->show();
}

void PeerSession::CloseNameBox() {
    QInputDialog* box = nameBox_.data();
    nameBox_.clear();
    if (box) box->reject();
}

void PeerSession::Key(HeldKeys::Source source, int keyCode, bool down) {
    // A joiner flies with its keyboard and first pad, as player 1 at home.
    if (role_ != NetRole::kJoin || source > HeldKeys::kKeyboard + 2 || !client_) return;
    const auto index = JoinerKeyIndex(keyCode);
    if (!index) return;
    const unsigned bit = 1u << *index;
    // Edges only: the host makes the repeats.
    if (down == ((sent_ & bit) != 0)) return;
    sent_ ^= bit;
    SendKey(*index, down);
}

void PeerSession::SendKey(std::uint8_t key, bool down) {
    timing_.Key(down, key);
    client_->Key(key, down);
}

void PeerSession::KeyPress(int keyAscii) {
    // Esc leaves, as it ends a game at home; the host's game goes on.
    if (keyAscii == vbKeyEscapeChar) CloseRequested();
}

void PeerSession::Click(MenuItem item) {
    if (item == MenuItem::mnuExit) return CloseRequested();
    // Pause is the one item a joiner has: a request the host enters.
    if (role_ != NetRole::kJoin || item != MenuItem::mnupause || !client_) return;
    SendKey(kNetKeyPause, true);
    SendKey(kNetKeyPause, false);
}

void PeerSession::CloseRequested() {
    playback_.Stop();
    if (client_) client_->Leave(NetLeaveReason::kLeft);
    if (!gate_.Ended()) gate_.End(0);
}

}  // namespace kelda::qt
