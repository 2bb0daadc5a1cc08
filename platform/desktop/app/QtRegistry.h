// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Registry reads on a system without a registry: string values by key path
// and value name from one system-wide INI file, KELDA/registry.ini in the
// system configuration folders ($XDG_CONFIG_DIRS, by default /etc/xdg).
// Each section names a key under its root, each line a value:
//
//     [HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO]
//     PATH=/usr/bin/hardinfo
//
// The file is read afresh on each key opened.
#pragma once

#include <QString>

#include "platform/services/Registry.h"

namespace kelda::qt {

class QtRegistry : public RegistryStore {
public:
    std::optional<RegistryValues> ReadKey(RegistryRoot root, const std::string& keyPath) override;

    // The file read, or the empty text when no system folder holds one.
    static QString File();
};

}  // namespace kelda::qt
