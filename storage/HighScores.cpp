// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/HighScores.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "storage/Settings.h"

namespace kelda {

namespace {

constexpr const char* kApp = "KELDA";
constexpr const char* kSection = "HSX";
constexpr int kPlaces = 10;
constexpr const char* kNobody = "NOBODY";
constexpr const char* kNoScore = "0";

std::string NameKey(int place) { return std::to_string(place) + "P"; }
std::string ScoreKey(int place) { return std::to_string(place) + "S"; }

// A stored score as a number. The game writes only decimal integers; any
// other text came from outside the game and counts as 0, wherever it is
// ranked, shown or written back.
std::optional<long long> Decimal(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

long long ScoreValue(const std::string& text) { return Decimal(text).value_or(0); }

// At least five digits with leading zeros: 120 gives 00120.
std::string FiveDigits(long long value) {
    unsigned long long magnitude = static_cast<unsigned long long>(value);
    if (value < 0) magnitude = 0ULL - magnitude;
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

struct Place {
    std::string name;
    std::string score;  // as held; the empty text only on a spare place
    bool operator==(const Place&) const = default;
};
using Table = std::vector<Place>;

// A spare place, empty, ranks below every score.
bool Higher(const Place& a, const Place& b) {
    if (a.score.empty()) return false;
    if (b.score.empty()) return true;
    return ScoreValue(a.score) > ScoreValue(b.score);
}

Table LoadTable(Game& g) {
    Table table;
    for (int n = 1; n <= kPlaces; ++n)
        table.push_back({LoadValue(g, kApp, kSection, NameKey(n), kNobody),
                         LoadValue(g, kApp, kSection, ScoreKey(n), kNoScore)});
    return table;
}

std::string AskName(Game& g, const char* prompt) {
    std::string name = g.platform.AskText(prompt);  // Cancel gives the empty text too
    return name.empty() ? "NONE" : name;
}

constexpr const char* kNotSaved = "The high-score table could not be saved.";

void TellNotSaved(Game& g) { g.platform.ShowMessage(kNotSaved, MessageButtons::OK, MessageIcon::None, ""); }

}  // namespace

void CheckHighScores(Game& g) {
    const long long score1 = g.gs.Score1;
    const long long score2 = g.gs.Score2;

    // Both players are judged against the table as loaded.
    const Table loaded = LoadTable(g);
    bool qualifies1 = false, qualifies2 = false;
    for (const Place& place : loaded) {
        qualifies1 = qualifies1 || score1 > ScoreValue(place.score);
        qualifies2 = qualifies2 || score2 > ScoreValue(place.score);
    }
    std::optional<Place> entry1, entry2;
    if (qualifies1) entry1 = Place{AskName(g, kPlayerOneNamePrompt), std::to_string(score1)};
    if (qualifies2) entry2 = Place{AskName(g, kPlayerTwoNamePrompt), std::to_string(score2)};

    // The working table: places 1 … 10, player 1's entry over place 10, and
    // place 11 for player 2's entry or empty. Another copy of the game may
    // have changed the table while the names were typed: then the new
    // entries join the table as it is now, below its own places.
    Table table = LoadTable(g);
    if (table == loaded) {
        if (entry1) table.back() = *entry1;
        table.push_back(entry2.value_or(Place{}));
    } else {
        if (entry1) table.push_back(*entry1);
        if (entry2) table.push_back(*entry2);
    }
    // Only a strictly higher later score passes, so equal scores keep their
    // order and a newcomer never passes an equal score already in the table;
    // on eleven places this is the game's ten bubble passes.
    std::stable_sort(table.begin(), table.end(), Higher);
    table.resize(kPlaces);

    std::string text = "HIGH SCORE\r";
    bool saved = true;
    for (int n = 1; n <= kPlaces; ++n) {
        const Place& place = table[static_cast<std::size_t>(n - 1)];
        const long long value = ScoreValue(place.score);
        text += '\r';
        // The marker follows player 1's score alone, on every place that equals it.
        if (value == score1) text += "-> ";
        text += place.name + " - " + FiveDigits(value);
        saved = SaveValue(g, kApp, kSection, NameKey(n), place.name) == "Completed" && saved;
        // A score text from outside the game is replaced by the number it counted as.
        saved = SaveValue(g, kApp, kSection, ScoreKey(n), Decimal(place.score) ? place.score : kNoScore) ==
                    "Completed" &&
                saved;
    }
    // Writes may only be staged: the table is saved once it is in place.
    const bool committed = CommitValues(g);
    if (!saved || !committed) TellNotSaved(g);
    g.platform.ShowMessage(text, MessageButtons::OK, MessageIcon::None, "");
}

void mnuHS_Click(Game& g) {
    std::string text = "HighScores:\r\n\r\n";
    for (int n = 1; n <= kPlaces; ++n)
        text += LoadValue(g, kApp, kSection, NameKey(n), kNobody) + " - " +
                LoadValue(g, kApp, kSection, ScoreKey(n), kNoScore) + "\r\n";
    g.platform.ShowMessage(text, MessageButtons::OK, MessageIcon::None, "");
}

void mnuClear_Click(Game& g) {
    // No is the default: Enter keeps the table.
    if (g.platform.ShowMessage("Do you want to clear HighScores?", MessageButtons::YesNo | MB_DEFBUTTON2,
                               MessageIcon::None, "") != vbYes)
        return;
    bool saved = true;
    for (int n = 1; n <= kPlaces; ++n) {
        saved = SaveValue(g, kApp, kSection, NameKey(n), kNobody) == "Completed" && saved;
        saved = SaveValue(g, kApp, kSection, ScoreKey(n), kNoScore) == "Completed" && saved;
    }
    const bool committed = CommitValues(g);
    if (!saved || !committed) TellNotSaved(g);
}

}  // namespace kelda
