// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The text of a settings file in the INI dialect of Qt's QSettings, so that
// files written by earlier versions of the game read the same and files
// written now read the same with Qt's own reader:
//
//     [HSX]
//     1P=ACE
//     2P="a, b"
//     3P=tab\there
//
// Values are kept as written in the file; only the values read or set are
// unescaped or escaped, so every other section survives a rewrite byte-exact.
// Lines are read as Qt reads them: a UTF-8 byte-order mark at the start is
// skipped (and written again), a backslash at a line's end continues it,
// and a quoted value may span lines.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelda::posix {

class IniText {
public:
    IniText() { Add(""); }  // the keys before the first section
    static IniText Parse(std::string_view text);
    std::string Text() const;

    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    void Set(std::string_view section, std::string_view key, std::string_view value);

private:
    struct Entry {
        std::string key;    // as written in the file
        std::string value;  // as written in the file, escaped
    };
    struct Section {
        std::string name;  // as written between the brackets
        std::vector<Entry> entries;
        std::unordered_map<std::string, std::size_t> index;  // key → entry
    };
    Section* Find(const std::string& name);
    const Section* Find(const std::string& name) const;
    Section& Add(std::string name);

    std::vector<Section> sections_;
    bool byteOrderMark_ = false;  // the file started with one, and keeps it
    std::unordered_map<std::string, std::size_t> sectionIndex_;  // name → section
};

// Qt's escapes for a section or key name and for a text value, and back.
std::string EscapedKey(std::string_view key);
std::string EscapedValue(std::string_view value);
std::string UnescapedValue(std::string_view written);

}  // namespace kelda::posix
