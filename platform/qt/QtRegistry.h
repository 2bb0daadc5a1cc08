// Registry reads on a system without a registry: string values by key path
// and value name from a system-wide INI file.
#pragma once

#include <string>
#include <vector>

#include "platform/Platform.h"

namespace kelda::qt {

class QtRegistry {
public:
    long Open(RegistryRoot root, const std::string& keyPath, RegistryKey& key);
    long Query(RegistryKey key, const std::string& valueName, unsigned& type,
               std::vector<char>& buffer, unsigned& size);
    long Close(RegistryKey key);
};

}  // namespace kelda::qt
