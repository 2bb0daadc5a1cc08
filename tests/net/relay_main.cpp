// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The test relay as a program, for trying and measuring network play by
// hand: kelda-test-relay HOST_PORT [SEED] listens on the loopback on any
// free port, says which on one line, and relays to HOST_PORT there with
// 50 ms each way and 2 % of the writes held back 200 ms more.
#include <QCoreApplication>
#include <cstdio>

#include "tests/net/TestRelay.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool portOk = false, seedOk = true;
    const uint port = args.size() > 1 ? args[1].toUInt(&portOk) : 0;
    const uint seed = args.size() > 2 ? args[2].toUInt(&seedOk) : 1;
    if (!portOk || !seedOk || port == 0 || port > 65535 || args.size() > 3) {
        std::fputs("Usage: kelda-test-relay HOST_PORT [SEED]\n", stderr);
        return 2;
    }
    kelda::test::RelayOptions options;
    options.seed = seed;
    kelda::test::TestRelay relay(static_cast<quint16>(port), options);
    if (!relay.Listen()) {
        std::fputs("kelda-test-relay: cannot listen on the loopback\n", stderr);
        return 1;
    }
    std::printf("relay: listening on %u\n", static_cast<unsigned>(relay.Port()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}
