/*
 * Turns the database manager's last failure cause into the text a window shows. FailureCauseText
 * finds the cause in kCauseTexts through TextOfCause and loads that resource. For a too-long text
 * it fills the message with the on-screen label of the field that FieldLabel finds.
 * SaveFailureText falls back to the general save-failed text when a cause has no entry, and
 * MembershipCausePhrase maps a cause to a short phrase for the membership step, with kCauseOther
 * as its fallback. A compile-time check keeps kCauseTexts free of repeated causes and of None and
 * Other.
 */
#include "windows/base/SaveFailure.h"

#include "common/CauseTexts.h"
#include "common/GlobalModule.h"
#include "common/ResourceIDs.h"
#include "contracts/IDatabaseManager.h"

#include <QLabel>
#include <QWidget>

namespace amb {

namespace {

// Maps each cause to a whole message. A cause with no row here, such as None or Other, makes
// FailureCauseText return an empty string, so each caller picks its own general text.
constexpr CauseText kCauseTexts[] = {
    {.cause = EnumDatabaseFailure::ChangedElsewhere, .text = res::kMsgChangedElsewhere},
    {.cause = EnumDatabaseFailure::RecordGone, .text = res::kMsgRecordGone},
    {.cause = EnumDatabaseFailure::Locked, .text = res::kMsgDatabaseLocked},
    {.cause = EnumDatabaseFailure::DiskFullOrReadOnly, .text = res::kMsgDiskFull},
    {.cause = EnumDatabaseFailure::TextTooLong, .text = res::kMsgTextTooLong},
    {.cause = EnumDatabaseFailure::AmountOutOfRange, .text = res::kMsgAmountOutOfRange},
    {.cause = EnumDatabaseFailure::WrongPassword, .text = res::kMsgWrongPassword},
    {.cause = EnumDatabaseFailure::AccountGone, .text = res::kMsgAccountGone},
    {.cause = EnumDatabaseFailure::AmountMissing, .text = res::kMsgEnterAmount},
    // The windows take two decimals, so that is the rule the user is told.
    {.cause = EnumDatabaseFailure::AmountDecimals, .text = res::kMsgAmountDecimals},
    {.cause = EnumDatabaseFailure::AmountNotANumber, .text = res::kMsgAmountNotNumeric},
    {.cause = EnumDatabaseFailure::Damaged, .text = res::kMsgDatabaseDamaged},
    {.cause = EnumDatabaseFailure::FamilyGroupGone, .text = res::kMsgFamilyGroupGone},
    {.cause = EnumDatabaseFailure::MembershipGone, .text = res::kMsgMembershipGone},
    {.cause = EnumDatabaseFailure::Unreachable, .text = res::kMsgFolderUnreachable},
};

// Evaluated at compile time. It gives false when an entry is None or Other, or when two entries
// share a cause, since each pair i < j is compared once. An added row that repeats a cause
// therefore fails the build.
constexpr bool EveryCauseOnce() {
    for (size_t i = 0; i < std::size(kCauseTexts); ++i) {
        if (kCauseTexts[i].cause == EnumDatabaseFailure::None || kCauseTexts[i].cause == EnumDatabaseFailure::Other)
            return false;
        for (size_t j = i + 1; j < std::size(kCauseTexts); ++j)
            if (kCauseTexts[i].cause == kCauseTexts[j].cause)
                return false;
    }
    return true;
}
static_assert(EveryCauseOnce(), "each cause has one text; None and Other keep the general text");

// Short phrases that fill the sentence telling why the membership or address step failed.
// FamilyGroupGone and Unreachable reuse the full messages, and any cause not listed gets
// kCauseOther.
constexpr CauseText kMembershipPhrases[] = {
    {.cause = EnumDatabaseFailure::FamilyGroupGone, .text = res::kMsgFamilyGroupGone},
    {.cause = EnumDatabaseFailure::Locked, .text = res::kCauseDatabaseInUse},
    {.cause = EnumDatabaseFailure::DiskFullOrReadOnly, .text = res::kCauseDiskFull},
    {.cause = EnumDatabaseFailure::Damaged, .text = res::kCauseDamaged},
    {.cause = EnumDatabaseFailure::Unreachable, .text = res::kMsgFolderUnreachable},
};

// Strips a label caption down to a bare field name. For example, "&Occupation:*" loses the
// ampersand and becomes "Occupation:*", then the loop chops "*" and ":" to give "Occupation".
QString Plain(QString label) {
    label.remove(QLatin1Char('&'));
    label = label.trimmed();
    while (label.endsWith(QLatin1Char(':')) || label.endsWith(QLatin1Char('*')))
        label.chop(1);
    return label.trimmed();
}

} // namespace

// Returns the caption of the first label whose buddy's name is the column plus exactly three
// characters, with case ignored. Column "DOB" matches buddy "dtpDOB" because 6 = 3 + 3 and the
// name ends with "DOB". A null window, a blank column, or no labelled match returns the column
// name unchanged.
QString FieldLabel(const QWidget* window, const QString& column) {
    if (!window || column.isEmpty())
        return column;
    // The boxes carry the column's name after their prefix (txtOccupation, cboTitle, dtpDOB).
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        const QWidget* buddy = label->buddy();
        if (!buddy)
            continue;
        const QString name = buddy->objectName();
        if (name.size() == column.size() + 3 && name.endsWith(column, Qt::CaseInsensitive) && !label->text().isEmpty())
            return Plain(label->text());
    }
    return column;
}

// A null hub or database counts as cause None, so the result is empty and the caller's fallback
// applies. For TextTooLong, the message's placeholder takes the label of the field the database
// reported.
QString FailureCauseText(const IApplicationPtr& hub, const QWidget* window) {
    const IDatabaseManagerPtr database = hub ? hub->DatabaseManager() : IDatabaseManagerPtr();
    const EnumDatabaseFailure cause = database ? database->LastFailure() : EnumDatabaseFailure::None;
    const int32_t id = TextOfCause(kCauseTexts, cause, 0);
    if (id == 0)
        return QString();
    QString text = LoadResString(hub, id);
    if (cause == EnumDatabaseFailure::TextTooLong)
        text = text.arg(FieldLabel(window, database->LastFailureField()));
    return text;
}

int32_t MembershipCausePhrase(EnumDatabaseFailure cause) {
    return TextOfCause(kMembershipPhrases, cause, res::kCauseOther);
}

// Never returns an empty string: a cause without text of its own gives the general save-failed
// message.
QString SaveFailureText(const IApplicationPtr& hub, const QWidget* window) {
    const QString text = FailureCauseText(hub, window);
    return text.isEmpty() ? LoadResString(hub, res::kMsgSaveFailed) : text;
}

} // namespace amb
