// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A player for the real game in a process of its own, loaded into it with
// LD_PRELOAD so that the game needs no way in for tests. It takes orders on
// standard input, one a line, and does what a player at the window would:
//   press KEY / release KEY   a key event at the playfield (Qt key names:
//                             Left, Ctrl, F2, …)
//   type TEXT                 TEXT typed into the open name box, then OK
//   answer BUTTON             the open box's button of that text clicked
//   close                     the window closed
// and says on standard error, as `player: …` lines, when the playfield is
// there (`player: ready`) and when a box opens (`player: box name` for a
// name box, `player: box CLASS` for any other), followed by the first line
// the box says (`player: text GAME OVER`).
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

namespace {

void Say(const QString& what) {
    std::fprintf(stderr, "player: %s\n", qPrintable(what));
    std::fflush(stderr);
}

QWidget* Playfield() {
    for (QWidget* widget : QApplication::allWidgets())
        if (qstrcmp(widget->metaObject()->className(), "kelda::qt::Playfield") == 0 && widget->isVisible())
            return widget;
    return nullptr;
}

void SendKey(QEvent::Type type, const QString& name) {
    QWidget* field = Playfield();
    // A modifier alone is no key sequence.
    const QKeySequence sequence = QKeySequence::fromString(name);
    const Qt::Key key = name == "Ctrl"    ? Qt::Key_Control
                        : name == "Shift" ? Qt::Key_Shift
                        : sequence.isEmpty() ? Qt::Key_unknown
                                             : sequence[0].key();
    if (!field || key == Qt::Key_unknown) return Say("cannot " + name);
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Control ? Qt::ControlModifier : Qt::NoModifier;
    QKeyEvent event(type, key, modifiers);
    QApplication::sendEvent(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : field, &event);
}

// What a box says, up to its first line break.
QString FirstLine(QWidget* box) {
    QString text;
    if (auto* input = qobject_cast<QInputDialog*>(box)) text = input->labelText();
    else if (auto* message = qobject_cast<QMessageBox*>(box)) text = message->text();
    return text.section(QRegularExpression("[\\r\\n]"), 0, 0);
}

void Obey(const QString& order) {
    const QString verb = order.section(' ', 0, 0), rest = order.section(' ', 1);
    if (verb == "press") SendKey(QEvent::KeyPress, rest);
    else if (verb == "release") SendKey(QEvent::KeyRelease, rest);
    else if (verb == "type") {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!box) return Say("no name box");
        box->findChild<QLineEdit*>()->setText(rest);
        box->accept();
    } else if (verb == "answer") {
        QWidget* box = QApplication::activeModalWidget();
        for (QAbstractButton* button : box ? box->findChildren<QAbstractButton*>() : QList<QAbstractButton*>())
            if (button->text().remove('&') == rest) return button->click();
        Say("no button " + rest);
    } else if (verb == "close") {
        if (QWidget* field = Playfield()) field->window()->close();
    } else {
        Say("unknown order " + order);
    }
}

// Watches for the playfield and for boxes from the event loop, between
// handlers and inside a box's own loop alike.
class Watcher : public QObject {
public:
    Watcher() : QObject(QCoreApplication::instance()) {
        timer_.callOnTimeout([this] { Look(); });
        timer_.start(10);  // a look now and then, not a busy loop
        input_.setEnabled(true);
        connect(&input_, &QSocketNotifier::activated, this, [this] { Read(); });
    }

private:
    void Look() {
        // `player: box gone` when the box last seen has closed.
        if (box_ && QApplication::activeModalWidget() != box_) Say("box gone");
        if (!ready_ && Playfield()) {
            ready_ = true;
            Say("ready");
        }
        QWidget* box = QApplication::activeModalWidget();
        if (box != box_ && box && box->isVisible()) {
            Say("box " + QString(qobject_cast<QInputDialog*>(box) ? "name" : box->metaObject()->className()));
            Say("text " + FirstLine(box));
        }
        box_ = box && box->isVisible() ? box : nullptr;
    }
    void Read() {
        char chunk[4096];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) return input_.setEnabled(false);
        pending_ += QByteArray(chunk, static_cast<qsizetype>(got));
        for (qsizetype end; (end = pending_.indexOf('\n')) >= 0;) {
            const QString order = QString::fromUtf8(pending_.left(end));
            pending_.remove(0, end + 1);
            Obey(order);
        }
    }

    QTimer timer_;
    QSocketNotifier input_{STDIN_FILENO, QSocketNotifier::Read};
    QByteArray pending_;
    bool ready_ = false;
    QWidget* box_ = nullptr;
};

void Start() {
    // Only in the game itself, not in a tool it starts.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    new Watcher;  // the application's child: goes with it
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
