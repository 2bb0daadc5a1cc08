// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/app/GameHost.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <array>
#include <exception>
#include <optional>

#include "form/Form1.h"
#include "platform/desktop/app/DesktopOptions.h"
#include "platform/desktop/dialogs/ControlsDialog.h"
#include "platform/desktop/window/FirstPaint.h"
#include "platform/desktop/window/PlayfieldWidget.h"
#include "platform/scripted/Deliver.h"

namespace kelda::qt {

namespace {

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
QtPlatform::Options WithLife(QtPlatform::Options options, ProgramLife& life) {
    options.life = &life;
    return options;
}
}  // namespace

GameHost::GameHost(QtPlatform::Options options, LaunchOptions launch)
    : platform_(WithLife(std::move(options), life_)),
      launch_(std::move(launch)),
      session_(MakeSession(platform_, launch_, *this)),
      game_(session_->GamePlatform()),
      exit_(&QCoreApplication::exit) {
    // The program ends through its unload handler alone, with its own status;
    // closing the last window must not end the event loop by itself.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    platform_.Window().SetEvents(this);
    platform_.Timer().SetHandler([this] { return TimerEvent(); });

    options_ = std::make_unique<DesktopOptions>(platform_, Window(), launch_, *session_);
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &Window(),
                     [this](Qt::ApplicationState state) { ApplicationStateChanged(state); });
    QObject::connect(Window().ControlsAction(), &QAction::triggered, &Window(), [this] { OpenControls(); });
    if (session_->UsesChosenKeys()) LoadKeyBindings();
    platform_.CommitSettings();
}

GameHost::~GameHost() {
    pads_.reset();
    platform_.Window().SetEvents(nullptr);
}

void GameHost::StartPads() {
    if (padsStarted_ || Over()) return;
    padsStarted_ = true;
    pads_ = std::make_unique<Gamepads>(static_cast<PadEvents&>(*this));
    if (!pads_->Available()) pads_.reset();
}

bool GameHost::Start() {
    if (std::optional<int> failed = session_->Open()) {
        MarkEnded(*failed);
        return false;
    }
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
    if (options_->Fullscreen())
        Window().SetFullscreen(true);
    else
        Window().show();
    Window().PlayfieldWidget()->setFocus();
    session_->Shown();
    return true;
}

void GameHost::Enter(const Directive* event) {
    if (Over()) return;
    const bool isTick = event && event->kind == DirectiveKind::Tick;
    if (isTick && depth_ > 0) return;  // dropped, as a busy window drops its timer events
    if (isTick) ++ticksRun_;
    {
        Running running(depth_);
        session_->HandlerBegins(game_);
        try {
            if (event) Deliver(game_, *event, platform_.Procedures());
            else Form_Load(game_);
        } catch (const ProgramEnded& end) {
            if (!life_.Ended()) End(end.status);
        } catch (const std::exception& fault) {
            Fail(fault.what());
        } catch (...) {
            Fail("an unknown exception");
        }
        session_->HandlerEnds(game_, event, Over());
    }
    platform_.CommitSettings();
    platform_.Repaint();
    if (depth_ == 0 && !waitingKeys_.empty()) {
        std::vector<Directive> waiting;
        waiting.swap(waitingKeys_);
        for (const Directive& key : waiting) Enter(&key);
    }
}

void GameHost::EnterKey(const Directive& key) {
    if (depth_ > 0) waitingKeys_.push_back(key);
    else Enter(&key);
}

// The game's state can no longer be trusted: the program ends, with status 1.
void GameHost::Fail(const char* what) {
    if (life_.Ended()) return;
    MarkEnded(1);  // no tick while the message is up
    platform_.ReportFault(QStringLiteral("unexpected error: %1").arg(QString::fromLocal8Bit(what)));
    End(1);
}

void GameHost::MarkEnded(int status) {
    life_.End(status);
    platform_.Timer().Shutdown();  // no tick any more
}

void GameHost::End(int status) {
    MarkEnded(status);
    Window().SetClosingAllowed();
    Window().close();
    // Leaves every event loop, a dialog's nested one included.
    exit_(status);
}

void GameHost::SetPauseOnFocusLoss(bool on) { options_->SetPauseOnFocusLoss(on); }

bool GameHost::PausesOnFocusLoss() const { return options_->PauseOnFocusLoss(); }

void GameHost::ApplicationStateChanged(Qt::ApplicationState state) {
    // The game's own boxes and dialogs keep the application active; only
    // another program's window makes it inactive.
    if (state != Qt::ApplicationInactive || !PausesOnFocusLoss() || !session_->PausesOnFocusLoss() ||
        depth_ > 0 || Over() || !platform_.TimerEnabled())
        return;
    session_->Click(MenuItem::mnupause);
}

void GameHost::LoadKeyBindings() {
    std::array<QString, KeyBindings::kCount> texts;
    for (std::size_t slot = 0; slot < texts.size(); ++slot)
        texts[slot] = QString::fromStdString(
            platform_.ReadSetting(kSettingsApp, kDesktopSection, KeyBindings::GameKeys()[slot].setting, ""));
    Window().PlayfieldWidget()->Bindings().Load(texts);
}

void GameHost::KeepKeyBindings() {
    const KeyBindings& bindings = Window().PlayfieldWidget()->Bindings();
    for (int slot = 0; slot < KeyBindings::kCount; ++slot)
        session_->KeepSetting(KeyBindings::GameKeys()[static_cast<std::size_t>(slot)].setting,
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
    session_->TimerEvent();
    return ticksRun_ != before;
}

void GameHost::PlayersTick() {
    if (pads_) pads_->PumpBeforeTick();
    if (!platform_.TimerEnabled()) return;  // a pad's Start paused the game
    Enter(Event(DirectiveKind::Tick));
}

void GameHost::PressKey(HeldKeys::Source source, int keyCode) {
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

void GameHost::PadStart() {
    // As F2 clicks the Pause item; never inside a running handler.
    if (depth_ == 0) session_->Click(MenuItem::mnupause);
}

}  // namespace kelda::qt
