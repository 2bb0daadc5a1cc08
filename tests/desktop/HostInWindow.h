// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A fixture for tests of the whole game in its window, with settings of the
// test's own: Start() may run more than once, as a restart reads them again.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "platform/desktop/app/GameHost.h"
#include "tests/desktop/ConfigFolder.h"

namespace kelda::qt {

struct HostInWindow : ::testing::Test {
    QTemporaryDir config;
    std::unique_ptr<GameHost> host;

    void SetUp() override {
        ASSERT_TRUE(config.isValid());
        UseConfigFolder(config.path());
    }
    void Start(LaunchOptions launch = {}) {
        host.reset();  // one sound device at a time
        host = std::make_unique<GameHost>(QtPlatform::Options{QStringLiteral(KELDA_BUILD_DIR)}, launch);
        host->SetExit([](int) {});
        ASSERT_TRUE(host->Start());
        QApplication::setActiveWindow(&host->Window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host->Window()));
    }
};

}  // namespace kelda::qt
