// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/IniText.h"

#include <algorithm>

namespace kelda::posix {

namespace {

// Turns INI text into sections of entries and back, and converts single names and values between
// their plain and written forms. Parse splits the text into lines and stores names and values
// still as written; Text puts them out again. Get and Set escape the names they are given, look
// them up by that spelling and convert only the value they touch. Vectors keep the file's order
// while hash maps beside them hold positions, so an append must go into both.
constexpr char kHex[] = "0123456789ABCDEF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One UTF-16 code unit of a \x or octal escape, as UTF-8.
void AppendCodeUnit(std::string& out, unsigned unit) {
    if (unit < 0x80) {
        out += static_cast<char>(unit);
    } else if (unit < 0x800) {
        // Each trailing byte takes six bits of the unit and the lead byte the rest: 0xE9 splits
        // into 0x03 and 0x29 and is written as C3 A9.
        out += static_cast<char>(0xC0 | (unit >> 6));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (unit >> 12));
        out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    }
}

void ChopBlanks(std::string& text, std::size_t limit) {
    while (text.size() > limit && IsBlank(text.back())) text.pop_back();
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Past a line end at `i`: one of LF, CR, CR LF and LF CR.
std::size_t PastLineEnd(std::string_view text, std::size_t i) {
    if (i + 1 < text.size() && IsLineEnd(text[i + 1]) && text[i + 1] != text[i]) return i + 2;
    return i + 1;
}

// Where the line that starts at `i` ends, as Qt's reader ends it: at a line
// end outside quotes and not escaped by a backslash, so that a backslash
// continues a line and a quoted value may hold line breaks; a comment after
// a ';' outside quotes runs to the next line end, whatever it holds.
std::size_t LineEnd(std::string_view text, std::size_t i) {
    bool inQuotes = false;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            i = IsLineEnd(text[i + 1]) ? PastLineEnd(text, i + 1) : i + 2;
            continue;
        }
        if (c == '"') inQuotes = !inQuotes;
        else if (!inQuotes && IsLineEnd(c)) return i;
        else if (!inQuotes && c == ';') return std::min(text.find_first_of("\r\n", i), text.size());
        ++i;
    }
    return text.size();
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether a line, written as it is, would run on into the next one as
// LineEnd reads it: a quote left open (it ran to the end of the file), or a
// backslash at its very end, before nothing or a line break.
bool RunsOn(std::string_view line) {
    bool inQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\') {
            if (i + 1 == line.size()) return true;
            i = IsLineEnd(line[i + 1]) ? PastLineEnd(line, i + 1) - 1 : i + 1;
            if (i + 1 == line.size() && IsLineEnd(line[i])) return true;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (!inQuotes && c == ';') {
            return false;  // a comment, to the line end
        }
    }
    return inQuotes;
}

}  // namespace

// A slash becomes a backslash and other special characters a percent sign with two hex digits: "a
// b/c" is written a%20b\c. A backslash in the key itself becomes %5C, so the two stay apart.
std::string EscapedKey(std::string_view key) {
    std::string out;
    for (char c : key) {
        auto u = static_cast<unsigned char>(c);
        if (c == '/') {
            out += '\\';
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                   c == '-' || c == '.') {
            out += c;
        } else {
            out += '%';
            out += kHex[u / 16];
            out += kHex[u % 16];
        }
    }
    return out;
}

std::string EscapedValue(std::string_view value) {
    // A leading @ is doubled, @home becoming @@home, so that the reader does not take the text for
    // one of Qt's marks.
    std::string out = value.starts_with('@') ? "@" : "";
    bool quotes = false;
    bool escapeNextIfDigit = false;  // "\x1" then "2" must not read as "\x12"
    for (char c : value) {
        auto u = static_cast<unsigned char>(c);
        if (c == ';' || c == ',' || c == '=') quotes = true;
        if (escapeNextIfDigit && HexDigit(c) >= 0) {
            out += "\\x";
            out += kHex[u / 16];
            out += kHex[u % 16];
            // The flag stays set, since this escape too would swallow a hex digit after it: byte 1
            // and then "23" is written \x01\x32\x33.
            continue;
        }
        escapeNextIfDigit = false;
        switch (c) {
            case '\0': out += "\\0"; escapeNextIfDigit = true; break;
            case '\a': out += "\\a"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\v': out += "\\v"; break;
            case '"':
            case '\\': out += '\\'; out += c; break;
            default:
                if (u < 0x20) {
                    out += "\\x";
                    out += kHex[u / 16];
                    out += kHex[u % 16];
                    escapeNextIfDigit = true;
                } else {
                    out += c;  // UTF-8 goes through as it is
                }
        }
    }
    // Spaces at either end would be trimmed on reading; tabs need no check, being escaped already.
    // Quotes inside the text carry a backslash by now and cannot end the outer pair.
    if (quotes || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) out = '"' + out + '"';
    return out;
}

std::string UnescapedValue(std::string_view written) {
    static constexpr std::pair<char, char> kEscapes[] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                                         {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'"', '"'},
                                                         {'?', '?'}, {'\'', '\''}, {'\\', '\\'}};
    std::vector<std::string> list;  // an unquoted comma makes a list
    std::string text;
    bool inQuotes = false, quoted = false;
    std::size_t chopLimit = 0;
    std::size_t i = 0;
    const std::size_t n = written.size();
    auto skipBlanks = [&] {
        while (i < n && IsBlank(written[i])) ++i;
        chopLimit = text.size();
    };
    skipBlanks();
    while (i < n) {
        char c = written[i];
        if (c == '\\') {
            if (++i >= n) break;
            if (IsLineEnd(written[i])) {  // a continued line: the break is dropped
                i = PastLineEnd(written, i);
                chopLimit = text.size();
                continue;
            }
            char e = written[i++];
            auto known = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                      [e](const auto& p) { return p.first == e; });
            if (known != std::end(kEscapes)) {
                text += known->second;
            } else if (e == 'x' || (e >= '0' && e <= '7')) {
                const bool hex = e == 'x';
                unsigned unit = hex ? 0 : static_cast<unsigned>(e - '0');
                for (; i < n; ++i) {
                    int d = hex ? HexDigit(written[i]) : (written[i] >= '0' && written[i] <= '7' ? written[i] - '0' : -1);
                    if (d < 0) break;
                    unit = ((unit * (hex ? 16 : 8)) + static_cast<unsigned>(d)) & 0xFFFF;
                }
                AppendCodeUnit(text, unit);
            }  // any other escaped character is dropped
            chopLimit = text.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) skipBlanks();
        } else if (c == ',' && !inQuotes) {
            if (!quoted) ChopBlanks(text, chopLimit);
            list.push_back(std::move(text));
            text.clear();
            quoted = false;
            ++i;
            skipBlanks();
        } else if (c == ';' && !inQuotes) {
            break;  // a comment to the end of the line
        } else {
            text += c;
            ++i;
        }
    }
    if (!quoted) ChopBlanks(text, chopLimit);
    if (!list.empty()) {
        list.push_back(std::move(text));
        text.clear();
        for (std::size_t k = 0; k < list.size(); ++k) text += (k ? ", " : "") + list[k];
    }
    // Qt's marks for values that are not texts; "@@" is a text that starts with "@".
    if (text.starts_with("@@")) return text.substr(1);
    if (text.starts_with("@ByteArray(") && text.ends_with(')')) return text.substr(11, text.size() - 12);
    return text;
}

IniText IniText::Parse(std::string_view text) {
    IniText ini;
    if (text.starts_with(kByteOrderMark)) {  // as some editors start a UTF-8 file
        ini.byteOrderMark_ = true;
        text.remove_prefix(kByteOrderMark.size());
    }
    Section* section = &ini.sections_.front();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = LineEnd(text, start);
        std::string_view line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            std::size_t close = line.find(']');
            std::string name(Trimmed(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1)));
            section = ini.Find(name);  // a section named again goes on where it was
            if (!section) section = &ini.Add(std::move(name));
            continue;
        }
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        std::string key(Trimmed(line.substr(0, equals)));
        std::string value(Trimmed(line.substr(equals + 1)));
        auto [at, added] = section->index.try_emplace(key, section->entries.size());
        if (added) section->entries.push_back({std::move(key), std::move(value)});
        else section->entries[at->second].value = std::move(value);  // the last one counts
    }
    return ini;
}

std::string IniText::Text() const {
    std::string out;
    for (const Section& section : sections_) {
        if (section.entries.empty()) continue;
        if (!out.empty()) out += '\n';
        if (&section != &sections_.front()) {
            std::string header = '[' + section.name + ']';
            out += header + (RunsOn(header) ? "\"\n" : "\n");
        }
        for (const Entry& e : section.entries) {
            // A line that would run on is written so that it reads the same
            // and ends at its own line end: its value escaped afresh, and
            // a quote opened in the key closed.
            std::string line = e.key + '=' + e.value;
            if (RunsOn(line)) line = e.key + '=' + EscapedValue(UnescapedValue(e.value));
            out += line + (RunsOn(line) ? "\"\n" : "\n");
        }
    }
    return byteOrderMark_ ? std::string(kByteOrderMark) + out : out;
}

// The pointer leads into sections_ and holds only until the next Add, which may move the vector's
// contents.
IniText::Section* IniText::Find(const std::string& name) {
    auto at = sectionIndex_.find(name);
    return at == sectionIndex_.end() ? nullptr : &sections_[at->second];
}

const IniText::Section* IniText::Find(const std::string& name) const {
    auto at = sectionIndex_.find(name);
    return at == sectionIndex_.end() ? nullptr : &sections_[at->second];
}

IniText::Section& IniText::Add(std::string name) {
    // This must come before the push_back: the size is still the new section's position, and name
    // has not been moved away yet. Callers make sure the name is new.
    sectionIndex_.emplace(name, sections_.size());
    sections_.push_back({std::move(name), {}, {}});
    return sections_.back();
}

std::optional<std::string> IniText::Get(std::string_view section, std::string_view key) const {
    const Section* s = Find(EscapedKey(section));
    if (!s) return std::nullopt;
    auto at = s->index.find(EscapedKey(key));
    if (at == s->index.end()) return std::nullopt;
    return UnescapedValue(s->entries[at->second].value);
}

// A new section goes to the end of the file and a new key to the end of its section. A known key
// keeps its place, but its whole written value is replaced, along with a comment after it.
void IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
    std::string name = EscapedKey(section);
    Section* s = Find(name);
    if (!s) s = &Add(std::move(name));
    std::string k = EscapedKey(key);
    auto [at, added] = s->index.try_emplace(k, s->entries.size());
    if (added) s->entries.push_back({std::move(k), EscapedValue(value)});
    else s->entries[at->second].value = EscapedValue(value);
}

}  // namespace kelda::posix
