// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The platform as a script: no window, no sound, no settings file, no clock.
// Every effect the game has on its platform becomes one trace line; dialogs
// take their answers from a queue.
#pragma once

#include <deque>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "platform/HolderSizes.h"
#include "platform/services/MediaControl.h"
#include "platform/services/Registry.h"
#include "platform/services/WindowProcedures.h"

namespace kelda {

// A scenario fault: an answer the open dialog does not take, a line that
// cannot be read.
struct ScenarioError : std::runtime_error {
    ScenarioError(int number, const std::string& what)
        : std::runtime_error("line " + std::to_string(number) + ": " + what), line(number) {}
    int line;
};

struct DialogAnswer {
    std::string kind;  // ok, yes, no, cancel, text, speed, sysinfo
    std::string text;  // for text
    int speed = 0;     // for speed
    int line = 0;      // scenario line it came from

    bool operator==(const DialogAnswer&) const = default;
};

class ScriptedPlatform : public WindowService,
                         public ScreenService,
                         public TimerService,
                         public DialogService,
                         public MediaService,
                         public StoreService,
                         public SystemService {
public:
    // Paths built from AppFolder() start with this word and not with a folder of the machine, so
    // the trace does not depend on where the program is installed.
    static constexpr const char* kAppFolder = "APP";

    explicit ScriptedPlatform(std::ostream& trace);
    ~ScriptedPlatform() override;
    ScriptedPlatform(const ScriptedPlatform&) = delete;
    ScriptedPlatform& operator=(const ScriptedPlatform&) = delete;

    // The platform the game is given: this one in every role.
    operator Platform&() { return platform_; }
    Platform& Services() { return platform_; }

    // --- Scenario set-up -------------------------------------------------
    void QueueRandom(double value) { randoms_.push_back(value); }
    void SetStoredSetting(const std::string& section, const std::string& key, const std::string& text) {
        settings_[{section, key}] = text;
    }
    std::map<std::pair<std::string, std::string>, std::string>& Settings() { return settings_; }
    void SetFailWrites(bool on) { failWrites_ = on; }
    void SetMissing(const std::string& assetName) { missing_.insert(assetName); }
    void SetRegistryValue(const std::string& keyPath, const std::string& valueName, const std::string& text) {
        registry_[{keyPath, valueName}] = text;
    }
    void SetExists(const std::string& path) { existing_.insert(path); }
    void SetFailStart(bool on) { failStart_ = on; }
    void QueueAnswer(const DialogAnswer& answer) { answers_.push_back(answer); }
    // Posts MM_MCINOTIFY with wParam to the main window's current procedure.
    void PostNotify(std::uintptr_t wParam);
    // The main window's procedure chain, which messages to the window reach.
    WindowProcedures& Procedures() { return procedures_; }
    // Writes out a pending run of yields.
    void Flush();

    // --- The roles -----------------------------------------------------------
    int ScaleWidth() override { return kPlayfieldWidth; }
    int ScaleHeight() override { return kPlayfieldHeight; }
    int WindowWidth() override { return 640; }
    int WindowHeight() override { return windowHeight_; }
    void SetWindowHeight(int height) override { windowHeight_ = height; }
    void MoveWindow(int left, int top) override { windowLeft_ = left; windowTop_ = top; }
    int ScreenWidth() override { return 1024; }
    int ScreenHeight() override { return 768; }
    void SetMenuCaption(MenuItem item, const std::string& caption) override;
    std::string MenuCaption(MenuItem item) override;
    void BeginClose() override;
    [[noreturn]] void EndProgram() override;
    void YieldEvents() override { ++pendingYields_; }

    int HolderWidth(Holder h) override { return HolderWidthOf(h); }
    int HolderHeight(Holder h) override { return HolderHeightOf(h); }
    void LoadPictureFile(PictureTarget target, const std::string& path) override;
    void BitBlt(int x, int y, int width, int height, Holder src, int srcX, int srcY, RasterOp op) override;
    void SetTextCursor(int x, int y) override;
    void PrintLine(const std::string& text) override;
    // Fixed, so that numbers turned into text do not change with the user's regional settings.
    char DecimalSeparator() override { return '.'; }

    void SetTimerEnabled(bool on) override;
    bool TimerEnabled() override { return timerEnabled_; }
    void SetTimerInterval(int milliseconds) override;
    int TimerInterval() override { return timerInterval_; }

    int ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon,
                    const std::string& title) override;
    std::string AskText(const std::string& prompt) override;
    int ShowGameSpeedDialog(int value) override;
    void ShowAboutDialog(AboutDialogEvents& events) override;

    void sndPlaySoundA(const std::string& path, unsigned flags) override;
    long mciSendStringA(const std::string& command, bool withCallback) override;
    int GetShortPathNameA(const std::string& longPath, std::string& buffer, int bufferSize) override;
    WindowProcedure* SetWindowProc(WindowProcedure* procedure) override;
    long CallWindowProcA(WindowProcedure* procedure, unsigned message, std::uintptr_t wParam,
                         std::intptr_t lParam) override {
        return procedures_.Call(procedure, message, wParam, lParam);
    }

    std::string ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& defaultText) override;
    bool WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& text) override;
    // Prints nothing: fails when a write since the last commit failed.
    bool CommitSettings() override;

    std::string AppFolder() override { return kAppFolder; }
    double NextRandom() override;
    void Randomize(double) override {}
    double SecondsSinceMidnight() override { return 0; }
    bool FileExists(const std::string& path) override;
    bool StartProgram(const std::string& path) override;

    int windowLeft() const { return windowLeft_; }
    int windowTop() const { return windowTop_; }

private:
    // The music plays nothing: a device opens when its file is there.
    struct ScriptedSequencer : Sequencer {
        explicit ScriptedSequencer(ScriptedPlatform& owner) : platform(owner) {}
        bool FileExists(const std::string& device) override { return platform.AssetExists(device); }
        long Open(const std::string&) override { return 0; }
        long Play(const std::string&, bool) override { return 0; }
        void Stop() override {}
        void Close(const std::string&) override {}
        ScriptedPlatform& platform;
    };
    // The registry values the scenario set.
    struct ScriptedRegistry : RegistryStore {
        explicit ScriptedRegistry(ScriptedPlatform& owner) : platform(owner) {}
        std::optional<RegistryValues> ReadKey(RegistryRoot root, const std::string& keyPath) override;
        ScriptedPlatform& platform;
    };

    void Line(const std::string& text);
    DialogAnswer NextAnswer(const std::string& defaultKind);
    bool AssetExists(const std::string& path) const;

    std::ostream& trace_;
    int pendingYields_ = 0;
    std::deque<double> randoms_;
    std::map<std::pair<std::string, std::string>, std::string> settings_;
    bool failWrites_ = false;
    bool writeFailed_ = false;  // since the last commit
    std::set<std::string> missing_;
    std::map<std::pair<std::string, std::string>, std::string> registry_;
    ScriptedRegistry registryStore_{*this};
    RegistryKeys registryKeys_{registryStore_};
    std::set<std::string> existing_;
    bool failStart_ = false;
    std::deque<DialogAnswer> answers_;
    std::map<MenuItem, std::string> captions_;
    bool timerEnabled_ = false;
    int timerInterval_ = 0;
    int windowHeight_ = 505;
    int windowLeft_ = 0, windowTop_ = 0;
    ScriptedSequencer sequencer_{*this};
    MediaControl mci_{sequencer_};
    WindowProcedures procedures_;
    Platform platform_{*this, *this, *this, *this, *this, *this, *this, registryKeys_};
};

// Trace text fields: a carriage return is written \r, a line feed \n.
std::string EscapeTraceText(const std::string& text);

}  // namespace kelda
