// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sits between the game and the desktop while a game is recorded: every
// call goes on to the desktop unchanged, and what the desktop answers that
// the game's course depends on is told to the recorder. It stands in for
// the roles with calls that answer, and within them overrides only those;
// the window and the timer are the desktop's own.
#pragma once

#include <map>

#include "platform/Platform.h"
#include "platform/scripted/ForwardingRoles.h"
#include "platform/scripted/Recorder.h"

namespace kelda {

class RecordingPlatform : public ForwardingScreen,
                          public DialogService,
                          public ForwardingMedia,
                          public StoreService,
                          public ForwardingSystem,
                          public RegistryService {
public:
    RecordingPlatform(const Platform& desktop, Recorder& recorder);
    RecordingPlatform(const RecordingPlatform&) = delete;
    RecordingPlatform& operator=(const RecordingPlatform&) = delete;

    // The platform the game is given.
    operator Platform&() { return platform_; }

    // The game's files (by the names the game appends to its folder) that
    // are not there.
    std::vector<std::string> MissingAssets();
    // The entries of the settings store that the game reads (the game speed
    // and the high-score table) that are there.
    std::vector<SettingEntry> StoredSettings();

    void LoadPictureFile(PictureTarget target, const std::string& path) override;

    int ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon,
                    const std::string& title) override;
    std::string AskText(const std::string& prompt) override;
    int ShowGameSpeedDialog(int value) override;
    void ShowAboutDialog(AboutDialogEvents& events) override;

    int GetShortPathNameA(const std::string& longPath, std::string& buffer, int bufferSize) override;

    std::string ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& defaultText) override;
    bool WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& text) override;
    bool CommitSettings() override;

    double NextRandom() override;
    bool FileExists(const std::string& path) override;
    bool StartProgram(const std::string& path) override;

    long RegOpenKeyExA(RegistryRoot root, const std::string& keyPath, RegistryKey& key) override;
    long RegQueryValueExA(RegistryKey key, const std::string& valueName, unsigned& type,
                          std::vector<char>& buffer, unsigned& size) override;
    long RegCloseKey(RegistryKey key) override;

private:
    // The asset name ("\FINAL.MID") of a path in the game's folder, or "".
    std::string AssetName(const std::string& path);

    Platform desktop_;
    Recorder& recorder_;
    std::map<RegistryKey, std::string> openKeys_;
    Platform platform_;
};

// The files the game reads from its folder.
extern const char* const kAssetNames[7];

}  // namespace kelda
