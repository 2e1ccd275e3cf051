/*
 * Sorts a key press for a date box's typing run: a modifier alone, a printable character typed
 * without Control, Alt or Meta, or a key that neither types, edits nor moves. The calendar's key
 * handling asks these in that order.
 */
#include "common/widgets/DateKeys.h"

#include <QKeyEvent>

#include <algorithm>
#include <iterator>

namespace amb {

namespace {

// Keys that edit the text, move in it or step the date.
constexpr Qt::Key kEditOrMoveKeys[] = {
    Qt::Key_Return, Qt::Key_Enter,  Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Escape,   Qt::Key_Backspace,
    Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Clear, Qt::Key_Left,    Qt::Key_Right,    Qt::Key_Home,
    Qt::Key_End,    Qt::Key_Up,     Qt::Key_Down,  Qt::Key_PageUp,  Qt::Key_PageDown, Qt::Key_Menu,
};

} // namespace

bool IsModifierKey(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Mode_switch:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    case 0:
        // A level shift the platform has no name for (ISO Level 5).
        return key.text().isEmpty();
    default:
        return false;
    }
}

bool TypesText(const QKeyEvent& key) {
    const QString text = key.text();
    // Shift is not among the modifiers excluded, so a shifted "/" still counts, but a text of two
    // or more characters does not.
    return !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && text.size() == 1 &&
           text.at(0).isPrint();
}

bool TypesNothing(const QKeyEvent& key) {
    const QString text = key.text();
    if (!text.isEmpty() && text.at(0).isPrint())
        return false;
    // Any key with a printable first character is ruled out at once. A key with no such text types
    // nothing only when it is absent from the list: Escape is listed and so fails, while Scroll
    // Lock passes.
    return std::find(std::begin(kEditOrMoveKeys), std::end(kEditOrMoveKeys), key.key()) == std::end(kEditOrMoveKeys);
}

} // namespace amb
