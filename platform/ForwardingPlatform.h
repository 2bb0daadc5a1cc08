// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A platform that hands every call on to another one: the base of the
// layers that sit between the game and the desktop (recording what the game
// is told, or answering it from a recording) and override only those calls.
#pragma once

#include "platform/Platform.h"

namespace kelda {

// Holds a reference to one inner Platform and answers each virtual function of the interface by
// making the same call there, with the same arguments, and returning its result. No pure function
// is left open, so a derived layer can override a few calls and still be created. A function added
// to Platform needs its forward here too, or layers that don't override it become abstract. The
// class keeps no state of its own and catches nothing, so a ProgramEnded thrown inside passes
// through to the driver. Calls the inner platform makes on itself do not come back through the
// layer.
class ForwardingPlatform : public Platform {
public:
    // Only the reference is stored, so the inner platform must outlive this object.
    explicit ForwardingPlatform(Platform& inner) : inner_(inner) {}
    // Calls made on the result skip the overrides of this layer.
    Platform& Inner() { return inner_; }

    int ScaleWidth() override { return inner_.ScaleWidth(); }
    int ScaleHeight() override { return inner_.ScaleHeight(); }
    int WindowWidth() override { return inner_.WindowWidth(); }
    int WindowHeight() override { return inner_.WindowHeight(); }
    void SetWindowHeight(int height) override { inner_.SetWindowHeight(height); }
    void MoveWindow(int left, int top) override { inner_.MoveWindow(left, top); }
    int ScreenWidth() override { return inner_.ScreenWidth(); }
    int ScreenHeight() override { return inner_.ScreenHeight(); }
    void SetMenuCaption(MenuItem item, const std::string& caption) override { inner_.SetMenuCaption(item, caption); }
    std::string MenuCaption(MenuItem item) override { return inner_.MenuCaption(item); }
    void BeginClose() override { inner_.BeginClose(); }
    // A [[noreturn]] function that returns is undefined behaviour, so the throw below keeps the
    // promise whatever the inner call does.
    [[noreturn]] void EndProgram() override {
        inner_.EndProgram();
        throw ProgramEnded{0};  // not reached: EndProgram throws
    }

    int HolderWidth(Holder h) override { return inner_.HolderWidth(h); }
    int HolderHeight(Holder h) override { return inner_.HolderHeight(h); }
    void LoadPictureFile(PictureTarget target, const std::string& path) override {
        inner_.LoadPictureFile(target, path);
    }
    void BitBlt(int x, int y, int width, int height, Holder src, int srcX, int srcY, RasterOp op) override {
        inner_.BitBlt(x, y, width, height, src, srcX, srcY, op);
    }
    void SetTextCursor(int x, int y) override { inner_.SetTextCursor(x, y); }
    void PrintLine(const std::string& text) override { inner_.PrintLine(text); }
    char DecimalSeparator() override { return inner_.DecimalSeparator(); }

    void SetTimerEnabled(bool on) override { inner_.SetTimerEnabled(on); }
    bool TimerEnabled() override { return inner_.TimerEnabled(); }
    void SetTimerInterval(int milliseconds) override { inner_.SetTimerInterval(milliseconds); }
    int TimerInterval() override { return inner_.TimerInterval(); }

    // The result must stay a vb code in an override too: after a game over, Timer1_Timer starts a
    // new game on vbYes (6) and closes the window on any other value.
    int ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon,
                    const std::string& title) override {
        return inner_.ShowMessage(text, buttons, icon, title);
    }
    std::string AskText(const std::string& prompt) override { return inner_.AskText(prompt); }
    int ShowGameSpeedDialog(int value) override { return inner_.ShowGameSpeedDialog(value); }
    // The inner platform gets the events object itself, so cmdSysInfo_Click is called on it
    // directly and not through this layer.
    void ShowAboutDialog(AboutDialogEvents& events) override { inner_.ShowAboutDialog(events); }

    void sndPlaySoundA(const std::string& path, unsigned flags) override { inner_.sndPlaySoundA(path, flags); }
    long mciSendStringA(const std::string& command, bool withCallback) override {
        return inner_.mciSendStringA(command, withCallback);
    }
    // Text and length come back separately, and the length can exceed bufferSize when the text
    // does not fit; an override has to set both.
    int GetShortPathNameA(const std::string& longPath, std::string& buffer, int bufferSize) override {
        return inner_.GetShortPathNameA(longPath, buffer, bufferSize);
    }
    // The hook is installed in the inner platform, and the pointer returned is the procedure that
    // was in place there. It goes back in through CallWindowProcA, so a layer that replaces one of
    // the two calls has to suit the other.
    WindowProcedure* SetWindowProc(WindowProcedure* procedure) override { return inner_.SetWindowProc(procedure); }
    long CallWindowProcA(WindowProcedure* procedure, unsigned message, std::uintptr_t wParam,
                         std::intptr_t lParam) override {
        return inner_.CallWindowProcA(procedure, message, wParam, lParam);
    }

    std::string ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& defaultText) override {
        return inner_.ReadSetting(app, section, key, defaultText);
    }
    bool WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& text) override {
        return inner_.WriteSetting(app, section, key, text);
    }
    std::string AppFolder() override { return inner_.AppFolder(); }
    // Draws must keep their number and order for a game to repeat: with both scores 0,
    // Timer1_Timer gives half a life for a value from 5/3000 up to, but not including, 6/3000.
    double NextRandom() override { return inner_.NextRandom(); }
    void Randomize(double secondsSinceMidnight) override { inner_.Randomize(secondsSinceMidnight); }
    double SecondsSinceMidnight() override { return inner_.SecondsSinceMidnight(); }
    void YieldEvents() override { inner_.YieldEvents(); }

    // The inner platform fills in key, and the handle has meaning only there. A layer that hands
    // out its own handles must therefore also override the query and close calls below.
    long RegOpenKeyExA(RegistryRoot root, const std::string& keyPath, RegistryKey& key) override {
        return inner_.RegOpenKeyExA(root, keyPath, key);
    }
    // The answer is the return code together with type, buffer and size, all set by the inner
    // call.
    long RegQueryValueExA(RegistryKey key, const std::string& valueName, unsigned& type,
                          std::vector<char>& buffer, unsigned& size) override {
        return inner_.RegQueryValueExA(key, valueName, type, buffer, size);
    }
    long RegCloseKey(RegistryKey key) override { return inner_.RegCloseKey(key); }
    bool FileExists(const std::string& path) override { return inner_.FileExists(path); }
    bool StartProgram(const std::string& path) override { return inner_.StartProgram(path); }

private:
    // Not owned; being a reference, it cannot be switched to another platform later.
    Platform& inner_;
};

}  // namespace kelda
