/*
 * Refuses a password box whose text has more than kPasswordLength characters, showing the too-long
 * message with the limit filled in.
 */
#include "windows/forms/users/PasswordLength.h"

#include "common/ColumnLengths.h"
#include "common/ResourceIDs.h"
#include "windows/base/WindowSupport.h"

#include <QLineEdit>

namespace amb::windows {

bool PasswordFits(const WindowSupport& support, QLineEdit* box) {
    // A text of exactly kPasswordLength characters still passes.
    if (box->text().size() <= kPasswordLength)
        return true;
    support.ShowMessageText(support.Text(res::kMsgPasswordTooLong).arg(kPasswordLength));
    box->setFocus();
    return false;
}

} // namespace amb::windows
