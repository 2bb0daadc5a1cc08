// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/ErrorLine.h"

#include <cstdio>

namespace kelda::qt {

QString ErrorLine(const QString& text) { return QStringLiteral("kelda: ") + text + u'\n'; }

void ReportError(const QString& text) {
    std::fputs(ErrorLine(text).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

}  // namespace kelda::qt
