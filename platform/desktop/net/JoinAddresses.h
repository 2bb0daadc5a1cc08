// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a friend on the same network reaches this machine: its IPv4
// addresses on interfaces that are up, the loopback only when there is no
// other (a friend on this machine alone can join then).
#pragma once

#include <QHostAddress>
#include <QList>
#include <QStringList>

namespace kelda::qt {

// What the choice needs of one network interface.
struct InterfaceSeen {
    bool up = false;
    bool loopback = false;
    QList<QHostAddress> addresses;
};

// The first `most` IPv4 addresses to join at, in the interfaces' order.
QStringList ChooseJoinAddresses(const QList<InterfaceSeen>& interfaces, qsizetype most = 2);

// The same for this machine's interfaces as they are now.
QStringList JoinAddressesOfThisMachine(qsizetype most = 2);

}  // namespace kelda::qt
