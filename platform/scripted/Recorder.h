// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a game as it is played as a scenario that the replay runs again:
// what the platform told the game (random draws, dialog answers, settings
// read, the registry, files and programs), then the handler call that
// consumed it (a key, a menu click, a notification, a tick). Every line is
// flushed as it is written, so a program that is killed loses at most the
// handler that was running.
#pragma once

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Game.h"

namespace kelda {

struct SettingEntry {
    std::string section, key, text;
};

class Recorder {
public:
    static constexpr int kTicksBetweenChecks = 600;

    explicit Recorder(std::ostream& out) : out_(out) {}

    // The head of the recording: the stored settings as they are at
    // start-up and the game's files that are missing.
    void Begin(const std::vector<SettingEntry>& settings, const std::vector<std::string>& missingAssets);

    // Around every call into the game. `line` is the directive that makes
    // the same call in a replay (empty for start-up); `ended` says that the
    // program ended in it. A handler that runs while another one waits in a
    // dialog is written after the outer one, as the nearest the one-level
    // scenario can come to it.
    void HandlerBegins(Game& g);
    void HandlerEnds(Game& g, const std::string& line, bool isTick, bool ended);

    // What the platform told the game while the handler ran.
    void Random(double value);
    void Answer(const std::string& answer);  // "ok", "text ACE", "speed 40", …
    void SettingRead(const std::string& section, const std::string& key, const std::string& defaultText,
                     const std::string& text);
    void SettingWritten(const std::string& section, const std::string& key, const std::string& text, bool ok);
    // The handler's writes were taken but not put in place: the replay
    // refuses them all.
    void CommitFailed() { failedWrite_ = true; }
    void Missing(const std::string& assetName);
    void RegistryValue(const std::string& keyPath, const std::string& valueName, const std::string& text);
    void Exists(const std::string& path);
    void StartFailed() { failedStart_ = true; }

    long Ticks() const { return ticks_; }

private:
    void Write(const std::string& line);
    void Pending(const std::string& line) { pending_.push_back(line); }

    std::ostream& out_;
    int depth_ = 0;
    std::string stateBefore_;  // the state when the outermost handler began
    std::string randoms_;      // the draws of the running handler, " V1 V2 …"
    std::vector<std::string> pending_;  // its other set-up lines
    std::vector<std::string> later_;    // handlers that ran inside it
    bool failedWrite_ = false, failedStart_ = false;
    long ticks_ = 0;

    // The settings as the replay's store holds them at this point, and the
    // successful writes of the running handler with what they replaced.
    std::map<std::pair<std::string, std::string>, std::string> store_;
    std::vector<std::pair<std::pair<std::string, std::string>, std::pair<bool, std::string>>> written_;
    std::set<std::string> missing_, exists_;
    std::set<std::pair<std::string, std::string>> registry_;
};

}  // namespace kelda
