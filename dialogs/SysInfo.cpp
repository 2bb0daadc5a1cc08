// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The About box's System Info button: find the system information tool
// through two registry values and start it, or say that it is unavailable.
#include <algorithm>
#include <vector>

#include "dialogs/Help.h"

namespace kelda {

namespace {

constexpr const char* kUnavailable = "System Information Is Unavailable At This Time";
constexpr unsigned kValueBufferSize = 1024;

void ReportUnavailable(Game& g) {
    g.platform.ShowMessage(kUnavailable, MessageButtons::OK, MessageIcon::None, "");
}

}  // namespace

bool GetKeyValue(Game& g, RegistryRoot KeyRoot, const std::string& KeyName, const std::string& SubKeyRef,
                 std::string& KeyVal) {
    Platform& p = g.platform;
    RegistryKey hKey = 0;
    if (p.RegOpenKeyExA(KeyRoot, KeyName, hKey) != ERROR_SUCCESS) {
        KeyVal.clear();
        return false;
    }

    std::vector<char> tmpVal(kValueBufferSize, '\0');
    unsigned KeyValType = 0;
    unsigned KeyValSize = kValueBufferSize;
    if (p.RegQueryValueExA(hKey, SubKeyRef, KeyValType, tmpVal, KeyValSize) != ERROR_SUCCESS) {
        KeyVal.clear();
        p.RegCloseKey(hKey);
        return false;
    }

    // The size counts the terminating zero when the value has one; never
    // trust it beyond the buffer.
    std::string text(tmpVal.data(), std::min<std::size_t>(KeyValSize, tmpVal.size()));
    if (!text.empty() && text.back() == '\0') text.pop_back();

    // Only string values are read; any other kind yields the empty text.
    KeyVal = KeyValType == REG_SZ ? text : std::string();

    p.RegCloseKey(hKey);
    return true;
}

void StartSysInfo(Game& g) {
    std::string SysInfoPath;

    // The tool's own entry names the program itself: start it as it stands.
    if (GetKeyValue(g, RegistryRoot::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH",
                    SysInfoPath)) {
        if (!g.platform.StartProgram(SysInfoPath)) ReportUnavailable(g);
        return;
    }

    // Otherwise the shared tools entry names the folder the tool lives in.
    if (GetKeyValue(g, RegistryRoot::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO",
                    SysInfoPath)) {
        SysInfoPath += "\\MSINFO32.EXE";
        if (g.platform.FileExists(SysInfoPath)) {
            if (!g.platform.StartProgram(SysInfoPath)) ReportUnavailable(g);
            return;
        }
    }

    ReportUnavailable(g);
}

}  // namespace kelda
