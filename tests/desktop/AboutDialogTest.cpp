// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The About dialog driven by real key and mouse events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/desktop/dialogs/AboutDialog.h"

namespace kelda::qt {
namespace {

// Sends the About dialog key presses and mouse clicks through QTest and checks what the player
// would notice: whether it closes, which button reacted, and how it is laid out. CountingEvents
// takes the place of the receiver of System Info clicks, so a press is counted and no tool is
// started. ShownAbout builds the owner, the events and the dialog in that order and waits until
// the window is active; tests that use it must check ready before sending input. The modal run is
// tested separately through RunAboutDialog.
struct CountingEvents : AboutDialogEvents {
    void cmdSysInfo_Click() override { ++clicks; }
    int clicks = 0;
};

// The picture is 55 pixels a side; the layout test expects a box of 59, which leaves 4 pixels each
// way for the border.
QImage PlaneIcon() {
    QImage icon(55, 55, QImage::Format_RGB32);
    icon.fill(QColor(255, 128, 0));
    return icon;
}

// The dialog shown over a main window and active, as the player sees it.
struct ShownAbout {
    ShownAbout() {
        owner.resize(640, 505);
        owner.show();
        dialog.show();
        dialog.activateWindow();
        // ASSERT macros cannot be used in a constructor, so a timeout is kept in ready for the
        // test to check.
        ready = QTest::qWaitForWindowActive(&dialog);
    }
    // Keys go to the widget that has the focus, as from a keyboard, and to the dialog itself when
    // none has it.
    QWidget* Focus() { return QApplication::focusWidget() ? QApplication::focusWidget() : &dialog; }

    // Must stay declared before dialog. Members are destroyed in reverse, so the dialog goes
    // first; a Qt parent that went first would try to delete it, though it was not allocated with
    // new.
    QWidget owner;
    CountingEvents events;
    frmAbout dialog{&owner, events, PlaneIcon()};
    bool ready = false;
};

class AboutCloseKey : public ::testing::TestWithParam<Qt::Key> {};

TEST_P(AboutCloseKey, PressesOkAndClosesTheDialog) {
    ShownAbout about;
    ASSERT_TRUE(about.ready);
    bool okPressed = false;
    // Watches the button itself, so a key that merely closed the dialog without pressing OK would
    // fail.
    QObject::connect(about.dialog.cmdOK, &QPushButton::clicked, [&] { okPressed = true; });

    QTest::keyClick(about.Focus(), GetParam());

    EXPECT_TRUE(okPressed);
    EXPECT_FALSE(about.dialog.isVisible());
    EXPECT_EQ(about.events.clicks, 0);
}

// Return on the main block and Enter on the keypad are separate Qt keys, so both are tried.
INSTANTIATE_TEST_SUITE_P(Keys, AboutCloseKey, ::testing::Values(Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter));

TEST(AboutDialog, AltSClicksSystemInfoAndTheDialogStaysOpen) {
    ShownAbout about;
    ASSERT_TRUE(about.ready);

    QTest::keyClick(about.Focus(), Qt::Key_S, Qt::AltModifier);

    // A button's mnemonic presses it with a short animation, so the click can come after keyClick
    // has returned and must be waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return about.events.clicks == 1; }));
    EXPECT_TRUE(about.dialog.isVisible());
    // Once more, for a tool that did not come up the first time.
    QTest::keyClick(about.Focus(), Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return about.events.clicks == 2; }));
    EXPECT_TRUE(about.dialog.isVisible());
}

TEST(AboutDialog, WebsiteLooksLikeALinkButAClickDoesNothing) {
    ShownAbout about;
    ASSERT_TRUE(about.ready);
    QLabel* site = about.dialog.lblWebsite;

    EXPECT_EQ(site->text(), KELDA_HOMEPAGE);
    EXPECT_TRUE(site->font().bold());
    EXPECT_TRUE(site->font().underline());
    EXPECT_DOUBLE_EQ(site->font().pointSizeF(), 8.25);
    EXPECT_EQ(site->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_EQ(site->cursor().shape(), Qt::PointingHandCursor);

    QTest::mouseClick(site, Qt::LeftButton);
    EXPECT_TRUE(about.dialog.isVisible());
    EXPECT_EQ(about.events.clicks, 0);
}

TEST(AboutDialog, ShowsTheDesignedTextsAndRules) {
    CountingEvents events;
    // This dialog is never shown, so its texts, sizes and positions have to be final when the
    // constructor returns.
    frmAbout dialog(nullptr, events, PlaneIcon());

    EXPECT_EQ(dialog.windowTitle(), "About Kelda");
    EXPECT_EQ(dialog.size(), QSize(382, 206));
    // Equal minimum and maximum sizes mean the player cannot resize the window.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(dialog.lblTitle->text(), "KELDA version 1.0 release");
    EXPECT_EQ(dialog.lblTitle->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(dialog.Label1->text(), "Web-site:");
    EXPECT_EQ(dialog.lblEMail->text(), "E-Mail:          " KELDA_MAINTAINER_EMAIL);
    EXPECT_EQ(dialog.cmdOK->text(), "OK");
    EXPECT_TRUE(dialog.cmdOK->isDefault());
    EXPECT_EQ(dialog.cmdSysInfo->text(), "&System Info...");
    // Covers every label the dialog holds, including ones added later: none may interpret its text
    // as markup.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    }
    // The picture box fits the plane's picture and its border.
    EXPECT_EQ(dialog.picIcon->geometry(), QRect(280, 8, 59, 59));

    // Etched rule under the credits line: grey, then two white pixels right beneath.
    auto* grey = dialog.findChild<QWidget*>("Line1(1)");
    auto* white = dialog.findChild<QWidget*>("Line1(0)");
    auto* lower = dialog.findChild<QWidget*>("Line1(2)");
    // The lines are found by object name, and a renamed one gives null; stopping here keeps the
    // checks below from dereferencing it.
    ASSERT_TRUE(grey && white && lower);
    EXPECT_EQ(grey->palette().color(QPalette::Window), QColor(128, 128, 128));
    EXPECT_EQ(white->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(grey->height(), 1);
    EXPECT_EQ(white->height(), 2);
    EXPECT_EQ(white->y(), grey->y() + 1);
    // In Qt, bottom() is the last row inside a rectangle, so strictly greater means that the two
    // share no row.
    EXPECT_GT(grey->y(), dialog.lblVersion->geometry().bottom());
    EXPECT_LT(white->geometry().bottom(), dialog.lblDisclaimer->y());
    EXPECT_EQ(lower->palette().color(QPalette::Window), QColor(128, 128, 128));
    EXPECT_GT(lower->y(), dialog.cmdSysInfo->geometry().bottom());
    EXPECT_LT(lower->y(), dialog.Label1->y());
}

TEST(RunAboutDialog, IsModalOverItsOwnerUntilClosed) {
    QWidget owner;
    owner.setGeometry(60, 40, 640, 505);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    CountingEvents events;
    QRect shownAt;
    bool wasModal = false;

    // RunAboutDialog does not return until the dialog closes, so the inspection is queued
    // beforehand and runs inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        QWidget* modal = nullptr;
        if (!QTest::qWaitFor([&] { return (modal = QApplication::activeModalWidget()) != nullptr; })) return;
        wasModal = qobject_cast<frmAbout*>(modal) != nullptr;
        // Read before Escape is sent, because the dialog may no longer exist once RunAboutDialog
        // returns.
        shownAt = modal->frameGeometry();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    RunAboutDialog(&owner, events, PlaneIcon());

    EXPECT_TRUE(wasModal);
    // Centring in whole pixels can be off by a rounding step, hence the tolerance of 2.
    EXPECT_NEAR(shownAt.center().x(), owner.frameGeometry().center().x(), 2);
    EXPECT_NEAR(shownAt.center().y(), owner.frameGeometry().center().y(), 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace kelda::qt
