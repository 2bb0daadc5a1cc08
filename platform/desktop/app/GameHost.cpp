// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/app/GameHost.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QFile>
#include <QTimer>
#include <array>
#include <cstdio>
#include <cstring>
#include <exception>
#include <ostream>

#include "core/KeyCodes.h"
#include "form/Form1.h"
#include "platform/desktop/dialogs/ControlsDialog.h"
#include "platform/desktop/logic/ErrorLine.h"
#include "platform/desktop/window/FirstPaint.h"
#include "platform/desktop/app/Playback.h"
#include "platform/desktop/window/PlayfieldWidget.h"
#include "platform/desktop/app/RecordingFile.h"
#include "platform/scripted/Deliver.h"
#include "platform/scripted/DirectiveFormat.h"
#include "platform/scripted/RecordingPlatform.h"
#include "platform/scripted/StateLine.h"

namespace kelda::qt {

// The file a game is recorded into, and the layer that tells the recorder
// what the desktop answers.
struct GameHost::Recording {
    explicit Recording(QtPlatform& desktop) : out(&file), recorder(out), platform(desktop, recorder) {}
    RecordingFile file;  // opened by StartSession, after the checks
    std::ostream out;
    Recorder recorder;
    RecordingPlatform platform;
    bool told = false;  // that it stopped
};

namespace {

// The desktop's own settings, apart from the game's sections.
constexpr const char* kSettingsApp = "KELDA";
constexpr const char* kDesktopSection = "DESKTOP";
constexpr const char* kMuteKey = "Mute";
constexpr const char* kPauseOnFocusLossKey = "PauseOnFocusLoss";
constexpr int kPadsAtTheLatestMs = 3000;

// Counts a handler as running for as long as it runs, however it leaves.
class Running {
public:
    explicit Running(int& depth) : depth_(depth) { ++depth_; }
    ~Running() { --depth_; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    int& depth_;
};
}  // namespace

GameHost::GameHost(QtPlatform::Options options, LaunchOptions launch)
    : platform_(std::move(options)),
      launch_(std::move(launch)),
      recording_(launch_.record.isEmpty() ? nullptr : std::make_unique<Recording>(platform_)),
      playback_(launch_.play.isEmpty() ? nullptr : std::make_unique<Playback>(platform_, launch_.play)),
      game_(recording_   ? static_cast<kelda::Platform&>(recording_->platform)
            : playback_ ? static_cast<kelda::Platform&>(playback_->GamePlatform())
                        : static_cast<kelda::Platform&>(platform_)),
      exit_(&QCoreApplication::exit) {
    // The program ends through its unload handler alone, with its own status;
    // closing the last window must not end the event loop by itself.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    platform_.Window().SetEvents(this);
    platform_.Timer().SetHandler([this] { return TimerEvent(); });
    platform_.SetProgramEndedHandler([this](int status) { End(status); });
    platform_.SetBoxOpeningHandler([this] { ReleaseHeldKeys(); });

    Window().SetScale(launch_.scale);
    QObject::connect(Window().MuteAction(), &QAction::triggered, &Window(), [this] { ToggleMute(); });
    SetMuted(launch_.mute || platform_.ReadSetting(kSettingsApp, kDesktopSection, kMuteKey, "0") == "1");
    pauseOnFocusLoss_ = platform_.ReadSetting(kSettingsApp, kDesktopSection, kPauseOnFocusLossKey, "1") != "0";
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &Window(),
                     [this](Qt::ApplicationState state) { ApplicationStateChanged(state); });
    QObject::connect(Window().ControlsAction(), &QAction::triggered, &Window(), [this] { OpenControls(); });
    LoadKeyBindings();
    platform_.CommitSettings();
}

GameHost::~GameHost() {
    pads_.reset();
    platform_.Window().SetEvents(nullptr);
}

bool GameHost::StartSession() {
    if (recording_) {
        const std::string path = QFile::encodeName(launch_.record).toStdString();
        const std::string settings = QFile::encodeName(QtPlatform::SettingsPath(kSettingsApp)).toStdString();
        RecordingFile::Opened opened = recording_->file.Open(path, settings);
        if (opened != RecordingFile::Opened::Yes) {
            bool own = opened == RecordingFile::Opened::KeptFile;
            ReportError(QStringLiteral("cannot write the recording %1: %2")
                            .arg(launch_.record, own ? QStringLiteral("it is the game's own settings file")
                                                     : QString::fromLocal8Bit(std::strerror(recording_->file.Error())))
                            .toStdString());
            platform_.MarkEnded(own ? kExitBadCommandLine : kExitCannotStart);
            return false;
        }
        recording_->recorder.Begin(recording_->platform.StoredSettings(), recording_->platform.MissingAssets());
        CheckRecording();
    }
    if (playback_) {
        std::string text;
        int failure = 0;
        bool readable = ReadRecordingFile(QFile::encodeName(launch_.play).toStdString(), text, failure);
        QString error;
        if (!readable)
            error = QString::fromStdString(ErrorLine(QStringLiteral("cannot read the recording %1: %2")
                                                             .arg(launch_.play, QString::fromLocal8Bit(std::strerror(failure)))
                                                             .toStdString()));
        else Playback::Check(launch_.play, text, error);
        if (!error.isEmpty()) {
            std::fputs(qPrintable(error), stderr);
            platform_.MarkEnded(readable ? kExitBadCommandLine : kExitCannotStart);
            return false;
        }
        playback_->Load(std::move(text));
        playback_->SetDeliver([this](const Directive& d) { return Play(d); });
        playback_->SetFinish([this](int status) {
            // A check the recording holds after the game's own end fails it
            // all the same.
            if (!Ended() || status != 0) End(status);
        });
        playback_->ReadSetUp();
    }
    return true;
}

void GameHost::StartPads() {
    if (padsStarted_ || Ended() || platform_.Closing()) return;
    padsStarted_ = true;
    pads_ = std::make_unique<Gamepads>(static_cast<PadEvents&>(*this));
    if (!pads_->Available()) pads_.reset();
}

bool GameHost::Start() {
    if (!StartSession()) return false;
    Enter(nullptr);
    if (Ended()) return false;
    if (platform_.Timer().Stats()) {
        OnFirstPaint(Window().PlayfieldWidget(), [this] { platform_.Timer().NoteFirstFrame(); });
    }
    // SDL's look for pads can take tens of milliseconds, which the first
    // frame need not wait for; a window that is never painted gets them
    // all the same.
    OnFirstPaint(Window().PlayfieldWidget(), [this] { QTimer::singleShot(0, &Window(), [this] { StartPads(); }); });
    QTimer::singleShot(kPadsAtTheLatestMs, &Window(), [this] { StartPads(); });
    if (launch_.fullscreen)
        Window().SetFullscreen(true);
    else
        Window().show();
    Window().PlayfieldWidget()->setFocus();
    // From the event loop, which the end of a short recording has to leave.
    if (playback_) QTimer::singleShot(0, &Window(), [this] { playback_->Advance(game_); });
    return true;
}

void GameHost::Enter(const Directive* event) {
    if (platform_.Ended() || platform_.Closing()) return;
    const bool isTick = event && event->kind == DirectiveKind::Tick;
    if (isTick && depth_ > 0) return;  // dropped, as a busy window drops its timer events
    if (isTick) ++ticksRun_;
    {
        Running running(depth_);
        if (recording_) recording_->recorder.HandlerBegins(game_);
        try {
            if (event) Deliver(game_, *event, platform_.Procedures());
            else Form_Load(game_);
        } catch (const ProgramEnded& end) {
            if (!platform_.Ended()) End(end.status);
        } catch (const std::exception& fault) {
            Fail(fault.what());
        } catch (...) {
            Fail("an unknown exception");
        }
        if (recording_) {
            recording_->recorder.HandlerEnds(game_, event ? FormatDirective(*event) : std::string(), isTick,
                                             platform_.Ended() || platform_.Closing());
            CheckRecording();
        }
    }
    platform_.CommitSettings();
    platform_.Repaint();
    if (depth_ == 0 && !waitingKeys_.empty()) {
        std::vector<Directive> waiting;
        waiting.swap(waitingKeys_);
        for (const Directive& key : waiting) Enter(&key);
    }
}

void GameHost::CheckRecording() {
    if (recording_->told || recording_->file.Error() == 0) return;
    // Once, and the game goes on: the recording ends where it broke off.
    recording_->told = true;
    const char* reason = std::strerror(recording_->file.Error());
    ReportError(QStringLiteral("the recording %1 stopped: %2").arg(launch_.record, QString::fromLocal8Bit(reason)).toStdString());
    Window().PlayfieldWidget()->ShowNote(QStringLiteral("Recording stopped: %1").arg(QString::fromLocal8Bit(reason)));
}

void GameHost::EnterKey(const Directive& key) {
    if (depth_ > 0) waitingKeys_.push_back(key);
    else Enter(&key);
}

// The game's state can no longer be trusted: the program ends, with status 1.
void GameHost::Fail(const char* what) {
    if (platform_.Ended()) return;
    platform_.MarkEnded(1);  // no tick while the message is up
    platform_.ReportFault(QStringLiteral("unexpected error: %1").arg(QString::fromLocal8Bit(what)));
    End(1);
}

void GameHost::End(int status) {
    platform_.MarkEnded(status);
    Window().SetClosingAllowed();
    Window().close();
    // Leaves every event loop, a dialog's nested one included.
    exit_(status);
}

void GameHost::SetMuted(bool muted) { platform_.Sound().SetMuted(muted); }

void GameHost::ToggleMute() {
    bool muted = !platform_.Sound().Muted();
    SetMuted(muted);
    // A playback writes no settings, the desktop's own neither.
    if (playback_) return;
    platform_.WriteSetting(kSettingsApp, kDesktopSection, kMuteKey, muted ? "1" : "0");
    platform_.CommitSettings();
}

void GameHost::SetPauseOnFocusLoss(bool on) {
    pauseOnFocusLoss_ = on;
    if (playback_) return;
    platform_.WriteSetting(kSettingsApp, kDesktopSection, kPauseOnFocusLossKey, on ? "1" : "0");
    platform_.CommitSettings();
}

void GameHost::ApplicationStateChanged(Qt::ApplicationState state) {
    // The game's own boxes and dialogs keep the application active; only
    // another program's window makes it inactive.
    if (state != Qt::ApplicationInactive || !pauseOnFocusLoss_ || playback_ || depth_ > 0 || Ended() ||
        platform_.Closing() || !platform_.TimerEnabled())
        return;
    MenuClicked(MenuItem::mnupause);
}

void GameHost::LoadKeyBindings() {
    std::array<QString, KeyBindings::kCount> texts;
    for (std::size_t slot = 0; slot < texts.size(); ++slot)
        texts[slot] = QString::fromStdString(
            platform_.ReadSetting(kSettingsApp, kDesktopSection, KeyBindings::GameKeys()[slot].setting, ""));
    Window().PlayfieldWidget()->Bindings().Load(texts);
}

void GameHost::KeepKeyBindings() {
    if (playback_) return;  // a playback writes no settings
    const KeyBindings& bindings = Window().PlayfieldWidget()->Bindings();
    for (int slot = 0; slot < KeyBindings::kCount; ++slot)
        platform_.WriteSetting(kSettingsApp, kDesktopSection,
                               KeyBindings::GameKeys()[static_cast<std::size_t>(slot)].setting,
                               bindings.Key(slot).ToText().toStdString());
    platform_.CommitSettings();
}

std::unique_ptr<ControlsDialog> GameHost::MakeControlsDialog() {
    auto dialog = std::make_unique<ControlsDialog>(&Window(), Window().PlayfieldWidget()->Bindings());
    QObject::connect(dialog.get(), &ControlsDialog::Changed, &Window(), [this] { KeepKeyBindings(); });
    return dialog;
}

void GameHost::OpenControls() {
    // The keys held now are let go as the dialog takes the focus.
    MakeControlsDialog()->exec();
}

bool GameHost::TimerEvent() {
    const long before = ticksRun_;
    if (!platform_.TimerEnabled()) return false;
    if (playback_) {
        playback_->TimerEvent(game_);
    } else {
        if (pads_) pads_->PumpBeforeTick();
        if (!platform_.TimerEnabled()) return false;  // a pad's Start paused the game
        const Directive tick = Event(DirectiveKind::Tick);
        Enter(&tick);
    }
    return ticksRun_ != before;
}

bool GameHost::Play(const Directive& d) {
    // A recording's `set` changes the state between handlers, not in one.
    if (d.kind == DirectiveKind::Set) Deliver(game_, d, platform_.Procedures());
    else Enter(&d);
    return !platform_.Ended() && !platform_.Closing();
}

// While a recording plays, the keyboard drives the playback, never the game.
void GameHost::PlaybackKey(int keyCode, bool down) {
    if (keyCode == vbKeySpace) {
        // Held, Space repeats its key-down: one pause per press.
        if (down && !pauseKeyDown_) playback_->TogglePause(game_);
        pauseKeyDown_ = down;
    } else if (keyCode == vbKeyEscape && down && !Ended()) {
        playback_->Stop();
        End(0);
    }
}

void GameHost::PressKey(HeldKeys::Source source, int keyCode) {
    if (playback_) return;  // neither keys nor pads play while a recording does
    held_.Press(source, keyCode);
    EnterKey(Event(DirectiveKind::KeyDown, keyCode));
}

void GameHost::ReleaseKey(HeldKeys::Source source, int keyCode) {
    if (held_.Release(source, keyCode))
        EnterKey(Event(DirectiveKind::KeyUp, keyCode));
}

void GameHost::ReleaseSource(HeldKeys::Source source) { KeysUp(held_.ReleaseSource(source)); }

void GameHost::ReleaseHeldKeys() { KeysUp(held_.ReleaseAll()); }

void GameHost::KeysUp(const std::vector<int>& keyCodes) {
    // As the player would let go: no Shift, Ctrl or Alt with it.
    for (int code : keyCodes)
        EnterKey(Event(DirectiveKind::KeyUp, code));
}

void GameHost::KeyDown(int keyCode, int /*shift*/) {
    if (playback_) return PlaybackKey(keyCode, true);
    PressKey(HeldKeys::kKeyboard, keyCode);
}

void GameHost::KeyUp(int keyCode, int /*shift*/) {
    if (playback_) return PlaybackKey(keyCode, false);
    ReleaseKey(HeldKeys::kKeyboard, keyCode);
}

void GameHost::KeyPress(int keyAscii) {
    if (playback_) return;
    EnterKey(Event(DirectiveKind::KeyPress, keyAscii));
}

void GameHost::PadStart() {
    // As F2 clicks the Pause item; never inside a running handler.
    if (depth_ == 0) MenuClicked(MenuItem::mnupause);
}

void GameHost::MenuClicked(MenuItem item) {
    if (playback_) return;
    const Directive click = ClickOn(item);
    Enter(&click);
}

void GameHost::CloseRequested() {
    if (playback_) {
        playback_->Stop();
        if (!Ended()) End(0);
        return;
    }
    // The window manager closes the window: straight to the unload handler,
    // as Game > Exit does.
    const Directive exit = ClickOn(MenuItem::mnuExit);
    Enter(&exit);
}

void GameHost::Notified(std::uintptr_t wParam) {
    // A playback has the recording's notifications in place of the real ones.
    if (playback_) return;
    const Directive notify = Event(DirectiveKind::Notify, static_cast<int>(wParam));
    Enter(&notify);
}

}  // namespace kelda::qt
