#pragma once

class QKeyEvent;

namespace amb {

// What a key is to a run of typing in a date box.

// A key that types nothing itself: it changes what the next key types (Shift, AltGr, the locks) or makes it a
// command (Control, Alt, Meta).
bool IsModifierKey(const QKeyEvent& key);
// A character typed with no command modifier: a key of a run.
bool TypesText(const QKeyEvent& key);
// A key that types nothing and neither edits nor moves (a language or input method key, Scroll Lock, a dead
// key or a Compose the platform left alone): no key of a run.
bool TypesNothing(const QKeyEvent& key);

} // namespace amb
