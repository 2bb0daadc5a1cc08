// Registry reads on a system without a registry: string values by key path
// and value name from one system-wide INI file, KELDA/registry.ini in the
// system configuration folders ($XDG_CONFIG_DIRS, by default /etc/xdg).
// Each section names a key under its root, each line a value:
//
//     [HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO]
//     PATH=/usr/bin/hardinfo
//
// Key paths and value names match without regard to case, as in a registry.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "platform/Platform.h"

namespace kelda::qt {

constexpr long ERROR_INVALID_HANDLE = 6;

class QtRegistry {
public:
    long Open(RegistryRoot root, const std::string& keyPath, RegistryKey& key);
    long Query(RegistryKey key, const std::string& valueName, unsigned& type,
               std::vector<char>& buffer, unsigned& size);
    long Close(RegistryKey key);

    // The file read, or the empty text when no system folder holds one.
    static QString File();

private:
    using Values = std::vector<std::pair<QString, std::string>>;  // name, text
    std::map<RegistryKey, Values> open_;
    RegistryKey next_ = 1;
};

}  // namespace kelda::qt
