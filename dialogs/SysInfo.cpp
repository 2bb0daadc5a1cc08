// Placeholder until the system information lookup lands.
#include "dialogs/Help.h"

namespace kelda {

void StartSysInfo(Game& g) {
    g.platform.ShowMessage("System Information Is Unavailable At This Time", MessageButtons::OK,
                           MessageIcon::None, "");
}

bool GetKeyValue(Game&, RegistryRoot, const std::string&, const std::string&, std::string& KeyVal) {
    KeyVal.clear();
    return false;
}

}  // namespace kelda
