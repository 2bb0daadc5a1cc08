// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scripted/ScriptedPlatform.h"

#include "platform/services/ShortPath.h"

namespace kelda {

// Keeps each event on one trace line. Unlike EscapeScenarioText it leaves backslashes alone, so
// paths stay readable but the result cannot always be turned back.
std::string EscapeTraceText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

ScriptedPlatform::ScriptedPlatform(std::ostream& trace) : trace_(trace) {
    // Timer1 as designed: on, 1 ms; start-up switches it off first.
    timerEnabled_ = true;
    timerInterval_ = 1;
    // Set directly rather than by SetMenuCaption, which would write a caption line before the game
    // has done anything.
    captions_[MenuItem::mnupause] = "Pause";
}

ScriptedPlatform::~ScriptedPlatform() = default;

// A run of yields becomes one line with its count: 3 pending write "yield 3". The count then
// returns to 0, so calling this again writes nothing.
void ScriptedPlatform::Flush() {
    if (pendingYields_ > 0) {
        trace_ << "yield " << pendingYields_ << '\n';
        pendingYields_ = 0;
    }
}

// Flushing first keeps the order of events: yields made before this one stand above it.
void ScriptedPlatform::Line(const std::string& text) {
    Flush();
    trace_ << text << '\n';
}

void ScriptedPlatform::PostNotify(std::uintptr_t wParam) { procedures_.Deliver(MM_MCINOTIFY, wParam, 0); }

void ScriptedPlatform::SetMenuCaption(MenuItem item, const std::string& caption) {
    captions_[item] = caption;
    Line(std::string("caption ") + MenuItemName(item) + " " + caption);
}

// An item whose caption was never set reads as "".
std::string ScriptedPlatform::MenuCaption(MenuItem item) { return captions_[item]; }

void ScriptedPlatform::BeginClose() { Line("close"); }

// Does not return: the exception unwinds the game's calls up to ScenarioRun::Guard, so code
// between must let it pass.
void ScriptedPlatform::EndProgram() {
    Flush();
    throw ProgramEnded{0};
}

// Two opposite defaults: a file in the game's folder is there unless listed as missing, while a
// path anywhere else is there only if listed as existing.
bool ScriptedPlatform::AssetExists(const std::string& path) const {
    std::string folder = std::string(kAppFolder) + "\\";
    // Only the folder's name is cut off, its backslash stays: the lookup is for "\FINAL.MID", not
    // "FINAL.MID". The bare folder path, with nothing after the backslash, falls through to the
    // second rule.
    if (path.rfind(folder, 0) == 0 && path.size() > folder.size())
        return missing_.count(path.substr(folder.size() - 1)) == 0;
    return existing_.count(path) != 0;
}

void ScriptedPlatform::LoadPictureFile(PictureTarget target, const std::string& path) {
    if (!AssetExists(path)) {
        Line("fail picture " + path);
        // A picture that is not there ends the program with status 1, which RunScenario then
        // returns.
        throw ProgramEnded{1};
    }
    Line(std::string("picture ") + (target == PictureTarget::Form1 ? "Form1" : "Form3.Picture1") + " " +
         path);
}

void ScriptedPlatform::BitBlt(int x, int y, int width, int height, Holder src, int srcX, int srcY,
                              RasterOp op) {
    std::ostringstream line;
    line << "blit " << HolderName(src) << ' ' << x << ' ' << y << ' ' << width << ' ' << height << ' '
         << srcX << ' ' << srcY << ' ' << RasterOpName(op);
    Line(line.str());
}

void ScriptedPlatform::SetTextCursor(int x, int y) {
    Line("cursor " + std::to_string(x) + " " + std::to_string(y));
}

void ScriptedPlatform::PrintLine(const std::string& text) { Line("print " + EscapeTraceText(text)); }

void ScriptedPlatform::SetTimerEnabled(bool on) {
    timerEnabled_ = on;
    Line(on ? "timer on" : "timer off");
}

void ScriptedPlatform::SetTimerInterval(int milliseconds) {
    timerInterval_ = milliseconds;
    Line("interval " + std::to_string(milliseconds));
}

DialogAnswer ScriptedPlatform::NextAnswer(const std::string& defaultKind) {
    if (answers_.empty()) return DialogAnswer{defaultKind, "", 0, 0};
    DialogAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

// Without a scripted answer a yes/no box gets "no" and other boxes "ok". An answer that does not
// fit the buttons is a scenario fault naming the answer's own line, not the line that opened the
// box.
int ScriptedPlatform::ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon,
                                  const std::string& title) {
    bool yesNo = ButtonSet(buttons) == MessageButtons::YesNo;
    DialogAnswer answer = NextAnswer(yesNo ? "no" : "ok");
    int result;
    if (yesNo && (answer.kind == "yes" || answer.kind == "no")) {
        result = answer.kind == "yes" ? vbYes : vbNo;
    } else if (!yesNo && answer.kind == "ok") {
        result = vbOK;
    } else {
        throw ScenarioError(answer.line, "the message box does not take the answer " + answer.kind);
    }
    std::string kind = yesNo ? "yesno" : (icon == MessageIcon::Information ? "ok,info" : "ok");
    // Written only once the answer is known, since the line holds it; a refused answer leaves no
    // message line.
    Line("message " + kind + " " + answer.kind + " [" + title + "] " + EscapeTraceText(text));
    return result;
}

// Cancel and an empty text both give the game "", and only the "ok" or "cancel" in the trace tells
// them apart.
std::string ScriptedPlatform::AskText(const std::string& prompt) {
    DialogAnswer answer = NextAnswer("cancel");
    std::string result;
    if (answer.kind == "text") result = answer.text;
    else if (answer.kind != "cancel")
        throw ScenarioError(answer.line, "the input box does not take the answer " + answer.kind);
    Line(std::string("ask ") + (answer.kind == "text" ? "ok" : "cancel") + " [" + EscapeTraceText(prompt) +
         "] " + EscapeTraceText(result));
    return result;
}

int ScriptedPlatform::ShowGameSpeedDialog(int value) {
    Line("dialog frmGZ");
    DialogAnswer answer = NextAnswer("ok");
    // ParseAnswer has already held the speed to the allowed range. A plain "ok" hands back the
    // value the dialog was opened with.
    if (answer.kind == "speed") return answer.speed;
    if (answer.kind == "ok") return value;
    throw ScenarioError(answer.line, "the game speed dialog does not take the answer " + answer.kind);
}

void ScriptedPlatform::ShowAboutDialog(AboutDialogEvents& events) {
    Line("dialog frmAbout");
    // Each "sysinfo" presses the button and leaves the dialog open. Two of them and then an empty
    // queue mean two clicks, after which the default "ok" closes it.
    for (;;) {
        DialogAnswer answer = NextAnswer("ok");
        if (answer.kind == "ok") return;
        if (answer.kind != "sysinfo")
            throw ScenarioError(answer.line, "the About dialog does not take the answer " + answer.kind);
        events.cmdSysInfo_Click();
    }
}

void ScriptedPlatform::sndPlaySoundA(const std::string& path, unsigned) { Line("sound " + path); }

long ScriptedPlatform::mciSendStringA(const std::string& command, bool withCallback) {
    Line("mci " + command);
    return mci_.Send(command, withCallback);
}

int ScriptedPlatform::GetShortPathNameA(const std::string& longPath, std::string& buffer, int bufferSize) {
    return CopyShortPath(longPath, AssetExists(longPath), buffer, bufferSize);
}

WindowProcedure* ScriptedPlatform::SetWindowProc(WindowProcedure* procedure) {
    WindowProcedure* old = procedures_.Set(procedure);
    // Asked after the change, so the line tells the new state, while the caller gets the procedure
    // that was set before.
    Line(procedures_.Hooked() ? "hook" : "unhook");
    return old;
}

// The application's name plays no part: entries are found by section and key alone. Reads leave no
// trace line.
std::string ScriptedPlatform::ReadSetting(const std::string&, const std::string& section,
                                          const std::string& key, const std::string& defaultText) {
    auto it = settings_.find({section, key});
    return it == settings_.end() ? defaultText : it->second;
}

bool ScriptedPlatform::WriteSetting(const std::string&, const std::string& section, const std::string& key,
                                    const std::string& text) {
    Line("write " + section + " " + key + " " + EscapeTraceText(text));
    // A failing write is still traced, but the store keeps its old value. The failure is
    // remembered until the next commit.
    if (failWrites_) {
        writeFailed_ = true;
        return false;
    }
    settings_[{section, key}] = text;
    return true;
}

// Reports and clears in one step: after a failed write the first commit gives false, and the next
// gives true unless another write failed.
bool ScriptedPlatform::CommitSettings() { return !std::exchange(writeFailed_, false); }

double ScriptedPlatform::NextRandom() {
    // With no numbers left the answer is 0, so a run without random lines is repeatable too.
    if (randoms_.empty()) return 0;
    double value = randoms_.front();
    randoms_.pop_front();
    return value;
}

// The root is ignored. A key exists only through its values: nullopt means that none is stored
// under the path, and a list that is returned has at least one entry.
std::optional<RegistryValues> ScriptedPlatform::ScriptedRegistry::ReadKey(RegistryRoot,
                                                                           const std::string& keyPath) {
    std::optional<RegistryValues> values;
    for (const auto& [where, text] : platform.registry_) {
        if (!SameRegistryName(where.first, keyPath)) continue;
        // Created at the first match, which keeps "no such key" distinct from a key that was
        // found.
        if (!values) values.emplace();
        values->emplace_back(where.second, text);
    }
    return values;
}

bool ScriptedPlatform::FileExists(const std::string& path) { return AssetExists(path); }

// Nothing is started: the attempt is traced, and failStart_ alone decides the answer.
bool ScriptedPlatform::StartProgram(const std::string& path) {
    Line("start " + path);
    return !failStart_;
}

}  // namespace kelda
