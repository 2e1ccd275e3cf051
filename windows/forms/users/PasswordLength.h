#pragma once

class QLineEdit;

namespace amb {
class WindowSupport;
}

namespace amb::windows {

// A password box takes whatever is typed or pasted into it; a password longer than the store hashes
// (kPasswordLength) is refused when OK is pressed, with the message naming the longest. Cut as it
// was typed, it would be stored unlike what its owner types at the log-in. False when refused; the
// focus is then on the box.
bool PasswordFits(const WindowSupport& support, QLineEdit* box);

} // namespace amb::windows
