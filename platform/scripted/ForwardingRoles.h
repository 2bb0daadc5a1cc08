// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Roles that pass every call on to another platform's role, for a layer
// that changes some of a role's calls: it derives from the role's
// forwarder and overrides only those.
#pragma once

#include "platform/Platform.h"

namespace kelda {

// Holds a reference to the inner role, not a copy, so the inner role must outlive the forwarder.
// Results and exceptions pass through unchanged, such as a ProgramEnded thrown while a picture
// loads.
class ForwardingScreen : public ScreenService {
public:
    explicit ForwardingScreen(ScreenService& inner) : screen_(inner) {}

    int HolderWidth(Holder h) override { return screen_.HolderWidth(h); }
    int HolderHeight(Holder h) override { return screen_.HolderHeight(h); }
    void LoadPictureFile(PictureTarget target, const std::string& path) override {
        screen_.LoadPictureFile(target, path);
    }
    void BitBlt(int x, int y, int width, int height, Holder src, int srcX, int srcY, RasterOp op) override {
        screen_.BitBlt(x, y, width, height, src, srcX, srcY, op);
    }
    void SetTextCursor(int x, int y) override { screen_.SetTextCursor(x, y); }
    void PrintLine(const std::string& text) override { screen_.PrintLine(text); }
    char DecimalSeparator() override { return screen_.DecimalSeparator(); }

private:
    // Private, so a derived layer cannot reach the inner role through this member. It calls the
    // forwarder's own method by its qualified name, or keeps its own handle on the platform, as
    // the playback and recording layers do with desktop_.
    ScreenService& screen_;
};

class ForwardingMedia : public MediaService {
public:
    explicit ForwardingMedia(MediaService& inner) : media_(inner) {}

    void sndPlaySoundA(const std::string& path, unsigned flags) override { media_.sndPlaySoundA(path, flags); }
    long mciSendStringA(const std::string& command, bool withCallback) override {
        return media_.mciSendStringA(command, withCallback);
    }
    // The caller's buffer goes on by reference, so the inner role fills it directly and the
    // returned number belongs to that same buffer.
    int GetShortPathNameA(const std::string& longPath, std::string& buffer, int bufferSize) override {
        return media_.GetShortPathNameA(longPath, buffer, bufferSize);
    }
    // Procedure pointers go in and come out as they are, so the inner role alone keeps track of
    // which procedure is current.
    WindowProcedure* SetWindowProc(WindowProcedure* procedure) override { return media_.SetWindowProc(procedure); }
    long CallWindowProcA(WindowProcedure* procedure, unsigned message, std::uintptr_t wParam,
                         std::intptr_t lParam) override {
        return media_.CallWindowProcA(procedure, message, wParam, lParam);
    }

private:
    MediaService& media_;
};

// Each call is forwarded on its own. A layer that overrides NextRandom but not Randomize, as
// playback does, still passes the seed on to the inner role while its draws come from elsewhere.
class ForwardingSystem : public SystemService {
public:
    explicit ForwardingSystem(SystemService& inner) : system_(inner) {}

    std::string AppFolder() override { return system_.AppFolder(); }
    double NextRandom() override { return system_.NextRandom(); }
    void Randomize(double secondsSinceMidnight) override { system_.Randomize(secondsSinceMidnight); }
    double SecondsSinceMidnight() override { return system_.SecondsSinceMidnight(); }
    bool FileExists(const std::string& path) override { return system_.FileExists(path); }
    bool StartProgram(const std::string& path) override { return system_.StartProgram(path); }

private:
    SystemService& system_;
};

}  // namespace kelda
