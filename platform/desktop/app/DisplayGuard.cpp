// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/app/DisplayGuard.h"

#include <QString>
#include <QStringList>
#include <cstdlib>
#include <vector>

#include "platform/desktop/app/CommandLine.h"
#include "platform/desktop/logic/ErrorLine.h"

namespace kelda::qt {

namespace {

// Owns copies of the strings, because the context's category is a bare pointer that need not
// outlive the handler call.
struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};
// At file level because Qt takes a plain function as handler, with no object to carry state.
std::vector<HeldMessage> held;

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        held.push_back({type, QString::fromUtf8(context.category ? context.category : ""), text});
        return;
    }
    // The first thing Qt said names the cause ("could not connect to display :3").
    QString cause = held.empty() ? text.section(u'\n', 0, 0) : held.front().text;
    ReportError(QStringLiteral("no display could be opened (%1); set DISPLAY, or run without a screen "
                               "with QT_QPA_PLATFORM=offscreen")
                    .arg(cause.trimmed())
                    .toStdString());
    // Ends at once, without destructors, so the held messages are not replayed; returning would
    // let Qt abort.
    std::_Exit(kExitCannotStart);
}

}  // namespace

DisplayGuard::DisplayGuard() : previous_(qInstallMessageHandler(&Hold)) {}

DisplayGuard::~DisplayGuard() {
    // Must come before the replay: with Hold still installed, each message would be appended to
    // the list being looped over.
    qInstallMessageHandler(previous_);
    for (const HeldMessage& m : held) {
        QByteArray category = m.category.toUtf8();
        // The context stores only the pointer, so `category` must outlive the call below.
        QMessageLogContext context(nullptr, 0, nullptr, category.isEmpty() ? nullptr : category.constData());
        qt_message_output(m.type, context, m.text);
    }
    held.clear();
}

}  // namespace kelda::qt
