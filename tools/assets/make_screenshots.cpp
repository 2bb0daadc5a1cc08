// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the screenshots for the documentation: the window at start-up, and a
// frame of the first level after a few hundred ticks with enemies in the air.
// Runs the real game in-process on Qt's offscreen platform, without sound.
//
// usage: kelda-make-screenshots ASSET_FOLDER OUTPUT_DIR

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPixmap>

#include <cstdio>

#include "platform/desktop/app/GameHost.h"
#include "platform/desktop/window/MainWindow.h"
#include "platform/desktop/window/PlayfieldWidget.h"

namespace {

void key(QWidget* target, QEvent::Type type, int code, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent event(type, code, mods);
    QApplication::sendEvent(target, &event);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ASSET_FOLDER OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);

    kelda::qt::GameHost host({QDir(QString::fromLocal8Bit(argv[1])).absolutePath()});
    if (!host.Start()) return 1;
    QApplication::processEvents();
    bool ok = host.Window().grab().save(out + "/startup.png");

    // A new game; player 1 climbs and fires, player 2 fires.
    host.Window().Action(kelda::MenuItem::mnuNewGame)->trigger();
    QWidget* field = host.Window().PlayfieldWidget();
    key(field, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    key(field, QEvent::KeyPress, Qt::Key_Space);
    for (int tick = 0; tick < 330; ++tick) {
        if (tick == 40) key(field, QEvent::KeyPress, Qt::Key_Left);
        if (tick == 60) key(field, QEvent::KeyRelease, Qt::Key_Left);
        if (tick == 61) key(field, QEvent::KeyPress, Qt::Key_Up);
        if (tick == 75) key(field, QEvent::KeyRelease, Qt::Key_Up);
        if (tick == 200) key(field, QEvent::KeyPress, Qt::Key_F11);
        if (tick == 201) key(field, QEvent::KeyRelease, Qt::Key_F11);
        host.TimerEvent();
        if (host.Ended()) return 1;
    }
    QApplication::processEvents();
    ok &= host.Window().grab().save(out + "/level1.png");
    if (!ok) {
        std::fprintf(stderr, "could not write the screenshots into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
