#pragma once

// Text typed as a keyboard layout sends it to the window with the focus: each key's press and release
// with the modifiers held and the text it types, Shift pressed before a character that needs it and
// released after it, as the X server hands them over: a modifier key's own press and release carry the
// modifiers held before them (none when it is pressed, itself when it is released), and Qt's key event
// turns that into the modifiers held after.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <iterator>
#include <string_view>

namespace test {

// A layout as setxkbmap names it, and the characters of a date it types with Shift.
struct Layout {
    const char* name;
    const char* shifted = "";
};
inline constexpr Layout kLayouts[] = {
    {.name = "us"},
    {.name = "de", .shifted = "/"},            // Shift+7
    {.name = "fr", .shifted = "0123456789/."}, // AZERTY: the top row types its digits with Shift
    {.name = "es", .shifted = "/"},
    {.name = "it", .shifted = "/"},
    {.name = "ch", .shifted = "/"},
    {.name = "kr"},
};
static_assert(std::size(kLayouts) == 7, "the layouts a date is typed on");

inline const Layout& LayoutNamed(std::string_view name) {
    for (const Layout& layout : kLayouts)
        if (name == layout.name)
            return layout;
    ADD_FAILURE() << "no layout " << name;
    return kLayouts[0];
}

// One key pressed or released, through the platform's way in to the window of `to`.
inline void SendKey(QWidget* to, QEvent::Type type, int key, Qt::KeyboardModifiers held, const QString& text = {}) {
    qt_handleKeyEvent(to->window()->windowHandle(), type, key, held, text);
}

// A modifier key pressed and released with no other key: down, it holds its own modifier.
inline void PressAlone(QWidget* to, int key, Qt::KeyboardModifiers own) {
    SendKey(to, QEvent::KeyPress, key, Qt::NoModifier);
    SendKey(to, QEvent::KeyRelease, key, own);
}

inline void TypeOnLayout(QWidget* to, const Layout& layout, const QString& text) {
    for (const QChar c : text) {
        const bool shift = std::string_view(layout.shifted).find(c.toLatin1()) != std::string_view::npos;
        const Qt::KeyboardModifiers held = shift ? Qt::ShiftModifier : Qt::NoModifier;
        const int key = c.toUpper().unicode();
        if (shift)
            SendKey(to, QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
        SendKey(to, QEvent::KeyPress, key, held, c);
        SendKey(to, QEvent::KeyRelease, key, held, c);
        if (shift)
            SendKey(to, QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
    }
}

} // namespace test
