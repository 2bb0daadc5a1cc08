// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Registry reads, RegOpenKeyExA / RegQueryValueExA / RegCloseKey: a table of
// open key handles over a store that finds a key's values. Key paths and
// value names match without regard to case, as in a registry; string values
// only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Platform.h"

namespace kelda {

constexpr long ERROR_INVALID_HANDLE = 6;

// A key's values in the order they were given; a name given twice keeps its
// last value.
using RegistryValues = std::vector<std::pair<std::string, std::string>>;  // name, text

class RegistryStore {
public:
    virtual ~RegistryStore() = default;
    // nullopt: no such key.
    virtual std::optional<RegistryValues> ReadKey(RegistryRoot root, const std::string& keyPath) = 0;
};

// Names compared as the registry does: letters without regard to case.
bool SameRegistryName(const std::string& a, const std::string& b);
const char* RegistryRootName(RegistryRoot root);  // "HKEY_LOCAL_MACHINE"

class RegistryKeys : public RegistryService {
public:
    explicit RegistryKeys(RegistryStore& store) : store_(store) {}

    long RegOpenKeyExA(RegistryRoot root, const std::string& keyPath, RegistryKey& key) override;
    // Copies the text with its terminating zero into buffer; size is the
    // bytes it needs, also when they do not fit (ERROR_MORE_DATA).
    long RegQueryValueExA(RegistryKey key, const std::string& valueName, unsigned& type,
                          std::vector<char>& buffer, unsigned& size) override;
    long RegCloseKey(RegistryKey key) override;

private:
    RegistryStore& store_;
    std::map<RegistryKey, RegistryValues> open_;
    RegistryKey next_ = 1;
};

}  // namespace kelda
