// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/scripted/RecordingPlatform.h"

#include "platform/scripted/ScenarioText.h"
#include "storage/Settings.h"

namespace kelda {

// Each name begins with a backslash, so it can be appended straight to the application folder and
// has the same form as the result of AssetName.
const char* const kAssetNames[7] = {"\\KELDA.gif",  "\\KELDABG3.gif", "\\KELDABG1.gif", "\\INTRO.WAV",
                                    "\\FIRE.WAV",   "\\EXPLODE.WAV",  "\\FINAL.MID"};

namespace {

// The System Info button is an answer of the About dialog, given before
// whatever the lookup behind it asks.
class RecordingAboutEvents : public AboutDialogEvents {
public:
    // Keeps references only. The object is a local of ShowAboutDialog and lives just as long as
    // that call.
    RecordingAboutEvents(AboutDialogEvents& inner, Recorder& recorder) : inner_(inner), recorder_(recorder) {}
    void cmdSysInfo_Click() override {
        recorder_.Answer("sysinfo");
        inner_.cmdSysInfo_Click();
    }

private:
    AboutDialogEvents& inner_;
    Recorder& recorder_;
};

}  // namespace

// platform_ is the desktop's bundle with six roles routed through this object. desktop_ keeps the
// roles as they were given, and the overrides must call that one: going through platform_ would
// lead back into themselves without end.
RecordingPlatform::RecordingPlatform(const Platform& desktop, Recorder& recorder)
    : ForwardingScreen(desktop.Screen()),
      ForwardingMedia(desktop.Media()),
      ForwardingSystem(desktop.System()),
      desktop_(desktop),
      recorder_(recorder),
      platform_(desktop.With(static_cast<ScreenService&>(*this))
                    .With(static_cast<DialogService&>(*this))
                    .With(static_cast<MediaService&>(*this))
                    .With(static_cast<StoreService&>(*this))
                    .With(static_cast<SystemService&>(*this))
                    .With(static_cast<RegistryService&>(*this))) {}

std::vector<std::string> RecordingPlatform::MissingAssets() {
    std::vector<std::string> missing;
    std::string folder = desktop_.AppFolder();
    for (const char* name : kAssetNames)
        if (!desktop_.FileExists(folder + name)) missing.emplace_back(name);
    return missing;
}

std::vector<SettingEntry> RecordingPlatform::StoredSettings() {
    std::vector<SettingEntry> entries;
    for (const auto& [section, key] : StoredKeys()) {
        // An entry that is not there gives back whichever default it is asked with.
        std::string text = desktop_.ReadSetting("KELDA", section, key, "0");
        // An absent entry answers "0" and then "1", and is skipped. A stored "0" answers "0" both
        // times and is kept; a stored "1" fails the first test and needs no second read.
        if (text == "0" && desktop_.ReadSetting("KELDA", section, key, "1") == "1") continue;
        entries.push_back({section, key, text});
    }
    return entries;
}

// Gives the path below the game's folder with its leading backslash, or an empty text if there is
// none. With folder "C:\K", "C:\K\FINAL.MID" gives "\FINAL.MID", while "C:\K2\FINAL.MID" fails the
// backslash test and "C:\K\" the length test.
std::string RecordingPlatform::AssetName(const std::string& path) {
    std::string folder = desktop_.AppFolder();
    if (path.size() <= folder.size() + 1 || path.compare(0, folder.size(), folder) != 0 || path[folder.size()] != '\\')
        return "";
    return path.substr(folder.size());
}

void RecordingPlatform::LoadPictureFile(PictureTarget target, const std::string& path) {
    try {
        desktop_.LoadPictureFile(target, path);
    } catch (const ProgramEnded&) {
        // The replay knows one reason for a picture not to load.
        if (std::string name = AssetName(path); !name.empty()) recorder_.Missing(name);
        // Thrown on unchanged, so the game ends just as it would without the recorder; the failure
        // has only been noted on the way.
        throw;
    }
}

int RecordingPlatform::ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon,
                                   const std::string& title) {
    int result = desktop_.ShowMessage(text, buttons, icon, title);
    // Any result other than Yes or No is recorded as "ok". The answer is written only after the
    // desktop returns, so a box left by an exception records none.
    recorder_.Answer(result == vbYes ? "yes" : result == vbNo ? "no" : "ok");
    return result;
}

std::string RecordingPlatform::AskText(const std::string& prompt) {
    std::string text = desktop_.AskText(prompt);
    // The box gives the empty text for Cancel and for an empty OK alike.
    recorder_.Answer(text.empty() ? "cancel" : "text " + EscapeScenarioText(text));
    return text;
}

int RecordingPlatform::ShowGameSpeedDialog(int value) {
    int result = desktop_.ShowGameSpeedDialog(value);
    // An unchanged value is recorded as "ok": 40 in and 40 back give "ok", 40 in and 55 back give
    // "speed 55".
    recorder_.Answer(result == value ? "ok" : "speed " + std::to_string(result));
    return result;
}

void RecordingPlatform::ShowAboutDialog(AboutDialogEvents& events) {
    // The wrapper records a "sysinfo" for each press of the button while the dialog is open. The
    // closing "ok" comes after them all, so the answers stand in the order in which they were
    // given.
    RecordingAboutEvents recording(events, recorder_);
    desktop_.ShowAboutDialog(recording);
    recorder_.Answer("ok");
}

int RecordingPlatform::GetShortPathNameA(const std::string& longPath, std::string& buffer, int bufferSize) {
    int n = desktop_.GetShortPathNameA(longPath, buffer, bufferSize);
    // Zero means that no short path was found. It is noted as a missing file only for a path in
    // the game's folder; other paths leave no trace in the recording.
    if (n == 0)
        if (std::string name = AssetName(longPath); !name.empty()) recorder_.Missing(name);
    return n;
}

std::string RecordingPlatform::ReadSetting(const std::string& app, const std::string& section,
                                           const std::string& key, const std::string& defaultText) {
    std::string text = desktop_.ReadSetting(app, section, key, defaultText);
    // The default goes along with the result, because the recorder has to tell an absent entry
    // from a stored one to decide whether a line is needed.
    recorder_.SettingRead(section, key, defaultText, text);
    return text;
}

bool RecordingPlatform::WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                                     const std::string& text) {
    bool ok = desktop_.WriteSetting(app, section, key, text);
    // Failures are reported too: one refused write makes the recorder mark the whole handler's
    // writes as failing.
    recorder_.SettingWritten(section, key, text, ok);
    return ok;
}

bool RecordingPlatform::CommitSettings() {
    bool ok = desktop_.CommitSettings();
    if (!ok) recorder_.CommitFailed();
    return ok;
}

double RecordingPlatform::NextRandom() {
    // Every draw is recorded in the order the game takes it, so the replay hands out the same
    // sequence.
    double value = desktop_.NextRandom();
    recorder_.Random(value);
    return value;
}

long RecordingPlatform::RegOpenKeyExA(RegistryRoot root, const std::string& keyPath, RegistryKey& key) {
    long result = desktop_.RegOpenKeyExA(root, keyPath, key);
    // A later query gets only the key handle, so its path is remembered here. A key that fails to
    // open is not remembered, and no line is written for it.
    if (result == ERROR_SUCCESS) openKeys_[key] = keyPath;
    return result;
}

long RecordingPlatform::RegQueryValueExA(RegistryKey key, const std::string& valueName, unsigned& type,
                                         std::vector<char>& buffer, unsigned& size) {
    long result = desktop_.RegQueryValueExA(key, valueName, type, buffer, size);
    // A value the lookup could not use (missing, too long, not a string)
    // ends it as a key without the value does: only usable ones are written.
    auto open = openKeys_.find(key);
    // The size counts the terminating zero: "abc" has size 4 and gives 3 characters. At least 1 is
    // required because size is unsigned and size - 1 would wrap at zero; the upper bound keeps the
    // read inside the buffer.
    if (result == ERROR_SUCCESS && type == REG_SZ && open != openKeys_.end() && size >= 1 && size <= buffer.size()) {
        std::string text(buffer.data(), size - 1);
        recorder_.RegistryValue(open->second, valueName, text);
    }
    return result;
}

long RecordingPlatform::RegCloseKey(RegistryKey key) {
    // Forgotten whatever the close returns, so a handle value that is used again cannot be matched
    // with the old path.
    openKeys_.erase(key);
    return desktop_.RegCloseKey(key);
}

bool RecordingPlatform::FileExists(const std::string& path) {
    bool exists = desktop_.FileExists(path);
    // A file that is found is recorded wherever it lies, one that is not found only if it is in
    // the game's folder.
    if (exists) recorder_.Exists(path);
    else if (std::string name = AssetName(path); !name.empty()) recorder_.Missing(name);
    return exists;
}

bool RecordingPlatform::StartProgram(const std::string& path) {
    bool started = desktop_.StartProgram(path);
    // Only a failed start is recorded; a successful one adds no line.
    if (!started) recorder_.StartFailed();
    return started;
}

}  // namespace kelda
