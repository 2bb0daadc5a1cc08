// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The scripted platform over a real settings file, batched as the desktop
// batches it: a batch ends before each box.
#pragma once

#include <ostream>
#include <string>

#include "platform/posix/SettingsFile.h"
#include "platform/scripted/ScriptedPlatform.h"

namespace kelda::testing {

struct FileBackedPlatform : ScriptedPlatform {
    FileBackedPlatform(std::ostream& trace, const std::string& path) : ScriptedPlatform(trace), file(path) {}

    std::string ReadSetting(const std::string&, const std::string& section, const std::string& key,
                            const std::string& defaultText) override {
        return file.Read(section, key).value_or(defaultText);
    }
    bool WriteSetting(const std::string&, const std::string& section, const std::string& key,
                      const std::string& text) override {
        return file.Write(section, key, text);
    }
    int ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon,
                    const std::string& title) override {
        file.Commit();
        return ScriptedPlatform::ShowMessage(text, buttons, icon, title);
    }
    std::string AskText(const std::string& prompt) override {
        file.Commit();
        return typed.empty() ? ScriptedPlatform::AskText(prompt) : typed;
    }

    posix::SettingsFile file;
    std::string typed;  // every name box's answer when set
};

}  // namespace kelda::testing
