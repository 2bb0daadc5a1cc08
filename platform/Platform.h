// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The services the game is written against. The game code never sees Qt,
// SDL or a file system directly: it talks to one Platform, which is either
// the real desktop (platform/desktop) or the scripted one (platform/scripted).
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

class Platform {
public:
    virtual ~Platform() = default;

    // --- Main window and its drawing surface -----------------------------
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

    // --- Timer1 ----------------------------------------------------------
    virtual void SetTimerEnabled(bool on) = 0;
    virtual bool TimerEnabled() = 0;
    virtual void SetTimerInterval(int milliseconds) = 0;
    virtual int TimerInterval() = 0;

    // --- Dialogs -----------------------------------------------------------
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

    // --- Sound -------------------------------------------------------------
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

    // --- Storage and system --------------------------------------------------
    virtual std::string ReadSetting(const std::string& app, const std::string& section,
                                    const std::string& key, const std::string& defaultText) = 0;
    // false when the store could not be written.
    virtual bool WriteSetting(const std::string& app, const std::string& section,
                              const std::string& key, const std::string& text) = 0;
    // The folder of the asset files, without a trailing separator; asset
    // names are appended with their leading backslash.
    virtual std::string AppFolder() = 0;
    virtual double NextRandom() = 0;                 // uniform in [0, 1)
    virtual void Randomize(double secondsSinceMidnight) = 0;
    virtual double SecondsSinceMidnight() = 0;
    virtual void YieldEvents() = 0;

    virtual long RegOpenKeyExA(RegistryRoot root, const std::string& keyPath, RegistryKey& key) = 0;
    // Reads a value into buffer (buffer.size() bytes); sets type and size
    // (bytes, terminating zero included).
    virtual long RegQueryValueExA(RegistryKey key, const std::string& valueName, unsigned& type,
                                  std::vector<char>& buffer, unsigned& size) = 0;
    virtual long RegCloseKey(RegistryKey key) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    // Starts another program in a normal window with the focus; false when
    // it could not be started.
    virtual bool StartProgram(const std::string& path) = 0;
};

}  // namespace kelda
