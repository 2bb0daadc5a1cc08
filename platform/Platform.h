// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The services the game is written against. The game code never sees Qt,
// SDL or a file system directly: it talks to one Platform, whose roles the
// real desktop (platform/desktop) or the scripted one (platform/scripted) plays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelda {

// Hidden picture holders: the twenty sprite holders on the main window and
// the background holder Picture1 of the hidden window Form3.
enum class Holder : int {
    Picture1 = 1, Picture2, Picture3, Picture4, Picture5, Picture6, Picture7,
    Picture8, Picture9, Picture10, Picture11, Picture12, Picture13, Picture14,
    Picture15, Picture16, Picture17, Picture18, Picture19, Picture20,
    Form3Picture1,
};
std::string HolderName(Holder h);  // "Picture7", "Form3.Picture1"

enum class RasterOp { SRCCOPY, SRCAND, SRCPAINT };
const char* RasterOpName(RasterOp op);

// Where LoadPictureFile puts a picture: the main window's own background
// picture, or the background holder.
enum class PictureTarget { Form1, Form3Picture1 };

enum class MenuItem { mnuNewGame, mnupause, mnuGS, mnuHS, mnuClear, mnuExit, mnuKB, mnuAbt };
const char* MenuItemName(MenuItem m);

// Windows' buttons value: the buttons in the low four bits, which of them is
// the default above them (the first unless said otherwise).
enum class MessageButtons : unsigned { OK = 0x0, YesNo = 0x4 };
constexpr unsigned MB_TYPEMASK = 0x000F;
constexpr unsigned MB_DEFBUTTON2 = 0x0100;
constexpr MessageButtons operator|(MessageButtons buttons, unsigned flags) {
    return static_cast<MessageButtons>(static_cast<unsigned>(buttons) | flags);
}
// The buttons alone, without the default-button bits.
constexpr MessageButtons ButtonSet(MessageButtons buttons) {
    return static_cast<MessageButtons>(static_cast<unsigned>(buttons) & MB_TYPEMASK);
}
constexpr bool SecondButtonIsDefault(MessageButtons buttons) {
    return (static_cast<unsigned>(buttons) & MB_DEFBUTTON2) != 0;
}
enum class MessageIcon { None, Information };
constexpr int vbOK = 1;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

constexpr unsigned SND_ASYNC = 0x0001;

// Music notification posted by the sequencer to the main window.
constexpr unsigned MM_MCINOTIFY = 0x3B9;
constexpr std::uintptr_t MCI_NOTIFY_SUCCESSFUL = 1;
constexpr std::uintptr_t MCI_NOTIFY_SUPERSEDED = 2;
constexpr std::uintptr_t MCI_NOTIFY_ABORTED = 4;
constexpr std::uintptr_t MCI_NOTIFY_FAILURE = 8;

// A window procedure of the main window: the platform's own one handles every
// message by default; the music module puts its hook in front of it.
class WindowProcedure {
public:
    virtual ~WindowProcedure() = default;
    virtual long HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
};

// Registry access for the system information lookup.
enum class RegistryRoot { HKEY_LOCAL_MACHINE };
using RegistryKey = int;  // an open key handle; 0 is no key
constexpr long ERROR_SUCCESS = 0;
constexpr long ERROR_FILE_NOT_FOUND = 2;
constexpr long ERROR_MORE_DATA = 234;
constexpr unsigned REG_SZ = 1;

// Thrown by the platform when the program ends (the main window's unload
// handler has run, or a picture could not be loaded). It unwinds out of
// whatever handler is running; the driver catches it and exits with `status`.
struct ProgramEnded {
    int status = 0;
};

// Called back by the About dialog while it is open.
class AboutDialogEvents {
public:
    virtual ~AboutDialogEvents() = default;
    virtual void cmdSysInfo_Click() = 0;
};

// The services, in the roles the platform plays for the game. A layer that
// changes what the game is told (recording, playback, a test's double)
// stands in for the roles it changes and leaves the others alone.

// The main window, its menu, its event loop and the program's life.
class WindowService {
public:
    virtual ~WindowService() = default;
    virtual int ScaleWidth() = 0;   // playfield (client area under the menu bar)
    virtual int ScaleHeight() = 0;
    virtual int WindowWidth() = 0;  // outer size
    virtual int WindowHeight() = 0;
    virtual void SetWindowHeight(int height) = 0;
    virtual void MoveWindow(int left, int top) = 0;
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    virtual void SetMenuCaption(MenuItem item, const std::string& caption) = 0;
    virtual std::string MenuCaption(MenuItem item) = 0;
    // Starts closing the main window; the caller runs the unload handler next.
    virtual void BeginClose() = 0;
    // Ends the program: throws ProgramEnded{0}.
    [[noreturn]] virtual void EndProgram() = 0;
    virtual void YieldEvents() = 0;
};

// The main window's drawing surface and the picture holders.
class ScreenService {
public:
    virtual ~ScreenService() = default;
    // Picture holders: inner width and height.
    virtual int HolderWidth(Holder h) = 0;
    virtual int HolderHeight(Holder h) = 0;
    // Loads a picture file; a picture that cannot be loaded ends the program
    // (throws ProgramEnded{1}) after telling which file.
    virtual void LoadPictureFile(PictureTarget target, const std::string& path) = 0;
    // Draws from a holder onto the main window's surface, clipped to both.
    virtual void BitBlt(int x, int y, int width, int height, Holder src, int srcX, int srcY,
                        RasterOp op) = 0;
    virtual void SetTextCursor(int x, int y) = 0;  // CurrentX, CurrentY
    virtual void PrintLine(const std::string& text) = 0;
    // Decimal separator of the user's number settings, for numbers shown.
    virtual char DecimalSeparator() = 0;
};

// Timer1.
class TimerService {
public:
    virtual ~TimerService() = default;
    virtual void SetTimerEnabled(bool on) = 0;
    virtual bool TimerEnabled() = 0;
    virtual void SetTimerInterval(int milliseconds) = 0;
    virtual int TimerInterval() = 0;
};

// The modal boxes and dialogs.
class DialogService {
public:
    virtual ~DialogService() = default;
    // title empty: the program's title "KELDA". Returns vbOK, vbYes or vbNo.
    virtual int ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon,
                            const std::string& title) = 0;
    // Cancel returns the empty text.
    virtual std::string AskText(const std::string& prompt) = 0;
    // The game speed dialog frmGZ: shown modally with the scroll bar at
    // `value`; returns the scroll bar's value when OK is pressed.
    virtual int ShowGameSpeedDialog(int value) = 0;
    // The About dialog frmAbout, modal until OK.
    virtual void ShowAboutDialog(AboutDialogEvents& events) = 0;
};

// Wave cues, the music's media control and the window hook it listens with.
class MediaService {
public:
    virtual ~MediaService() = default;
    virtual void sndPlaySoundA(const std::string& path, unsigned flags) = 0;
    // Media control: returns 0 or an error number. withCallback: the main
    // window gets MM_MCINOTIFY when a "notify" play stops.
    virtual long mciSendStringA(const std::string& command, bool withCallback) = 0;
    // Writes the short form of longPath into buffer (at most bufferSize
    // characters with its terminator) and returns its length; 0 when the
    // file does not exist. Returns the needed size when it does not fit.
    virtual int GetShortPathNameA(const std::string& longPath, std::string& buffer,
                                  int bufferSize) = 0;
    // Replaces the main window's procedure and returns the one in place
    // before (the platform's own procedure when no hook is installed).
    virtual WindowProcedure* SetWindowProc(WindowProcedure* procedure) = 0;
    virtual long CallWindowProcA(WindowProcedure* procedure, unsigned message,
                                 std::uintptr_t wParam, std::intptr_t lParam) = 0;
};

// The per-user settings store. Writes may only be staged; CommitSettings
// puts every write since the last commit in place.
class StoreService {
public:
    virtual ~StoreService() = default;
    virtual std::string ReadSetting(const std::string& app, const std::string& section,
                                    const std::string& key, const std::string& defaultText) = 0;
    // false when the store refused the write.
    virtual bool WriteSetting(const std::string& app, const std::string& section,
                              const std::string& key, const std::string& text) = 0;
    // false when a write since the last commit was refused or could not be
    // put in place.
    virtual bool CommitSettings() = 0;
};

// The program's folder, chance and the time, files and other programs.
class SystemService {
public:
    virtual ~SystemService() = default;
    // The folder of the asset files, without a trailing separator; asset
    // names are appended with their leading backslash.
    virtual std::string AppFolder() = 0;
    virtual double NextRandom() = 0;  // uniform in [0, 1)
    virtual void Randomize(double secondsSinceMidnight) = 0;
    virtual double SecondsSinceMidnight() = 0;
    virtual bool FileExists(const std::string& path) = 0;
    // Starts another program in a normal window with the focus; false when
    // it could not be started.
    virtual bool StartProgram(const std::string& path) = 0;
};

// Registry reads for the system information lookup.
class RegistryService {
public:
    virtual ~RegistryService() = default;
    virtual long RegOpenKeyExA(RegistryRoot root, const std::string& keyPath, RegistryKey& key) = 0;
    // Reads a value into buffer (buffer.size() bytes); sets type and size
    // (bytes, terminating zero included).
    virtual long RegQueryValueExA(RegistryKey key, const std::string& valueName, unsigned& type,
                                  std::vector<char>& buffer, unsigned& size) = 0;
    virtual long RegCloseKey(RegistryKey key) = 0;
};

// The one object the game calls: each service goes to the role that plays
// it. A copy is cheap; With gives the same platform with one role replaced.
class Platform {
public:
    Platform(WindowService& window, ScreenService& screen, TimerService& timer, DialogService& dialogs,
             MediaService& media, StoreService& store, SystemService& system, RegistryService& registry)
        : window_(&window), screen_(&screen), timer_(&timer), dialogs_(&dialogs), media_(&media),
          store_(&store), system_(&system), registry_(&registry) {}

    Platform With(WindowService& r) const { return Replaced(&Platform::window_, r); }
    Platform With(ScreenService& r) const { return Replaced(&Platform::screen_, r); }
    Platform With(TimerService& r) const { return Replaced(&Platform::timer_, r); }
    Platform With(DialogService& r) const { return Replaced(&Platform::dialogs_, r); }
    Platform With(MediaService& r) const { return Replaced(&Platform::media_, r); }
    Platform With(StoreService& r) const { return Replaced(&Platform::store_, r); }
    Platform With(SystemService& r) const { return Replaced(&Platform::system_, r); }
    Platform With(RegistryService& r) const { return Replaced(&Platform::registry_, r); }

    WindowService& Window() const { return *window_; }
    ScreenService& Screen() const { return *screen_; }
    TimerService& Timer() const { return *timer_; }
    DialogService& Dialogs() const { return *dialogs_; }
    MediaService& Media() const { return *media_; }
    StoreService& Store() const { return *store_; }
    SystemService& System() const { return *system_; }
    RegistryService& Registry() const { return *registry_; }

    int ScaleWidth() { return window_->ScaleWidth(); }
    int ScaleHeight() { return window_->ScaleHeight(); }
    int WindowWidth() { return window_->WindowWidth(); }
    int WindowHeight() { return window_->WindowHeight(); }
    void SetWindowHeight(int height) { window_->SetWindowHeight(height); }
    void MoveWindow(int left, int top) { window_->MoveWindow(left, top); }
    int ScreenWidth() { return window_->ScreenWidth(); }
    int ScreenHeight() { return window_->ScreenHeight(); }
    void SetMenuCaption(MenuItem item, const std::string& caption) { window_->SetMenuCaption(item, caption); }
    std::string MenuCaption(MenuItem item) { return window_->MenuCaption(item); }
    void BeginClose() { window_->BeginClose(); }
    [[noreturn]] void EndProgram() {
        window_->EndProgram();
        throw ProgramEnded{0};  // not reached: the role throws
    }
    void YieldEvents() { window_->YieldEvents(); }

    int HolderWidth(Holder h) { return screen_->HolderWidth(h); }
    int HolderHeight(Holder h) { return screen_->HolderHeight(h); }
    void LoadPictureFile(PictureTarget target, const std::string& path) { screen_->LoadPictureFile(target, path); }
    void BitBlt(int x, int y, int width, int height, Holder src, int srcX, int srcY, RasterOp op) {
        screen_->BitBlt(x, y, width, height, src, srcX, srcY, op);
    }
    void SetTextCursor(int x, int y) { screen_->SetTextCursor(x, y); }
    void PrintLine(const std::string& text) { screen_->PrintLine(text); }
    char DecimalSeparator() { return screen_->DecimalSeparator(); }

    void SetTimerEnabled(bool on) { timer_->SetTimerEnabled(on); }
    bool TimerEnabled() { return timer_->TimerEnabled(); }
    void SetTimerInterval(int milliseconds) { timer_->SetTimerInterval(milliseconds); }
    int TimerInterval() { return timer_->TimerInterval(); }

    int ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon, const std::string& title) {
        return dialogs_->ShowMessage(text, buttons, icon, title);
    }
    std::string AskText(const std::string& prompt) { return dialogs_->AskText(prompt); }
    int ShowGameSpeedDialog(int value) { return dialogs_->ShowGameSpeedDialog(value); }
    void ShowAboutDialog(AboutDialogEvents& events) { dialogs_->ShowAboutDialog(events); }

    void sndPlaySoundA(const std::string& path, unsigned flags) { media_->sndPlaySoundA(path, flags); }
    long mciSendStringA(const std::string& command, bool withCallback) {
        return media_->mciSendStringA(command, withCallback);
    }
    int GetShortPathNameA(const std::string& longPath, std::string& buffer, int bufferSize) {
        return media_->GetShortPathNameA(longPath, buffer, bufferSize);
    }
    WindowProcedure* SetWindowProc(WindowProcedure* procedure) { return media_->SetWindowProc(procedure); }
    long CallWindowProcA(WindowProcedure* procedure, unsigned message, std::uintptr_t wParam,
                         std::intptr_t lParam) {
        return media_->CallWindowProcA(procedure, message, wParam, lParam);
    }

    std::string ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& defaultText) {
        return store_->ReadSetting(app, section, key, defaultText);
    }
    bool WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& text) {
        return store_->WriteSetting(app, section, key, text);
    }
    bool CommitSettings() { return store_->CommitSettings(); }

    std::string AppFolder() { return system_->AppFolder(); }
    double NextRandom() { return system_->NextRandom(); }
    void Randomize(double secondsSinceMidnight) { system_->Randomize(secondsSinceMidnight); }
    double SecondsSinceMidnight() { return system_->SecondsSinceMidnight(); }
    bool FileExists(const std::string& path) { return system_->FileExists(path); }
    bool StartProgram(const std::string& path) { return system_->StartProgram(path); }

    long RegOpenKeyExA(RegistryRoot root, const std::string& keyPath, RegistryKey& key) {
        return registry_->RegOpenKeyExA(root, keyPath, key);
    }
    long RegQueryValueExA(RegistryKey key, const std::string& valueName, unsigned& type,
                          std::vector<char>& buffer, unsigned& size) {
        return registry_->RegQueryValueExA(key, valueName, type, buffer, size);
    }
    long RegCloseKey(RegistryKey key) { return registry_->RegCloseKey(key); }

private:
    template <typename Role>
    Platform Replaced(Role* Platform::*slot, Role& role) const {
        Platform copy = *this;
        copy.*slot = &role;
        return copy;
    }

    WindowService* window_;
    ScreenService* screen_;
    TimerService* timer_;
    DialogService* dialogs_;
    MediaService* media_;
    StoreService* store_;
    SystemService* system_;
    RegistryService* registry_;
};

}  // namespace kelda
