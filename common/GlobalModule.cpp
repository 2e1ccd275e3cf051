/*
 * Builds and reads list item keys, formats person names and addresses, gives the first day of the
 * year or month, and loads interface texts from the hub's string table by id.
 * GetReportErrorMessage picks a report's message in three steps: a database read failure comes
 * first, then a printer failure cause that kPrintFailureTexts knows, then the fixed text of the
 * report error. Each missing hub, table or printer gives an empty text instead of a failure.
 */
#include "common/GlobalModule.h"

#include "common/ErrorGuard.h"
#include "common/LookupKinds.h"
#include "common/ReadFailure.h"
#include "common/ResourceIDs.h"
#include "common/StandardModule.h"
#include "common/Values.h"
#include "contracts/IReportPrinter.h"
#include "platform/data/Clock.h"
#include "platform/data/Dictionary.h"
#include "platform/data/Variant.h"

#include <array>
#include <utility>

namespace amb {

namespace {

// Keys look like "id||42" or, with a flag, "id||42||True". GetIDFromKey reads the part after the
// first separator, and GetFlagFromKey reads the third part.
const QString kKeySeparator = QStringLiteral("||");

// A report error not listed here gets an empty message from GetReportErrorMessage.
constexpr std::array<std::pair<EnumReportError, int32_t>, 4> kReportErrorTexts{{
    {EnumReportError::OperationNotAllowed, res::kMsgReportNotAllowed},
    {EnumReportError::NoReportFile, res::kMsgReportFileNotFound},
    {EnumReportError::SystemError, res::kMsgReportSystemError},
    {EnumReportError::NoRecordSelected, res::kMsgReportNoRecordSelected},
}};

// The causes of a system error that the printer knows, each with the text that says it; the printer's
// details fill the text's %1 and %2, or follow a text that has none.
struct PrintFailureText {
    EnumReportFailure failure;
    int32_t id;
};
// Only a failure listed here gets its own text. Any other failure, None included, falls through to
// kReportErrorTexts.
constexpr PrintFailureText kPrintFailureTexts[] = {
    {.failure = EnumReportFailure::NoPrinter, .id = res::kMsgNoPrinter},
    {.failure = EnumReportFailure::NoPrinterPrintOnly, .id = res::kMsgNoPrinterPrintOnly},
    {.failure = EnumReportFailure::FileNotWritable, .id = res::kMsgFolderNotWritable},
    {.failure = EnumReportFailure::PagesPastEnd, .id = res::kMsgPagesPastEnd},
    {.failure = EnumReportFailure::DiskFull, .id = res::kMsgReportDiskFull},
    {.failure = EnumReportFailure::NoPageOfSet, .id = res::kMsgNoPageOfSet},
    {.failure = EnumReportFailure::PrinterGone, .id = res::kMsgPrinterGone},
    {.failure = EnumReportFailure::JobRefused, .id = res::kMsgJobRefused},
    {.failure = EnumReportFailure::ServerSilent, .id = res::kMsgPrintServerSilent},
    {.failure = EnumReportFailure::NoDefaultPrinter, .id = res::kMsgNoDefaultPrinter},
};

} // namespace

QDateTime FirstDayOfYear() {
    return platform::MakeDateTime(platform::Today().year(), 1, 1);
}

QDateTime FirstDayOfCurrentMonth() {
    const QDate today = platform::Today();
    return platform::MakeDateTime(today.year(), today.month(), 1);
}

QString MakeListItemKey(int32_t id) {
    return QStringLiteral("id") + kKeySeparator + QString::number(id);
}

QString MakeFlaggedListItemKey(int32_t id, bool flag) {
    return MakeListItemKey(id) + kKeySeparator + (flag ? QStringLiteral("True") : QStringLiteral("False"));
}

// An unflagged key such as "id||42" splits into two parts and so gives no flag.
std::optional<bool> GetFlagFromKey(const QString& key) {
    const QStringList parts = key.split(kKeySeparator);
    if (parts.size() < 3)
        return std::nullopt;
    return AsBoolean(platform::Variant(parts[2]));
}

// A key without the separator gives 0. The part runs to the next separator or to the end, so both
// "id||42" and "id||42||True" give 42.
int32_t GetIDFromKey(const QString& key) {
    return CatchAll(QStringLiteral("GlobalModule"), QStringLiteral("GetIDFromKey()"), int32_t{0}, [&]() -> int32_t {
        const qsizetype first = key.indexOf(kKeySeparator);
        if (first < 0)
            return 0;
        const qsizetype start = first + kKeySeparator.size();
        const qsizetype next = key.indexOf(kKeySeparator, start);
        const QString part = next < 0 ? key.mid(start) : key.mid(start, next - start);
        return AsLong(platform::Variant(part));
    });
}

// The title is ignored. The name is built by DisplayName under English rules, with no language
// name.
QString FormatPersonName(const QString& firstName, const QString& middleName, const QString& lastName,
                         const QString& /*title*/, const QString& suffix) {
    return DisplayName(
        PersonNameParts{
            .first = firstName, .middle = middleName, .last = lastName, .suffix = suffix, .language = QString()},
        EnumSupportedLocaleID::English);
}

QString FormatAddress(const QString& part1, const QString& part2, const QString& part3, const QString& part4,
                      const QString& part5) {
    QString line;
    // Empty parts are skipped, so no comma is doubled. For example, "1 Main St", "", "Springfield"
    // gives "1 Main St, Springfield".
    for (const QString* part : {&part1, &part2, &part3, &part4, &part5}) {
        if (part->isEmpty())
            continue;
        if (!line.isEmpty())
            line += QLatin1String(", ");
        line += *part;
    }
    return line;
}

// The table is keyed by the decimal id as text. A missing hub or table gives an empty string.
QString LoadResString(const IApplicationPtr& hub, int32_t id) {
    if (!hub)
        return QString();
    const platform::DictionaryPtr table = hub->StringTable();
    return table ? table->Item(QString::number(id)).ToString() : QString();
}

QString GetListTypeName(const IWindowLoaderPtr& loader, EnumWindowType type) {
    const LookupKind* kind = FindLookupKind(type);
    // User windows have no lookup kind, so they take kLabelUser. A result of 0 means the type has
    // no name.
    const int32_t first = type == EnumWindowType::User ? res::kLabelUser : kind ? kind->title : 0;
    if (!loader || first == 0)
        return QString();
    const IApplicationPtr hub = loader->AmbApplication();
    QString name = LoadResString(hub, first);
    // A second word, when the kind has one, follows after a space.
    if (kind && kind->titleWord != 0)
        name += QLatin1Char(' ') + LoadResString(hub, kind->titleWord);
    return name;
}

QString GetReportErrorMessage(const IApplicationPtr& hub, EnumReportError result) {
    // A report whose rows could not be read says why, never that no records were selected.
    if (result == EnumReportError::NoRecordSelected || result == EnumReportError::SystemError) {
        const QString failure = ReadFailureText(hub);
        if (!failure.isEmpty())
            return failure;
    }
    // A system error whose cause the printer knows says that cause.
    if (result == EnumReportError::SystemError && hub) {
        const IReportPrinterPtr printer = hub->ReportPrinter();
        // When no printer is present, the cause is None, which no entry matches. This means
        // `printer` is never null where an entry matches.
        const EnumReportFailure failure = printer ? printer->LastFailure() : EnumReportFailure::None;
        for (const PrintFailureText& known : kPrintFailureTexts) {
            if (known.failure != failure)
                continue;
            const QString text = LoadResString(hub, known.id);
            const QStringList detail = printer->LastFailureDetail();
            if (detail.isEmpty())
                return text;
            // A text without a place for details gets them after a blank line, one detail per
            // line.
            if (!text.contains(QLatin1String("%1")))
                return text + QStringLiteral("\n\n") + detail.join(u'\n');
            // In one pass, so that a % in the server's words is never taken for a place of the text.
            return detail.size() > 1 ? text.arg(detail[0], detail[1]) : text.arg(detail[0]);
        }
    }
    // This is the last resort. A result that is not listed gives an empty text.
    for (const auto& [error, id] : kReportErrorTexts)
        if (error == result)
            return LoadResString(hub, id);
    return QString();
}

} // namespace amb
