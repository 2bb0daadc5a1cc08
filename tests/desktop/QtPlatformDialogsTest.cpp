// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's message boxes and input box: texts as the game wrote them,
// titles, buttons and answers, and boxes that stay on the screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "WhenOpen.h"
#include "platform/desktop/app/QtPlatform.h"
#include "platform/desktop/dialogs/AboutDialog.h"
#include "platform/desktop/dialogs/MessageBoxes.h"

namespace kelda::qt {
namespace {

// Builds message and input boxes, checks their text, title, icon and width, and then answers them
// as a player would. The Run functions and ShowAboutDialog return only when their box has closed,
// so WhenOpen is called before them, with the action to carry out on the open box. The last test
// follows an exception from a button's handler through the dialog and out of the platform.
TEST(QtPlatformDialogs, LineBreaksOfTheGameBecomeLineBreaks) {
    EXPECT_EQ(MessageBoxText("1. ACE 120\r\n2. BOB 95\r\n"), QStringLiteral("1. ACE 120\n2. BOB 95\n"));
    // A lone carriage return is a break too, and two in a row make two breaks, so the empty line
    // between them survives.
    EXPECT_EQ(MessageBoxText("a\rb\r\rc"), QStringLiteral("a\nb\n\nc"));
    EXPECT_EQ(MessageBoxText("a\nb"), QStringLiteral("a\nb"));
    // Only a word too long to wrap gets break chances, and they are invisible.
    const std::string longWord(70, 'W');
    QString shown = MessageBoxText("NAME " + longWord + " - 00120");
    // Two break chances cut the 70 letters into three pieces; the word of 32 further down gets
    // none.
    EXPECT_EQ(shown.count(QChar(0x200B)), 2);
    // remove() changes the string in place, so the count has to come first.
    EXPECT_EQ(shown.remove(QChar(0x200B)).toStdString(), "NAME " + longWord + " - 00120");
    EXPECT_EQ(MessageBoxText(std::string(32, 'W')), QString(32, QLatin1Char('W')));
}

TEST(QtPlatformDialogs, MessageTextIsPlainAndTitledKeldaUnlessTitled) {
    // The markup stands in for a name typed by a player: it must appear as typed and not be read
    // as formatting.
    auto box = MakeMessageBox(nullptr, "-> 1. <b>ACE</b> <img src=x>\r\nnext", MessageButtons::OK,
                              MessageIcon::None, "");
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), QStringLiteral("-> 1. <b>ACE</b> <img src=x>\nnext"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("KELDA"));
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    // The label shows the markup as characters.
    bool shownLiterally = false;
    // The flag turns true only if a label with this text is found and is plain, so a box that does
    // not show the text fails as well.
    for (QLabel* label : box->findChildren<QLabel*>())
        if (label->text().contains(QStringLiteral("<b>ACE</b>"))) shownLiterally = label->textFormat() == Qt::PlainText;
    EXPECT_TRUE(shownLiterally);

    auto titled = MakeMessageBox(nullptr, "Next Level!", MessageButtons::OK, MessageIcon::Information, "Kelda");
    EXPECT_EQ(titled->windowTitle(), QStringLiteral("Kelda"));
    EXPECT_EQ(titled->icon(), QMessageBox::Information);
}

TEST(QtPlatformDialogs, AnswersOfOkAndYesNoBoxes) {
    struct Case {
        const char* what;
        MessageButtons buttons;
        std::function<void(QMessageBox*)> act;
        int result;
    };
    // Closing a box or pressing Esc counts as the cautious answer: No where there is one,
    // otherwise OK. Enter takes the default button, which is Yes unless MB_DEFBUTTON2 moves it to
    // No.
    const Case cases[] = {
        {"OK", MessageButtons::OK, [](QMessageBox* b) { b->button(QMessageBox::Ok)->click(); }, vbOK},
        {"OK box closed", MessageButtons::OK, [](QMessageBox* b) { b->close(); }, vbOK},
        {"Yes", MessageButtons::YesNo, [](QMessageBox* b) { b->button(QMessageBox::Yes)->click(); }, vbYes},
        {"No", MessageButtons::YesNo, [](QMessageBox* b) { b->button(QMessageBox::No)->click(); }, vbNo},
        {"Esc", MessageButtons::YesNo, [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, vbNo},
        {"closed", MessageButtons::YesNo, [](QMessageBox* b) { b->close(); }, vbNo},
        {"Enter", MessageButtons::YesNo, [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }, vbYes},
        {"Enter, No the default", MessageButtons::YesNo | MB_DEFBUTTON2,
         [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }, vbNo},
    };
    for (const Case& c : cases) {
        auto box = MakeMessageBox(nullptr, "PLAY KELDA GAME", c.buttons, MessageIcon::None, "");
        // Arranged before RunMessageBox, which blocks. The captured case outlives the call,
        // because the box is answered within this pass of the loop.
        WhenOpen([&](QWidget* open) { c.act(qobject_cast<QMessageBox*>(open)); });
        EXPECT_EQ(RunMessageBox(*box), c.result) << c.what;
    }
}

TEST(QtPlatformDialogs, InputBoxGivesWhatWasTypedOrNothingOnCancel) {
    auto box = MakeInputBox(nullptr, "Player 1 Enter Your Name:");
    EXPECT_EQ(box->windowTitle(), QStringLiteral("KELDA"));
    EXPECT_EQ(box->textValue(), QString());
    WhenOpen([](QWidget* open) {
        QLineEdit* edit = open->findChild<QLineEdit*>();
        // Markup and a letter outside ASCII must both come back unchanged, the letter as the same
        // bytes as in the literal below.
        QTest::keyClicks(edit, QStringLiteral("<b>Åsa</b>"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(RunInputBox(*box), "<b>Åsa</b>");

    auto cancelled = MakeInputBox(nullptr, "Player 1 Enter Your Name:");
    WhenOpen([](QWidget* open) {
        // Something is typed first, so the empty answer comes from the cancelling and not from an
        // untouched field.
        QTest::keyClicks(open->findChild<QLineEdit*>(), QStringLiteral("BOB"));
        qobject_cast<QDialog*>(open)->reject();
    });
    EXPECT_EQ(RunInputBox(*cancelled), "");
}

TEST(QtPlatformDialogs, AShortMessageLeavesRoomForItsTitleAndTheTitleBarButtons) {
    // Measured in bold, the wider style, so that a bold title bar has room too.
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    // The empty title becomes KELDA, which is why the width is measured from the box's own title
    // and not from this string.
    for (const char* title : {"", "Kelda", "A title a good deal longer than its text"}) {
        auto box = MakeMessageBox(nullptr, "GAME OVER", MessageButtons::OK, MessageIcon::None, title);
        box->show();
        // An icon and three buttons of the window manager take some 100 pixels.
        EXPECT_GE(box->width(), QFontMetrics(titleFont).horizontalAdvance(box->windowTitle()) + 100) << title;
        box->close();
    }
}

TEST(QtPlatformDialogs, AVeryLongTextNeverMakesABoxWiderThanTheScreen) {
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
    // The 3000 letters have no space to wrap at, so without added break chances they would set the
    // box's width.
    const std::string longName = "-> 1. " + std::string(3000, 'W') + " " + std::string(40, 'x') + " words";
    auto box = MakeMessageBox(nullptr, longName, MessageButtons::OK, MessageIcon::None, "");
    box->show();
    EXPECT_LE(box->width(), screen);
    box->close();

    auto input = MakeInputBox(nullptr, "Player 1 Enter Your Name: " + std::string(3000, 'W'));
    input->show();
    EXPECT_LE(input->width(), screen);
    input->close();
}

// The game ends the program from inside the About box (its System Info
// button's handler): the box closes by itself, and the end goes on out of
// the platform to whoever opened it, with its status.
TEST(QtPlatformDialogs, AnEndInsideTheAboutBoxClosesItAndGoesOnUnwinding) {
    // Throws from inside a button's handler, that is, from within the dialog's event loop.
    struct Ending : AboutDialogEvents {
        void cmdSysInfo_Click() override { throw ProgramEnded{3}; }
    } ending;
    QtPlatform platform;
    bool closedByTheEnd = false;
    WhenOpen([&](QWidget* open) {
        auto* about = qobject_cast<frmAbout*>(open);
        ASSERT_NE(about, nullptr);
        // click() runs the handler before it returns. The exception must therefore be held back
        // inside the dialog: if it escaped here, the next line would not run and closedByTheEnd
        // would stay false.
        about->cmdSysInfo->click();
        closedByTheEnd = !about->isVisible();
        about->close();  // the test goes on either way
    });
    // A value the handler does not throw, so an end that gets lost on the way is told apart from
    // status 3.
    int status = -1;
    try {
        platform.ShowAboutDialog(ending);
    } catch (const ProgramEnded& end) {
        status = end.status;
    }
    EXPECT_TRUE(closedByTheEnd);
    EXPECT_EQ(status, 3);
}

}  // namespace
}  // namespace kelda::qt
