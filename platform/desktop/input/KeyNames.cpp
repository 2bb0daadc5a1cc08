// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/input/KeyNames.h"

#include <QGuiApplication>
#include <QKeySequence>

// After Qt's headers: X11's macros (Bool, Status) would break them.
#include <X11/XKBlib.h>

namespace kelda::qt {

namespace {
// The key's symbol in the layout's group in use, unshifted; 0 when unknown.
// Read from the server each time: the layout may have changed since the
// start, and the copy Xlib keeps is never told (Qt reads the events).
KeySym LayoutSymbol(quint32 scanCode) {
    auto* x11 = qApp && QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    if (!x11 || !x11->display() || scanCode < 8 || scanCode > 255) return 0;
    Display* display = x11->display();
    XkbDescPtr keyboard = XkbGetMap(display, XkbKeySymsMask | XkbKeyTypesMask, XkbUseCoreKbd);
    if (!keyboard) return 0;
    const auto code = static_cast<KeyCode>(scanCode);
    KeySym symbol = 0;
    if (code >= keyboard->min_key_code && code <= keyboard->max_key_code && XkbKeyNumGroups(keyboard, code) > 0) {
        XkbStateRec state{};
        int group = XkbGetState(display, XkbUseCoreKbd, &state) == 0 ? state.group : 0;
        if (group >= XkbKeyNumGroups(keyboard, code)) group = 0;
        symbol = XkbKeySymEntry(keyboard, code, 0, group);
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return symbol;
}

// The character a symbol types, null for one that types none.
QChar SymbolCharacter(KeySym symbol) {
    if ((symbol >= 0x21 && symbol <= 0x7e) || (symbol >= 0xa1 && symbol <= 0xff))
        return QChar(static_cast<char16_t>(symbol));
    if ((symbol & 0xff000000) == 0x01000000 && (symbol & 0x00ffffff) <= 0xffff)  // a Unicode symbol
        return QChar(static_cast<char16_t>(symbol & 0xffff));
    return {};
}

bool IsModifier(int qtKey) {
    return qtKey == Qt::Key_Control || qtKey == Qt::Key_Shift || qtKey == Qt::Key_Alt || qtKey == Qt::Key_Meta;
}
}  // namespace

QString KeyName(const PhysicalKey& key) {
    QString name = key.qtKey == Qt::Key_Control ? QStringLiteral("Ctrl")
                   : key.qtKey > 0            ? QKeySequence(key.qtKey).toString(QKeySequence::NativeText)
                                              : QString();
    if (key.scanCode != 0) {
        if (KeySym symbol = LayoutSymbol(key.scanCode)) {
            if (QChar c = SymbolCharacter(symbol); !c.isNull()) return QString(c.toUpper());
            const QString symbolName = QString::fromLatin1(XKeysymToString(symbol));
            if (IsModifier(key.qtKey) && symbolName.endsWith(QLatin1String("_L"))) return QStringLiteral("Left ") + name;
            if (IsModifier(key.qtKey) && symbolName.endsWith(QLatin1String("_R"))) return QStringLiteral("Right ") + name;
        }
    } else if (IsModifier(key.qtKey)) {
        return name + QStringLiteral(" (either)");
    }
    if (name.isEmpty()) return QStringLiteral("Key %1").arg(key.scanCode);
    return name;
}

}  // namespace kelda::qt
