// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/scripted/Recorder.h"

#include "platform/scripted/DirectiveFormat.h"
#include "platform/scripted/StateLine.h"

namespace kelda {

namespace {

// A set-up line, written as the reader reads it.
std::string SetupLine(DirectiveKind kind, const std::string& first, const std::string& second,
                      const std::string& text) {
    Directive d;
    d.kind = kind;
    d.first = first;
    d.second = second;
    d.text = text;
    return FormatDirective(d);
}

}  // namespace

void Recorder::Write(const std::string& line) { out_ << line << '\n' << std::flush; }

void Recorder::Begin(const std::vector<SettingEntry>& settings, const std::vector<std::string>& missingAssets) {
    Write("# A game of KELDA: kelda --play FILE shows it, kelda-replay FILE prints it.");
    for (const SettingEntry& s : settings) {
        Write(SetupLine(DirectiveKind::Setting, s.section, s.key, s.text));
        store_[{s.section, s.key}] = s.text;
    }
    for (const std::string& name : missingAssets) {
        Write(SetupLine(DirectiveKind::Missing, "", "", name));
        missing_.insert(name);
    }
}

void Recorder::HandlerBegins(Game& g) {
    if (depth_++ == 0) stateBefore_ = StateAssignments(g);
}

void Recorder::HandlerEnds(Game& g, const std::string& line, bool isTick, bool ended) {
    if (--depth_ > 0) {
        if (!line.empty()) later_.push_back(line);
        return;
    }
    // The last state before the end, while the replay still checks one.
    if (ended && !line.empty()) Write("expect " + stateBefore_);
    if (!randoms_.empty()) Write("random" + randoms_);
    for (const std::string& p : pending_) Write(p);
    if (failedWrite_) {
        // Every write of the handler fails in the replay: the ones that went
        // through here are undone in what the replay's store is known to hold.
        for (auto it = written_.rbegin(); it != written_.rend(); ++it) {
            if (it->second.first) store_[it->first] = it->second.second;
            else store_.erase(it->first);
        }
        Write("failwrites on");
    }
    if (failedStart_) Write("failstart on");
    if (!line.empty()) Write(line);
    if (failedWrite_) Write("failwrites off");
    if (failedStart_) Write("failstart off");
    for (const std::string& l : later_) Write(l);
    randoms_.clear();
    pending_.clear();
    later_.clear();
    written_.clear();
    failedWrite_ = failedStart_ = false;
    if (isTick && !ended && ++ticks_ % kTicksBetweenChecks == 0) Write("expect " + StateAssignments(g));
}

void Recorder::Random(double value) { randoms_ += " " + RandomText(value); }

void Recorder::Answer(const std::string& answer) { Pending("answer " + answer); }

void Recorder::SettingRead(const std::string& section, const std::string& key, const std::string& defaultText,
                           const std::string& text) {
    // Only an answer that the replay's store would not give is written: one
    // changed by another program while this one ran.
    auto it = store_.find({section, key});
    if (it == store_.end() ? text == defaultText : it->second == text) return;
    Pending(SetupLine(DirectiveKind::Setting, section, key, text));
    store_[{section, key}] = text;
}

void Recorder::SettingWritten(const std::string& section, const std::string& key, const std::string& text,
                              bool ok) {
    if (!ok) {
        failedWrite_ = true;
        return;
    }
    auto it = store_.find({section, key});
    written_.push_back({{section, key}, {it != store_.end(), it != store_.end() ? it->second : std::string()}});
    store_[{section, key}] = text;
}

void Recorder::Missing(const std::string& assetName) {
    if (missing_.insert(assetName).second) Pending(SetupLine(DirectiveKind::Missing, "", "", assetName));
}

void Recorder::RegistryValue(const std::string& keyPath, const std::string& valueName, const std::string& text) {
    if (registry_.insert({keyPath + '\n' + valueName, text}).second)
        Pending(SetupLine(DirectiveKind::Registry, keyPath, valueName, text));
}

void Recorder::Exists(const std::string& path) {
    if (exists_.insert(path).second) Pending(SetupLine(DirectiveKind::Exists, "", "", path));
}

}  // namespace kelda
