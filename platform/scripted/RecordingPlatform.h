// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sits between the game and the desktop while a game is recorded: every
// call goes on to the desktop unchanged, and what the desktop answers that
// the game's course depends on is told to the recorder.
#pragma once

#include <map>

#include "platform/ForwardingPlatform.h"
#include "platform/scripted/Recorder.h"

namespace kelda {

class RecordingPlatform : public ForwardingPlatform {
public:
    RecordingPlatform(Platform& desktop, Recorder& recorder) : ForwardingPlatform(desktop), recorder_(recorder) {}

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
    double NextRandom() override;
    long RegOpenKeyExA(RegistryRoot root, const std::string& keyPath, RegistryKey& key) override;
    long RegQueryValueExA(RegistryKey key, const std::string& valueName, unsigned& type,
                          std::vector<char>& buffer, unsigned& size) override;
    long RegCloseKey(RegistryKey key) override;
    bool FileExists(const std::string& path) override;
    bool StartProgram(const std::string& path) override;

private:
    // The asset name ("\FINAL.MID") of a path in the game's folder, or "".
    std::string AssetName(const std::string& path);

    Recorder& recorder_;
    std::map<RegistryKey, std::string> openKeys_;
};

// The files the game reads from its folder.
extern const char* const kAssetNames[7];

}  // namespace kelda
