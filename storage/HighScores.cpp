#include "storage/HighScores.h"

#include <array>
#include <charconv>
#include <string>
#include <utility>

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
// other text came from outside the game and counts as 0.
bool IsDecimal(const std::string& text, long long& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

long long ScoreValue(const std::string& text) {
    long long value = 0;
    return IsDecimal(text, value) ? value : 0;
}

// At least five digits with leading zeros: 120 gives 00120.
std::string FiveDigits(long long value) {
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

struct Place {
    std::string name;
    std::string score;  // as held; the empty text only on the spare place 11
};

// Place 11, empty, ranks below every score.
bool Higher(const Place& a, const Place& b) {
    if (a.score.empty()) return false;
    if (b.score.empty()) return true;
    return ScoreValue(a.score) > ScoreValue(b.score);
}

std::string AskName(Game& g, const char* prompt) {
    std::string name = g.platform.AskText(prompt);  // Cancel gives the empty text too
    return name.empty() ? "NONE" : name;
}

}  // namespace

void CheckHighScores(Game& g) {
    const long long score1 = g.gs.Score1;
    const long long score2 = g.gs.Score2;

    // Places 1 … 10 from the store (index 0 unused), place 11 empty.
    std::array<Place, kPlaces + 2> table;
    for (int n = 1; n <= kPlaces; ++n)
        table[n] = {LoadValue(g, kApp, kSection, NameKey(n), kNobody),
                    LoadValue(g, kApp, kSection, ScoreKey(n), kNoScore)};

    // Both players are judged against the table as loaded.
    bool qualifies1 = false, qualifies2 = false;
    for (int n = 1; n <= kPlaces; ++n) {
        qualifies1 = qualifies1 || score1 > ScoreValue(table[n].score);
        qualifies2 = qualifies2 || score2 > ScoreValue(table[n].score);
    }
    if (qualifies1) table[kPlaces] = {AskName(g, "INPUT NAME Player 1:"), std::to_string(score1)};
    if (qualifies2) table[kPlaces + 1] = {AskName(g, "INPUT NAME Player 2:"), std::to_string(score2)};

    // Ten bubble passes over places 1 … 11; only a strictly higher later
    // score swaps, so equal scores keep their order and a newcomer never
    // passes an equal score already in the table.
    for (int pass = 0; pass < 10; ++pass)
        for (int n = 1; n <= kPlaces; ++n)
            if (Higher(table[n + 1], table[n])) std::swap(table[n], table[n + 1]);

    std::string text = "HIGH SCORE\r";
    for (int n = 1; n <= kPlaces; ++n) {
        const Place& place = table[n];
        long long value = 0;
        bool decimal = IsDecimal(place.score, value);
        text += '\r';
        // The marker follows player 1's score alone, on every place that equals it.
        if (value == score1) text += "-> ";
        text += place.name + " - " + FiveDigits(value);
        SaveValue(g, kApp, kSection, NameKey(n), place.name);
        // A score text from outside the game is replaced by the number it counted as.
        SaveValue(g, kApp, kSection, ScoreKey(n), decimal ? place.score : std::to_string(value));
    }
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
    if (g.platform.ShowMessage("Do you want to clear HighScores?", MessageButtons::YesNo,
                               MessageIcon::None, "") != vbYes)
        return;
    for (int n = 1; n <= kPlaces; ++n) {
        SaveValue(g, kApp, kSection, NameKey(n), kNobody);
        SaveValue(g, kApp, kSection, ScoreKey(n), kNoScore);
    }
}

}  // namespace kelda
