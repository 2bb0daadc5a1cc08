// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the system gives no timerfd (a descriptor limit, a sandbox), the
// game still runs: a plain Qt timer ticks it.
#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <memory>

#include "platform/desktop/app/GameHost.h"
#include "tests/desktop/ConfigFolder.h"

namespace kelda::qt {
namespace {

int NoTimerFd(int, int) {
    errno = EMFILE;
    return -1;
}

TEST(TimerFallback, TheGameTicksWithoutATimerFd) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    UseConfigFolder(config.path());
    QtPlatform::Options options;
    options.assetFolder = QStringLiteral(KELDA_BUILD_DIR);
    options.makeTimerFd = &NoTimerFd;
    auto host = std::make_unique<GameHost>(options);
    host->SetExit([](int) {});
    ASSERT_TRUE(host->Start());
    Game& g = host->GameObject();

    host->Window().Action(MenuItem::mnuNewGame)->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return g.gs.Ticks >= 5; }, 10'000)) << g.gs.Ticks << " ticks";
}

}  // namespace
}  // namespace kelda::qt
