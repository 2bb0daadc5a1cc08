// Placeholder until the registry layer lands: no key exists.
#include "platform/qt/QtRegistry.h"

namespace kelda::qt {

long QtRegistry::Open(RegistryRoot, const std::string&, RegistryKey& key) {
    key = 0;
    return ERROR_FILE_NOT_FOUND;
}

long QtRegistry::Query(RegistryKey, const std::string&, unsigned&, std::vector<char>&, unsigned&) {
    return ERROR_FILE_NOT_FOUND;
}

long QtRegistry::Close(RegistryKey) { return ERROR_SUCCESS; }

}  // namespace kelda::qt
