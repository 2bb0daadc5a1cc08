// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/window/MainWindow.h"

#include <QCloseEvent>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScreen>

#include "platform/desktop/draw/Surface.h"
#include "platform/desktop/window/FittingScale.h"
#include "platform/desktop/window/OnScreen.h"
#include "platform/desktop/window/OptionsMenu.h"
#include "platform/desktop/window/PlayfieldWidget.h"
#include "platform/desktop/window/WindowEvents.h"

namespace kelda::qt {

const QEvent::Type NotifyEvent::kType = static_cast<QEvent::Type>(QEvent::registerEventType());

namespace {
// A lone Alt would put the menu bar into keyboard mode, where it takes the
// arrows and Space from the players; the menus open with the mouse or F5/F2.
class NoAltMenuStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The number texts are plain bytes.
char DefaultDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return !point.isEmpty() && point.at(0).unicode() < 128 ? static_cast<char>(point.at(0).unicode()) : '.';
}
}  // namespace

MainWindow::MainWindow(Surface& surface)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      decimalSeparator_(DefaultDecimalSeparator()) {
    setWindowTitle(QStringLiteral("KELDA "));

    QMenu* game = menuBar()->addMenu(QStringLiteral("Game"));
    AddItem(game, MenuItem::mnuNewGame, "New Game", Qt::Key_F5);
    AddItem(game, MenuItem::mnupause, "Pause", Qt::Key_F2);
    game->addSeparator();
    AddItem(game, MenuItem::mnuGS, "Game Speed...");
    AddItem(game, MenuItem::mnuHS, "HighScores");
    AddItem(game, MenuItem::mnuClear, "Clear HighScores");
    game->addSeparator();
    AddItem(game, MenuItem::mnuExit, "Exit");
    // The desktop's own menu, between the game's two.
    options_ = new OptionsMenu(menuBar()->addMenu(QStringLiteral("Options")));
    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    AddItem(help, MenuItem::mnuKB, "KeyBrings");
    help->addSeparator();
    AddItem(help, MenuItem::mnuAbt, "About");

    auto* style = new NoAltMenuStyle;
    style->setParent(menuBar());
    menuBar()->setStyle(style);
    menuBar()->setFocusPolicy(Qt::NoFocus);

    playfield_ = new Playfield(surface, this);
    setCentralWidget(playfield_);
    setFocusProxy(playfield_);
    playfield_->setFocus();
    // The playfield keeps its size; the window is as big as it and the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
}

void MainWindow::AddItem(QMenu* menu, MenuItem item, const char* caption, int shortcut) {
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    if (shortcut) action->setShortcut(QKeySequence(shortcut));
    connect(action, &QAction::triggered, this, [this, item] {
        if (events_) events_->MenuClicked(item);
    });
    actions_[item] = action;
}

void MainWindow::SetScale(int scale) {
    scale_ = scale;
    if (isFullScreen()) return;
    playfield_->SetScale(scale);
    adjustSize();
}

QAction* MainWindow::ControlsAction() const { return options_->ControlsAction(); }

int MainWindow::LargestScaleThatFits() const {
    const QScreen* on = screen();
    if (!on) return 1;
    // The frame as the window manager draws it now; none before it is shown.
    const QSize frame = isFullScreen() ? QSize() : frameGeometry().size() - geometry().size();
    const QSize around = frame + QSize(0, menuBar()->sizeHint().height());
    return LargestFittingScale(on->availableGeometry().size(), QSize(Surface::kWidth, Surface::kHeight), around,
                               playfield_->devicePixelRatioF());
}

void MainWindow::SetFullscreen(bool on) {
    if (on == isFullScreen() && isVisible()) return;
    if (on) {
        if (isVisible()) normalTopLeft_ = geometry().topLeft();
        framePending_ = false;  // the screen is the frame now
        // The fixed size the layout gave the window goes with it.
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        playfield_->SetFilling();
        showFullScreen();
    } else {
        playfield_->SetScale(scale_);
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        showNormal();
        adjustSize();
        // Back where it was, or, when it started in fullscreen, in the middle.
        if (normalTopLeft_)
            setGeometry(QRect(*normalTopLeft_, size()));
        else if (QScreen* s = screen())
            PlaceFrame(s->availableGeometry().center() - QPoint(width() / 2, height() / 2),
                       s->availableGeometry());
    }
}

void MainWindow::LoseKeys() {
    if (events_) events_->KeysLost();
}

void MainWindow::SetEvents(WindowEvents* events) {
    events_ = events;
    playfield_->SetEvents(events);
}

void MainWindow::PlaceFrame(const QPoint& topLeft, const QRect& screenArea) {
    framePending_ = true;
    placedAt_ = topLeft;
    placedSize_ = frameGeometry().size();
    screenArea_ = screenArea;
    move(KeptOnScreen(topLeft, placedSize_, screenArea_));
}

bool MainWindow::event(QEvent* event) {
    bool handled = QMainWindow::event(event);
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            if (framePending_ && isVisible() && frameGeometry().size() != placedSize_) {
                framePending_ = false;
                QSize grown = frameGeometry().size() - placedSize_;
                QPoint centred = placedAt_ - QPoint(grown.width() / 2, grown.height() / 2);
                move(KeptOnScreen(centred, frameGeometry().size(), screenArea_));
            }
            break;
        case QEvent::WindowDeactivate:
            // Mostly seen by the playfield losing the focus too; not when
            // the window loses it while a box has it.
            if (events_) events_->KeysLost();
            break;
        case QEvent::LocaleChange:
            decimalSeparator_ = DefaultDecimalSeparator();
            break;
        default:
            break;
    }
    return handled;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The unload handler runs whatever closed the window, and never cancels.
    event->accept();
    if (!closingAllowed_ && events_) events_->CloseRequested();
}

void MainWindow::customEvent(QEvent* event) {
    if (event->type() == NotifyEvent::kType && events_)
        events_->Notified(static_cast<NotifyEvent*>(event)->wParam);
}

}  // namespace kelda::qt
