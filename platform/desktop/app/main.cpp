// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// KELDA on the Linux desktop.
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <optional>

#include "platform/desktop/app/CommandLine.h"
#include "platform/desktop/app/DisplayGuard.h"
#include "platform/desktop/app/GameHost.h"
#include "platform/desktop/audio/SdlAudioDevice.h"
#include "platform/desktop/audio/SoundFonts.h"
#include "platform/desktop/audio/SynthPreload.h"

int main(int argc, char** argv) {
    // Read before the window system is touched: --help and a bad option need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    kelda::qt::ParsedCommandLine command = kelda::qt::ParseCommandLine(arguments);
    if (command.exitStatus) {
        std::fputs(qPrintable(command.text), *command.exitStatus == 0 ? stdout : stderr);
        return *command.exitStatus;
    }

    // The music's synthesizer loads while Qt and the window are set up.
    kelda::qt::SynthPreload music(kelda::qt::SdlAudioDevice::kFrequency, kelda::qt::SoundFontFiles());
    std::optional<kelda::qt::DisplayGuard> guard(std::in_place);
    QApplication app(argc, argv);
    guard.reset();
    QApplication::setApplicationName(QStringLiteral("KELDA"));
    QApplication::setOrganizationName(QStringLiteral("KELDA"));
    QApplication::setDesktopFileName(QStringLiteral(KELDA_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kelda.png")));

    kelda::qt::QtPlatform::Options platform;
    platform.musicPreload = &music;
    kelda::qt::GameHost host(platform, command.options);
    if (!host.Start()) return host.ExitStatus();
    return QApplication::exec();
}
