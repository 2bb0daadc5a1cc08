// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/dialogs/MessageBoxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QGuiApplication>
#include <QScreen>
#include <QSpacerItem>

namespace kelda::qt {

namespace {
const QString kProgramTitle = QStringLiteral("KELDA");

QString TitleOrProgram(const std::string& title) {
    return title.empty() ? kProgramTitle : QString::fromStdString(title);
}

// Beside the title the window manager puts its icon and buttons.
constexpr int kTitleBarRoom = 120;

// A box as narrow as "GAME OVER" would show its title cut down to "...":
// the box is made wide enough for the title in the title bar's bold font.
void RoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                  1, grid->columnCount());
}
}  // namespace

QString MessageBoxText(const std::string& text) {
    QString lines = QString::fromStdString(text);
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A box wraps its lines between words only; a word too long for any
    // screen (a name of hundreds of letters) gets invisible break chances.
    constexpr int kLongestUnbroken = 32;
    const QChar zeroWidthSpace(0x200B);
    QString result;
    result.reserve(lines.size());
    int run = 0;
    for (QChar c : lines) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestUnbroken && !c.isLowSurrogate()) {
            result += zeroWidthSpace;
            run = 1;
        }
        result += c;
    }
    return result;
}

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* owner, const std::string& text,
                                            MessageButtons buttons, MessageIcon icon,
                                            const std::string& title) {
    auto box = std::make_unique<QMessageBox>(owner);
    box->setWindowTitle(TitleOrProgram(title));
    box->setTextFormat(Qt::PlainText);
    box->setText(MessageBoxText(text));
    box->setIcon(icon == MessageIcon::Information ? QMessageBox::Information : QMessageBox::NoIcon);
    if (ButtonSet(buttons) == MessageButtons::YesNo) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(SecondButtonIsDefault(buttons) ? QMessageBox::No : QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::No);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
    }
    box->setWindowModality(Qt::ApplicationModal);
    RoomForTitle(*box);
    return box;
}

int RunMessageBox(QMessageBox& box) {
    bool yesNo = box.button(QMessageBox::Yes) != nullptr;
    box.exec();
    if (!yesNo) return vbOK;
    return box.clickedButton() == box.button(QMessageBox::Yes) ? vbYes : vbNo;
}

std::unique_ptr<QInputDialog> MakeInputBox(QWidget* owner, const std::string& prompt) {
    auto box = std::make_unique<QInputDialog>(owner);
    box->setWindowTitle(kProgramTitle);
    box->setInputMode(QInputDialog::TextInput);
    box->setLabelText(MessageBoxText(prompt));
    box->setTextValue(QString());
    box->setWindowModality(Qt::ApplicationModal);
    // The dialog makes its label when the text is set. Like a message box
    // it stays within the screen: lines wrap, and a word too long for a line
    // breaks anywhere.
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    int widest = screen ? screen->availableGeometry().width() * 3 / 4 : 600;
    for (QLabel* label : box->findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setMaximumWidth(widest);
    }
    return box;
}

std::string RunInputBox(QInputDialog& box) {
    if (box.exec() != QDialog::Accepted) return std::string();
    return box.textValue().toStdString();
}

bool HasDisplay() {
    const QString name = QGuiApplication::platformName();
    return name != QLatin1String("offscreen") && name != QLatin1String("minimal");
}

}  // namespace kelda::qt
