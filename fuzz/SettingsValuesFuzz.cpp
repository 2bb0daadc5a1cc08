// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Any bytes as the settings file: every value the game reads from it ("GS",
// the names and scores of the table) comes back from a rewrite as it was;
// the speed is a timer interval; a game over stores a sorted table of
// decimal scores and shows each name as it was stored.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/Game.h"
#include "platform/posix/IniText.h"
#include "platform/scripted/ScriptedPlatform.h"
#include "storage/HighScores.h"
#include "storage/Settings.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

long long Decimal(const std::string& text) {
    long long value = 0;
    auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    Check(error == std::errc() && stop == text.data() + text.size());
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kelda::posix::IniText;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const IniText file = IniText::Parse(text);

    std::ostringstream trace;
    kelda::ScriptedPlatform platform(trace);
    kelda::Game game(platform);
    IniText rewritten = IniText::Parse(file.Text());
    IniText copied;
    auto take = [&](const std::string& section, const std::string& key) {
        auto value = file.Get(section, key);
        Check(rewritten.Get(section, key) == value);  // a rewrite keeps every value
        if (!value) return;
        copied.Set(section, key, *value);
        Check(IniText::Parse(copied.Text()).Get(section, key) == value);  // and so does escaping
        platform.SetStoredSetting(section, key, *value);
    };
    take("SPEED", "GS");
    for (int n = 1; n <= 10; ++n) {
        take("HSX", std::to_string(n) + "P");
        take("HSX", std::to_string(n) + "S");
    }

    const int speed = kelda::GameSpeedFromText(kelda::LoadValue(game, "KELDA", "SPEED", "GS", "1"));
    Check(speed >= 1 && speed <= 500);

    game.gs.Score1 = static_cast<kelda::int16>(size % 32768);
    game.gs.Score2 = static_cast<kelda::int16>((size * 7) % 32768);
    kelda::CheckHighScores(game);  // every box takes its default: a name box Cancel
    long long last = 0;
    for (int n = 1; n <= 10; ++n) {
        long long score = Decimal(platform.Settings().at({"HSX", std::to_string(n) + "S"}));
        Check(n == 1 || score <= last);
        last = score;
    }
    kelda::mnuHS_Click(game);
    return 0;
}
