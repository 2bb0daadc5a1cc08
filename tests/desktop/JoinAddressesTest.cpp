// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which addresses the host offers a friend: IPv4 on interfaces that are up,
// never a loopback one while there is another, the first two at most.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QList>
#include <QStringList>

#include "platform/desktop/net/JoinAddresses.h"

namespace kelda::qt {
namespace {

InterfaceSeen Up(std::initializer_list<const char*> addresses, bool loopback = false) {
    InterfaceSeen seen{true, loopback, {}};
    for (const char* a : addresses) seen.addresses.append(QHostAddress(QString::fromLatin1(a)));
    return seen;
}
InterfaceSeen Loopback() { return Up({"127.0.0.1", "::1"}, true); }
// Only the flag differs from Up(): the addresses stay, so a card passed over in a case is passed
// over for being down, not for being empty.
InterfaceSeen Down(std::initializer_list<const char*> addresses) {
    InterfaceSeen seen = Up(addresses);
    seen.up = false;
    return seen;
}

struct Case {
    const char* what;
    QList<InterfaceSeen> interfaces;
    QStringList chosen;
};

TEST(JoinAddresses, ChoosesTheFirstUpIpv4AddressesAndTheLoopbackOnlyWhenAlone) {
    const QString loopback = QStringLiteral("127.0.0.1");
    const Case cases[] = {
        {"no interfaces at all", {}, {loopback}},
        {"the loopback only", {Loopback()}, {loopback}},
        {"one LAN address after the loopback", {Loopback(), Up({"192.168.1.20"})}, {"192.168.1.20"}},
        {"a LAN card that is down", {Loopback(), Down({"192.168.1.20"})}, {loopback}},
        {"down before up", {Down({"10.0.0.9"}), Up({"192.168.1.20"})}, {"192.168.1.20"}},
        {"IPv6 only", {Loopback(), Up({"fe80::1", "2001:db8::20"})}, {loopback}},
        {"IPv6 beside IPv4 on one card", {Up({"2001:db8::20", "192.168.1.20"})}, {"192.168.1.20"}},
        {"three addresses: the first two", {Up({"192.168.1.20", "10.0.0.5"}), Up({"172.16.0.3"})},
         {"192.168.1.20", "10.0.0.5"}},
        {"two cards, in their order", {Up({"10.0.0.5"}), Loopback(), Up({"192.168.1.20"})},
         {"10.0.0.5", "192.168.1.20"}},
        {"one address on two cards", {Up({"10.0.0.5"}), Up({"10.0.0.5"})}, {"10.0.0.5"}},
        {"a loopback address on a LAN card", {Up({"127.0.1.1", "192.168.1.20"})}, {"192.168.1.20"}},
        {"a LAN address on the loopback card", {Up({"127.0.0.1", "10.1.1.1"}, true)}, {loopback}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChooseJoinAddresses(c.interfaces), c.chosen);
    }
}

TEST(JoinAddresses, TakesNoMoreThanAsked) {
    const QList<InterfaceSeen> two{Up({"192.168.1.20", "10.0.0.5"})};
    EXPECT_EQ(ChooseJoinAddresses(two, 1), QStringList{QStringLiteral("192.168.1.20")});
    EXPECT_EQ(ChooseJoinAddresses(two, 0), QStringList{});
}

// The cards of the machine running the test are unknown, so this checks just what holds on any:
// one or two addresses, each IPv4. With no network the loopback address still makes one.
TEST(JoinAddresses, ThisMachineOffersAtLeastOneIpv4Address) {
    const QStringList addresses = JoinAddressesOfThisMachine();
    ASSERT_FALSE(addresses.isEmpty());
    EXPECT_LE(addresses.size(), 2);
    for (const QString& a : addresses) EXPECT_EQ(QHostAddress(a).protocol(), QAbstractSocket::IPv4Protocol) << a.toStdString();
}

}  // namespace
}  // namespace kelda::qt
