// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// frmGZ on Qt, driven through real Qt events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "platform/desktop/dialogs/GameSpeedDialog.h"

namespace kelda::qt {
namespace {

// Presses OK on whatever game speed dialog is open once its loop runs.
void PressOkWhenOpen() {
    // A zero timer fires only when an event loop next runs, so this has to be called before the
    // blocking call that opens the dialog; nothing after that call runs until the dialog has
    // ended.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<GameSpeedDialog*>(QApplication::activeModalWidget());
        // On failure this leaves only the lambda, before the null pointer could be used.
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->Command1(), Qt::LeftButton);
    });
}

// Asks the style where it draws the scroll bar's thumb, in the bar's own coordinates. QScrollBar's
// initStyleOption is protected, so the option is filled by hand.
QRect Thumb(QScrollBar* bar) {
    QStyleOptionSlider option;
    // Sets only what every widget has, such as rectangle and palette; range, position and steps
    // must follow or the style would place the thumb for another bar.
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
}

TEST(GameSpeedDialog, HasTheFastEndAtTheTopAndOnlyAnOkButton) {
    GameSpeedDialog dialog(nullptr, 1);
    EXPECT_EQ(dialog.windowTitle(), "Game Speed Options");
    EXPECT_EQ(dialog.size(), QSize(133, 213));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    QScrollBar* bar = dialog.VScroll1();
    EXPECT_EQ(bar->orientation(), Qt::Vertical);
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 500);
    EXPECT_EQ(bar->singleStep(), 1);
    EXPECT_EQ(bar->pageStep(), 4);
    EXPECT_FALSE(bar->invertedAppearance());  // 1 at the top
    EXPECT_EQ(dialog.Label2()->text(), "Max");
    // y grows downwards, so less means above: "Max" sits at the end where the interval is 1.
    EXPECT_LT(dialog.Label2()->geometry().center().y(), bar->geometry().top());
    EXPECT_EQ(dialog.Label2()->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(dialog.Label3()->text(), "Min");
    EXPECT_GT(dialog.Label3()->geometry().center().y(), bar->geometry().bottom());
    EXPECT_EQ(dialog.Label3()->palette().color(QPalette::WindowText), QColor(Qt::blue));
    for (QLabel* label : {dialog.Label2(), dialog.Label3()}) {
        EXPECT_TRUE(label->font().bold());
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 8.25);
    }
    EXPECT_EQ(dialog.Command1()->text(), "OK");
    // bottom() is the last row inside the button, and the dialog's own last row is height() - 1,
    // here 212, so strictly less means no row is cut off.
    EXPECT_LT(dialog.Command1()->geometry().bottom(), dialog.height());
}

TEST(GameSpeedDialog, DraggingTheThumbToTheBottomAndOkGives500) {
    GameSpeedDialog dialog(nullptr, 1);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QScrollBar* bar = dialog.VScroll1();
    // Measured only after the window is exposed, when the bar has its final geometry.
    QPoint grip = Thumb(bar).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    // 50 pixels past the bar's end asks for more than the range holds, so the value stops at the
    // maximum.
    QTest::mouseMove(bar, QPoint(grip.x(), bar->height() + 50));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(grip.x(), bar->height() + 50));
    EXPECT_EQ(dialog.value(), 500);

    // A spy counts only signals sent after it is made, so it comes before the click.
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QTest::mouseClick(dialog.Command1(), Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.value(), 500);
}

TEST(GameSpeedDialog, KeysMoveTheThumbByTheSmallAndLargeChange) {
    // 100 is far enough from both ends that neither step is clamped: 100 + 1 = 101, then a page of
    // 4 gives 105.
    GameSpeedDialog dialog(nullptr, 100);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QScrollBar* bar = dialog.VScroll1();
    QTest::keyClick(bar, Qt::Key_Down);
    EXPECT_EQ(dialog.value(), 101);
    QTest::keyClick(bar, Qt::Key_PageDown);
    EXPECT_EQ(dialog.value(), 105);
    QTest::keyClick(bar, Qt::Key_End);
    EXPECT_EQ(dialog.value(), 500);
    QTest::keyClick(bar, Qt::Key_Home);
    EXPECT_EQ(dialog.value(), 1);
}

TEST(GameSpeedDialog, NeitherEscNorClosingTheWindowEndsIt) {
    GameSpeedDialog dialog(nullptr, 30);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // finished comes with acceptance and rejection alike, so a count of 0 rules out both.
    QSignalSpy finished(&dialog, &QDialog::finished);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // close() returns false when the widget ignores the close event.
    EXPECT_FALSE(dialog.close());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(finished.count(), 0);
    QTest::keyClick(dialog.Command1(), Qt::Key_Return);  // Enter is OK
    EXPECT_EQ(finished.count(), 1);
}

struct OpenCase {
    int interval;  // in force when the dialog opens
    int returned;  // after OK without moving
};

// Empty, as it only hands each OpenCase to the test through GetParam().
class GameSpeedDialogOpens : public ::testing::TestWithParam<OpenCase> {};

// An interval from outside 1 … 500 lands on the nearer end of the scroll bar.
TEST_P(GameSpeedDialogOpens, OkWithoutMovingReturnsTheIntervalShown) {
    QWidget owner;
    owner.resize(640, 505);
    owner.show();
    PressOkWhenOpen();
    EXPECT_EQ(RunGameSpeedDialog(&owner, GetParam().interval), GetParam().returned);
}

INSTANTIATE_TEST_SUITE_P(Intervals, GameSpeedDialogOpens,
                         ::testing::Values(OpenCase{1, 1}, OpenCase{250, 250}, OpenCase{500, 500},
                                           OpenCase{0, 1}, OpenCase{900, 500}));

TEST(GameSpeedDialog, OpensModalAndCentredOnItsOwner) {
    QWidget owner;
    // An even owner width and the dialog's odd 133 cannot share an exact centre in whole pixels,
    // hence the tolerance below.
    owner.setGeometry(100, 80, 640, 505);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    QRect seen;
    bool modal = false;
    // Geometry and modality are read while the dialog is open. Capturing by reference works
    // because RunGameSpeedDialog blocks in this same scope; if the lambda stops early, modal stays
    // false and the test fails.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<GameSpeedDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = dialog->frameGeometry();
        modal = dialog->isModal();
        QTest::mouseClick(dialog->Command1(), Qt::LeftButton);
    });
    RunGameSpeedDialog(&owner, 1);
    EXPECT_TRUE(modal);
    QPoint offset = seen.center() - owner.frameGeometry().center();
    // manhattanLength is |x| + |y|, so one pixel off on both axes still passes, as does two on
    // one.
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
}

}  // namespace
}  // namespace kelda::qt
