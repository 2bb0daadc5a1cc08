// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/net/JoinAddresses.h"

#include <QNetworkInterface>

namespace kelda::qt {

QStringList ChooseJoinAddresses(const QList<InterfaceSeen>& interfaces, qsizetype most) {
    QStringList chosen;
    for (const InterfaceSeen& seen : interfaces) {
        if (!seen.up) continue;
        for (const QHostAddress& address : seen.addresses) {
            if (address.protocol() != QAbstractSocket::IPv4Protocol) continue;
            // A loopback address on a LAN card is no way in for a friend.
            if (seen.loopback || address.isLoopback()) continue;
            const QString text = address.toString();
            if (!chosen.contains(text) && chosen.size() < most) chosen.append(text);
        }
    }
    // With no network up, a second copy on this machine can still join.
    if (chosen.isEmpty() && most > 0) chosen.append(QHostAddress(QHostAddress::LocalHost).toString());
    return chosen;
}

QStringList JoinAddressesOfThisMachine(qsizetype most) {
    QList<InterfaceSeen> interfaces;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        InterfaceSeen seen;
        seen.up = interface.flags().testFlag(QNetworkInterface::IsUp) &&
                  interface.flags().testFlag(QNetworkInterface::IsRunning);
        seen.loopback = interface.flags().testFlag(QNetworkInterface::IsLoopBack);
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) seen.addresses.append(entry.ip());
        interfaces.append(seen);
    }
    return ChooseJoinAddresses(interfaces, most);
}

}  // namespace kelda::qt
