// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/Registry.h"

#include <algorithm>

namespace kelda {

namespace {
// Gives out numbered handles to registry keys and answers value queries from the copy of the
// values taken when the key was opened. A later change in the store is therefore not seen through
// an open handle. Names are compared with only the letters A to Z folded.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool SameRegistryName(const std::string& a, const std::string& b) {
    return std::ranges::equal(a, b, [](char x, char y) { return Lower(x) == Lower(y); });
}

const char* RegistryRootName(RegistryRoot root) {
    switch (root) {
        case RegistryRoot::HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    }
    return "?";
}

long RegistryKeys::RegOpenKeyExA(RegistryRoot root, const std::string& keyPath, RegistryKey& key) {
    key = 0;
    std::optional<RegistryValues> values = store_.ReadKey(root, keyPath);
    if (!values) return ERROR_FILE_NOT_FOUND;
    // Opening the same key twice gives two handles, each closed on its own.
    key = next_++;
    open_[key] = std::move(*values);
    return ERROR_SUCCESS;
}

long RegistryKeys::RegQueryValueExA(RegistryKey key, const std::string& valueName, unsigned& type,
                                       std::vector<char>& buffer, unsigned& size) {
    auto open = open_.find(key);
    if (open == open_.end()) return ERROR_INVALID_HANDLE;
    const RegistryValues& values = open->second;
    // Searching from the back lets the last duplicate win: with Path=a then PATH=b, a query for
    // path gives b.
    auto value = std::find_if(values.rbegin(), values.rend(),
                              [&](const auto& v) { return SameRegistryName(v.first, valueName); });
    if (value == values.rend()) return ERROR_FILE_NOT_FOUND;

    const std::string& text = value->second;
    type = REG_SZ;
    size = static_cast<unsigned>(text.size() + 1);  // with its terminating zero
    // Type and size are already set here, so the caller can enlarge the buffer and ask again:
    // "abc" needs 4, and a buffer of 3 is left untouched.
    if (size > buffer.size()) return ERROR_MORE_DATA;
    std::copy(text.begin(), text.end(), buffer.begin());
    buffer[text.size()] = '\0';
    return ERROR_SUCCESS;
}

// Erasing reports how many entries went, so closing a handle a second time returns
// ERROR_INVALID_HANDLE.
long RegistryKeys::RegCloseKey(RegistryKey key) { return open_.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; }

}  // namespace kelda
