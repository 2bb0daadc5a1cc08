#include "platform/qt/GameHost.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <exception>

#include "form/Form1.h"
#include "platform/qt/Playfield.h"

namespace kelda::qt {

namespace {
// The desktop's own settings, apart from the game's sections.
constexpr const char* kSettingsApp = "KELDA";
constexpr const char* kDesktopSection = "DESKTOP";
constexpr const char* kMuteKey = "Mute";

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
    : platform_(std::move(options)), launch_(launch), game_(platform_), exit_(&QCoreApplication::exit) {
    // The program ends through its unload handler alone, with its own status;
    // closing the last window must not end the event loop by itself.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    platform_.Window().SetEvents(this);
    platform_.Timer().SetHandler([this] { TimerEvent(); });
    platform_.SetProgramEndedHandler([this](int status) { End(status); });
    platform_.SetBoxOpeningHandler([this] { ReleaseHeldKeys(); });

    Window().SetScale(launch_.scale);
    QObject::connect(Window().MuteAction(), &QAction::triggered, &Window(), [this] { ToggleMute(); });
    SetMuted(launch_.mute || platform_.ReadSetting(kSettingsApp, kDesktopSection, kMuteKey, "0") == "1");

    pads_ = std::make_unique<Gamepads>(static_cast<PadEvents&>(*this));
    if (!pads_->Available()) pads_.reset();
}

GameHost::~GameHost() {
    pads_.reset();
    platform_.Window().SetEvents(nullptr);
}

bool GameHost::Start() {
    Enter([](Game& g) { Form_Load(g); });
    if (Ended()) return false;
    platform_.Timer().WatchFirstFrame(Window().PlayfieldWidget());
    if (launch_.fullscreen)
        Window().SetFullscreen(true);
    else
        Window().show();
    Window().PlayfieldWidget()->setFocus();
    return true;
}

void GameHost::Enter(const std::function<void(Game&)>& handler, bool isTick) {
    if (platform_.Ended() || platform_.Closing()) return;
    if (isTick && depth_ > 0) return;  // dropped, as a busy window drops its timer events
    {
        Running running(depth_);
        try {
            handler(game_);
        } catch (const ProgramEnded& end) {
            if (!platform_.Ended()) End(end.status);
        } catch (const std::exception& fault) {
            Fail(fault.what());
        } catch (...) {
            Fail("an unknown exception");
        }
    }
    platform_.CommitSettings();
    platform_.Repaint();
    if (depth_ == 0 && !waitingKeys_.empty()) {
        std::vector<std::function<void(Game&)>> waiting;
        waiting.swap(waitingKeys_);
        for (const auto& key : waiting) Enter(key);
    }
}

void GameHost::EnterKey(std::function<void(Game&)> handler) {
    if (depth_ > 0) waitingKeys_.push_back(std::move(handler));
    else Enter(handler);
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
    platform_.WriteSetting(kSettingsApp, kDesktopSection, kMuteKey, muted ? "1" : "0");
    platform_.CommitSettings();
}

void GameHost::TimerEvent() {
    if (!platform_.TimerEnabled()) return;
    Enter([](Game& g) { Timer1_Timer(g); }, true);
}

void GameHost::PressKey(HeldKeys::Source source, int keyCode, int shift) {
    held_.Press(source, keyCode);
    EnterKey([=](Game& g) { Form_KeyDown(g, keyCode, shift); });
}

void GameHost::ReleaseKey(HeldKeys::Source source, int keyCode, int shift) {
    if (held_.Release(source, keyCode)) EnterKey([=](Game& g) { Form_KeyUp(g, keyCode, shift); });
}

void GameHost::ReleaseSource(HeldKeys::Source source) { KeysUp(held_.ReleaseSource(source)); }

void GameHost::ReleaseHeldKeys() { KeysUp(held_.ReleaseAll()); }

void GameHost::KeysUp(const std::vector<int>& keyCodes) {
    // As the player would let go: no Shift, Ctrl or Alt with it.
    for (int code : keyCodes) EnterKey([code](Game& g) { Form_KeyUp(g, code, 0); });
}

void GameHost::KeyDown(int keyCode, int shift) { PressKey(HeldKeys::kKeyboard, keyCode, shift); }

void GameHost::KeyUp(int keyCode, int shift) { ReleaseKey(HeldKeys::kKeyboard, keyCode, shift); }

void GameHost::KeyPress(int keyAscii) {
    EnterKey([=](Game& g) { Form_KeyPress(g, keyAscii); });
}

void GameHost::PadStart() {
    // As F2 clicks the Pause item; never inside a running handler.
    if (depth_ == 0) MenuClicked(MenuItem::mnupause);
}

void GameHost::MenuClicked(MenuItem item) {
    Enter([=](Game& g) { MenuClick(g, item); });
}

void GameHost::CloseRequested() {
    // The window manager closes the window: straight to the unload handler.
    Enter([this](Game& g) {
        platform_.BeginClose();
        Form_Unload(g);
    });
}

void GameHost::Notified(std::uintptr_t wParam) {
    Enter([this, wParam](Game&) { platform_.DeliverMessage(MM_MCINOTIFY, wParam, 0); });
}

}  // namespace kelda::qt
