// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/scripted/ScenarioReader.h"

#include <charconv>
#include <optional>
#include <sstream>

#include "platform/scripted/ScenarioText.h"
#include "platform/scripted/StateLine.h"
#include "storage/GameSpeed.h"

namespace kelda {

namespace {

// Splits at runs of white space, so a line of blanks gives no words and a trailing carriage return
// belongs to none.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The rest of the line after `count` words and one blank.
std::string RestAfter(const std::string& line, int count) {
    // Each step passes one blank, not a run of them, so the words before the text must be parted
    // by single blanks. Further blanks belong to the text: "answer text  Ann" with count 2 gives "
    // Ann", and "answer text" gives "".
    std::size_t pos = 0;
    for (int i = 0; i < count; ++i) {
        pos = line.find(' ', pos);
        if (pos == std::string::npos) return "";
        ++pos;
    }
    return line.substr(pos);
}

// The whole text must be the number: "12x" stops at the x and is refused, as are "", "+5" and a
// value too large for long.
std::optional<long> ParseInteger(const std::string& text) {
    long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<double> ParseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::istringstream in(text);
    // A new stream takes the global locale, under which a decimal comma could be expected; the
    // classic one reads "0.5" the same everywhere.
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    // Reading up to the last character sets eof; in "0.5x" the x is left over, so the text is
    // refused.
    if (in.fail() || !in.eof()) return std::nullopt;
    return value;
}

// The registry line's key path and value name are single words, so a plus stands for each blank in
// them. A plus itself cannot be written there.
std::string Unplus(std::string text) {
    for (char& c : text)
        if (c == '+') c = ' ';
    return text;
}

// Matches the exact spelling that MenuItemName gives. An item left out of this list cannot be
// clicked from a scenario.
std::optional<MenuItem> MenuItemByName(const std::string& name) {
    for (MenuItem m : {MenuItem::mnuNewGame, MenuItem::mnupause, MenuItem::mnuGS, MenuItem::mnuHS,
                       MenuItem::mnuClear, MenuItem::mnuExit, MenuItem::mnuKB, MenuItem::mnuAbt})
        if (name == MenuItemName(m)) return m;
    return std::nullopt;
}

// Being noreturn, it lets callers use an optional straight after the check that calls it, and lets
// ReadLine end without a return.
[[noreturn]] void Bad(int number, const std::string& what) { throw ScenarioError(number, what); }

int Code(int number, const std::vector<std::string>& w) {
    if (w.size() != 2) Bad(number, w[0] + " takes one code");
    auto code = ParseInteger(w[1]);
    // Beyond int the code cannot be any key's or notification's.
    if (!code || *code < -2147483647 || *code > 2147483647) Bad(number, "not a code: " + w[1]);
    return static_cast<int>(*code);
}

// Checks only the form of the answer. Whether the dialog that takes it accepts its kind is known
// only when the game opens one, so the line number travels with the answer for that later error.
DialogAnswer ParseAnswer(int number, const std::string& line, const std::vector<std::string>& w) {
    if (w.size() < 2) Bad(number, "answer needs a kind");
    DialogAnswer a;
    a.kind = w[1];
    a.line = number;
    if (a.kind == "text") {
        // Cut from the raw line rather than joined from the words, so blanks inside the text
        // survive.
        a.text = UnescapeScenarioText(RestAfter(line, 2));
    } else if (a.kind == "speed") {
        if (w.size() != 3) Bad(number, "answer speed takes N");
        auto n = ParseInteger(w[2]);
        if (!n || *n < kGameSpeedMin || *n > kGameSpeedMax)
            Bad(number, "speed must be " + std::to_string(kGameSpeedMin) + " … " + std::to_string(kGameSpeedMax));
        a.speed = static_cast<int>(*n);
    } else if (a.kind == "ok" || a.kind == "yes" || a.kind == "no" || a.kind == "cancel" || a.kind == "sysinfo") {
        if (w.size() != 2) Bad(number, "answer " + a.kind + " takes nothing more");
    } else {
        Bad(number, "unknown answer: " + a.kind);
    }
    return a;
}

// Splits at the first equals sign, so a value may be empty or hold further ones: "A=b=c" is the
// name A with the value "b=c". The names are checked here, the values not until the line is run.
void ParseExpect(int number, const std::vector<std::string>& w, Directive& d) {
    if (w.size() < 2) Bad(number, "expect needs NAME=VALUE");
    for (std::size_t i = 1; i < w.size(); ++i) {
        std::size_t eq = w[i].find('=');
        if (eq == std::string::npos) Bad(number, "expect takes NAME=VALUE, not " + w[i]);
        std::string name = w[i].substr(0, eq);
        if (!IsStateName(name)) Bad(number, "no such field: " + name);
        d.expected.emplace_back(name, w[i].substr(eq + 1));
    }
}

// The line must hold at least one word, since w[0] is read unchecked; Next skips the lines that
// hold none.
void Parse(int number, const std::string& line, Directive& d) {
    std::vector<std::string> w = Words(line);
    const std::string& name = w[0];
    // The caller reuses one Directive for the whole scenario, so without this reset the numbers or
    // expected values of earlier lines would pile up.
    d = Directive{};
    d.line = number;
    if (name == "random") {
        d.kind = DirectiveKind::Random;
        if (w.size() < 2) Bad(number, "random needs a number");
        for (std::size_t i = 1; i < w.size(); ++i) {
            auto v = ParseNumber(w[i]);
            if (!v || *v < 0 || *v >= 1) Bad(number, "not a number 0 <= V < 1: " + w[i]);
            d.numbers.push_back(*v);
        }
    } else if (name == "setting") {
        d.kind = DirectiveKind::Setting;
        if (w.size() < 3) Bad(number, "setting needs SECTION KEY TEXT");
        d.first = w[1];
        d.second = w[2];
        d.text = UnescapeScenarioText(RestAfter(line, 3));
    } else if (name == "failwrites" || name == "failstart") {
        d.kind = name == "failwrites" ? DirectiveKind::FailWrites : DirectiveKind::FailStart;
        if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) Bad(number, name + " takes on or off");
        d.on = w[1] == "on";
    } else if (name == "missing") {
        d.kind = DirectiveKind::Missing;
        if (w.size() != 2) Bad(number, "missing takes one name");
        d.text = w[1];
    } else if (name == "registry") {
        d.kind = DirectiveKind::Registry;
        if (w.size() < 3) Bad(number, "registry needs KEYPATH VALUENAME TEXT");
        d.first = Unplus(w[1]);
        d.second = Unplus(w[2]);
        // Taken as it stands, without the escapes of a setting: in C:\new the backslash and the n
        // stay two characters.
        d.text = RestAfter(line, 3);
    } else if (name == "exists") {
        d.kind = DirectiveKind::Exists;
        // The rest of the line, not one word, because a path may hold blanks.
        d.text = RestAfter(line, 1);
        if (d.text.empty()) Bad(number, "exists needs a path");
    } else if (name == "answer") {
        d.kind = DirectiveKind::Answer;
        d.answer = ParseAnswer(number, line, w);
    } else if (name == "keydown" || name == "keyup" || name == "keypress") {
        d.kind = name == "keydown" ? DirectiveKind::KeyDown
                 : name == "keyup" ? DirectiveKind::KeyUp
                                   : DirectiveKind::KeyPress;
        d.code = Code(number, w);
    } else if (name == "click") {
        d.kind = DirectiveKind::Click;
        if (w.size() != 2) Bad(number, "click takes one menu item");
        auto item = MenuItemByName(w[1]);
        if (!item) Bad(number, "no such menu item: " + w[1]);
        d.item = *item;
    } else if (name == "notify") {
        d.kind = DirectiveKind::Notify;
        d.code = Code(number, w);
        // The wParam is unsigned where PostNotify takes it, so a negative code would turn into a
        // huge one.
        if (d.code < 0) Bad(number, "notify takes a wParam of 0 or more");
    } else if (name == "tick") {
        d.kind = DirectiveKind::Tick;
        if (w.size() > 2) Bad(number, "tick takes at most one count");
        // Without a count the one from Directive{} stands. A count of 0 is allowed: it delivers no
        // event but still starts the game.
        if (w.size() == 2) {
            auto n = ParseInteger(w[1]);
            if (!n || *n < 0) Bad(number, "not a tick count: " + w[1]);
            d.count = *n;
        }
    } else if (name == "set") {
        d.kind = DirectiveKind::Set;
        if (w.size() != 3) Bad(number, "set takes NAME VALUE");
        bool integer = false;
        if (!IsSettableField(w[1], integer)) Bad(number, "no such field: " + w[1]);
        // Read as a double even for an integer field, then tested: 40000 fails the range, and 2.5
        // fails because its cast gives 2.
        auto value = ParseNumber(w[2]);
        if (!value) Bad(number, "not a number: " + w[2]);
        // The range first: a double far outside long's range cannot be cast to it.
        if (integer && (*value < -32768 || *value > 32767 || *value != static_cast<long>(*value)))
            Bad(number, w[1] + " takes a 16-bit integer");
        d.field = w[1];
        d.value = *value;
    } else if (name == "state") {
        d.kind = DirectiveKind::State;
        if (w.size() != 1) Bad(number, "state takes nothing");
    } else if (name == "expect") {
        d.kind = DirectiveKind::Expect;
        ParseExpect(number, w, d);
    } else {
        Bad(number, "unknown directive: " + name);
    }
}

}  // namespace

// Takes characters straight from the stream buffer, so the length limit is checked before each one
// is stored.
bool ScenarioReader::ReadLine(std::string& line) {
    line.clear();
    std::streambuf* in = in_.rdbuf();
    if (!in) return false;
    // Counted before reading, so that a fault found within the line names that line.
    ++number_;
    try {
        for (;;) {
            std::streambuf::int_type c = in->sbumpc();
            if (std::streambuf::traits_type::eq_int_type(c, std::streambuf::traits_type::eof())) {
                // Nothing read since the last line feed means the input ended cleanly.
                if (line.empty()) {
                    --number_;  // a stream that grows reads on from the same line
                    return false;
                }
                // A last line without its line feed was cut off: a recording
                // whose writer was stopped, or a file that was not copied whole.
                Bad(number_, "the line is cut off (no line feed at its end)");
            }
            if (c == '\n') return true;
            // Tested before the character is added: a line of exactly kLongestScenarioLine
            // characters passes if its line feed comes next.
            if (line.size() == kLongestScenarioLine) Bad(number_, "the line is longer than 1 MiB");
            line += std::streambuf::traits_type::to_char_type(c);
        }
    } catch (const std::ios_base::failure&) {
        // The file stopped being readable (a read error, a folder).
        Bad(number_, "the file cannot be read");
    }
}

// Skipped lines are counted too, so an error names the line as an editor shows it. A comment needs
// its # in the first column; after a blank it is read as an unknown directive.
bool ScenarioReader::Next(Directive& directive) {
    std::string line;
    while (ReadLine(line)) {
        // Lets files with CR LF line ends work: otherwise the carriage return would end up in
        // texts and paths taken by RestAfter.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A line of blanks is as empty as an empty one: it holds no word.
        if (Words(line).empty() || line[0] == '#') continue;
        Parse(number_, line, directive);
        return true;
    }
    return false;
}

// Does nothing for a directive that acts on the running game; the caller has to route those
// elsewhere, as ScenarioRun does by IsSetup.
void ApplySetup(ScriptedPlatform& platform, const Directive& d) {
    switch (d.kind) {
        case DirectiveKind::Random:
            for (double v : d.numbers) platform.QueueRandom(v);
            break;
        case DirectiveKind::Setting: platform.SetStoredSetting(d.first, d.second, d.text); break;
        case DirectiveKind::FailWrites: platform.SetFailWrites(d.on); break;
        case DirectiveKind::Missing: platform.SetMissing(d.text); break;
        case DirectiveKind::Registry: platform.SetRegistryValue(d.first, d.second, d.text); break;
        case DirectiveKind::Exists: platform.SetExists(d.text); break;
        case DirectiveKind::FailStart: platform.SetFailStart(d.on); break;
        case DirectiveKind::Answer: platform.QueueAnswer(d.answer); break;
        default: break;
    }
}

}  // namespace kelda
