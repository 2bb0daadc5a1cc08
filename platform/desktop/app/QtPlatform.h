// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's platform on the Linux desktop: the main window, its drawing
// surface and timer, Qt's dialogs, the shared settings file, SDL_mixer's sound.
#pragma once

#include <QEventLoop>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <random>

#include "platform/Platform.h"
#include "platform/posix/SettingsFile.h"
#include "platform/desktop/dialogs/BoxKeyFilter.h"
#include "platform/desktop/time/GameTimer.h"
#include "platform/desktop/window/MainWindow.h"
#include "platform/desktop/draw/PictureCache.h"
#include "platform/desktop/draw/PictureHolders.h"
#include "platform/desktop/app/ProgramLife.h"
#include "platform/desktop/app/QtRegistry.h"
#include "platform/desktop/audio/SdlSound.h"
#include "platform/desktop/draw/Surface.h"
#include "platform/HolderSizes.h"
#include "platform/services/Registry.h"
#include "platform/services/WindowProcedures.h"

namespace kelda::qt {

class QtPlatform : public WindowService,
                   public ScreenService,
                   public TimerService,
                   public DialogService,
                   public MediaService,
                   public StoreService,
                   public SystemService {
public:
    struct Options {
        // The folder of the asset files; empty: AssetFolder() decides.
        QString assetFolder;
        // The music's synthesizer, loading already; none: it is loaded on
        // the first piece. It must outlive the platform.
        SynthPreload* musicPreload = nullptr;
        // The settings file's system calls; none: the real ones.
        posix::SystemCalls* settingsCalls = nullptr;
        // Makes the game timer's timerfd; none: timerfd_create.
        DeadlineTimer::MakeTimerFd makeTimerFd = nullptr;
        // Whether the program goes on, as its host keeps it; none: the
        // platform keeps its own. It must outlive the platform.
        ProgramLife* life = nullptr;
    };

    QtPlatform() : QtPlatform(Options()) {}
    explicit QtPlatform(Options options);
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    // The platform the game is given: this one in every role.
    operator kelda::Platform&() { return platform_; }
    kelda::Platform& Services() { return platform_; }

    MainWindow& Window() { return window_; }
    GameTimer& Timer() { return timer_; }
    SdlSound& Sound() { return sound_; }
    const QImage& SurfaceImage() const { return surface_.Image(); }
    const QImage& HolderImage(Holder h) const { return holders_.Image(h); }

    // --- The program's life -----------------------------------------------
    const ProgramLife& Life() const { return life_; }
    // The main window's procedure chain (the music's hook, or the
    // platform's own procedure), which messages to the window reach.
    WindowProcedures& Procedures() { return procedures_; }
    // A fault that ends the program: told on the standard error, and in a
    // box when there is a display to show it on.
    void ReportFault(const QString& message);
    // Lets the window show what has been drawn since the last call at its
    // next paint: after each handler, and before any nested event loop.
    void Repaint();
    // Runs LOOP where a box would run, for a wait of the game's with no box
    // (an answer from elsewhere): as before a box, the window shows the frame
    // drawn so far, the settings batch ends and the keys held are let go.
    // Throws ProgramEnded when the program ended meanwhile.
    void RunOutsideBox(QEventLoop& loop);
    // Quiet, the game runs unseen and unheard: no frame is shown, no cue
    // starts, the music moves on in silence. Back from quiet, the window
    // shows the frame drawn last. The player's own mute is another matter.
    void SetQuiet(bool quiet);
    // The settings file of an application ("KELDA": the game's own).
    static QString SettingsPath(const std::string& app);

    // --- The roles -------------------------------------------------------------
    int ScaleWidth() override { return kPlayfieldWidth; }
    int ScaleHeight() override { return kPlayfieldHeight; }
    int WindowWidth() override;
    int WindowHeight() override;
    void SetWindowHeight(int height) override;
    void MoveWindow(int left, int top) override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    void SetMenuCaption(MenuItem item, const std::string& caption) override;
    std::string MenuCaption(MenuItem item) override;
    void BeginClose() override;
    [[noreturn]] void EndProgram() override;
    void YieldEvents() override;

    int HolderWidth(Holder h) override { return HolderWidthOf(h); }
    int HolderHeight(Holder h) override { return HolderHeightOf(h); }
    void LoadPictureFile(PictureTarget target, const std::string& path) override;
    void BitBlt(int x, int y, int width, int height, Holder src, int srcX, int srcY,
                RasterOp op) override;
    void SetTextCursor(int x, int y) override { surface_.SetTextCursor(x, y); }
    void PrintLine(const std::string& text) override;
    char DecimalSeparator() override;

    // Timer1 off after having been on is the game paused: the window shows
    // its pause sign until the timer is on again. The title picture before
    // the first game is not a pause.
    void SetTimerEnabled(bool on) override;
    bool TimerEnabled() override { return timer_.Enabled(); }
    void SetTimerInterval(int milliseconds) override { timer_.SetInterval(milliseconds); }
    int TimerInterval() override { return timer_.Interval(); }

    int ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon,
                    const std::string& title) override;
    std::string AskText(const std::string& prompt) override;
    int ShowGameSpeedDialog(int value) override;
    void ShowAboutDialog(AboutDialogEvents& events) override;

    void sndPlaySoundA(const std::string& path, unsigned flags) override;
    long mciSendStringA(const std::string& command, bool withCallback) override;
    int GetShortPathNameA(const std::string& longPath, std::string& buffer, int bufferSize) override;
    WindowProcedure* SetWindowProc(WindowProcedure* procedure) override {
        return procedures_.Set(procedure);
    }
    long CallWindowProcA(WindowProcedure* procedure, unsigned message, std::uintptr_t wParam,
                         std::intptr_t lParam) override {
        return procedures_.Call(procedure, message, wParam, lParam);
    }

    std::string ReadSetting(const std::string& app, const std::string& section,
                            const std::string& key, const std::string& defaultText) override;
    bool WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& text) override;
    // Ends the settings batch: the writes since the last box reach the file
    // in one replacement (see SettingsFile). False when a write since the
    // last call was refused or did not reach the file.
    bool CommitSettings() override;

    std::string AppFolder() override { return appFolder_; }
    double NextRandom() override;
    void Randomize(double secondsSinceMidnight) override;
    double SecondsSinceMidnight() override;
    bool FileExists(const std::string& path) override;
    bool StartProgram(const std::string& path) override;

private:
    // Before a nested event loop: the window shows the frame drawn so far,
    // and the keys held for the game are let go.
    void BoxOpening();
    posix::SettingsFile& SettingsOf(const std::string& app);
    // Ends the settings batch between two commits of the game's.
    void EndBatch();

    Options options_;
    ProgramLife ownLife_;
    ProgramLife& life_;
    std::string appFolder_;
    Surface surface_;
    PictureHolders holders_;
    PictureCache pictures_;
    MainWindow window_;
    GameTimer timer_;
    bool timerWasOn_ = false;
    QtRegistry registry_;
    RegistryKeys registryKeys_{registry_};
    SdlSound sound_;  // after the window: it posts to it until destroyed
    WindowProcedures procedures_;
    std::mt19937_64 random_;
    BoxKeyFilter boxKeys_;
    bool drawnSinceRepaint_ = false;
    bool quiet_ = false;
    std::map<std::string, std::unique_ptr<posix::SettingsFile>> settings_;
    bool commitQueued_ = false;
    bool writeLost_ = false;  // since the last CommitSettings
    bool startingUp_ = true;  // until the event loop first runs: no wait for a lock
    kelda::Platform platform_{*this, *this, *this, *this, *this, *this, *this, registryKeys_};
};

}  // namespace kelda::qt
