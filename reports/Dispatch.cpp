/*
 * Turns a report name into the procedure that prints it and the argument keys it reads, then runs
 * that procedure. PrintReport clears the failure and cut-label state of the last call, looks the
 * name up, reads only the needed keys from the dictionary, and calls the matching Print procedure
 * inside Guard. LastFailure, LastFailureDetail and CutLabelCount read back what that run left.
 */
#include "common/ErrorGuard.h"
#include "common/ReportCatalogue.h"
#include "platform/com/Error.h"
#include "reports/Printer.h"
#include "reports/PrinterName.h"

#include <optional>

namespace amb::reports {

namespace {

// What the report of a name reads and which procedure prints it.
struct Dispatched {
    ReportProcedure procedure;
    std::vector<ReportKey> keys;
};

// The catalogue report of that name reads its layout's keys (the labels' keys only where it prints
// labels); a details report reads the record's id. Nothing for a name neither knows.
std::optional<Dispatched> Find(const QString& reportName) {
    // The catalogue names are compared as byte views, so the name is made UTF-8 first; `wanted`
    // borrows the bytes of `name` and is used only while `name` lives.
    const QByteArray name = reportName.toUtf8();
    const std::string_view wanted(name.constData(), std::size_t(name.size()));
    // The catalogue is searched before the details list, so a name found in both prints as the
    // catalogue report.
    if (const amb::CatalogueReport* report = FindCatalogueReport(wanted)) {
        Dispatched found{.procedure = report->procedure, .keys = {}};
        // Keys keep the layout's order, and only those that ReportReadsKey accepts for this report
        // are read.
        for (const ReportKey& key : LayoutOf(report->options).keys)
            if (ReportReadsKey(*report, key))
                found.keys.push_back(key);
        return found;
    }
    // Every details report reads just the record's id.
    for (const DetailsReport& details : kDetailsReports)
        if (details.name == wanted)
            return Dispatched{.procedure = details.procedure, .keys = {report_keys::kId}};
    return std::nullopt;
}

} // namespace

EnumReportError Printer::Run(ReportProcedure procedure, const Arguments& args) {
    switch (procedure) {
    case ReportProcedure::MemberDetails:
        return PrintMemberDetails(args);
    case ReportProcedure::FamilyDetails:
        return PrintFamilyDetails(args);
    case ReportProcedure::GroupDetails:
        return PrintGroupDetails(args);
    case ReportProcedure::BalanceSheet:
        return PrintBalanceSheet(args);
    case ReportProcedure::ExpenseSummary:
        return PrintExpenseSummary(args);
    case ReportProcedure::OfferingSummary:
        return PrintOfferingSummary(args);
    case ReportProcedure::ExpenseList:
        return PrintExpenseList(args);
    case ReportProcedure::FamilyContactList:
        return PrintFamilyContactList(args);
    case ReportProcedure::FamilyMailingLabel:
        return PrintFamilyMailingLabel(args);
    case ReportProcedure::GroupContactList:
        return PrintGroupContactList(args);
    case ReportProcedure::GroupMailingLabel:
        return PrintGroupMailingLabel(args);
    case ReportProcedure::MemberContactList:
        return PrintMemberContactList(args);
    case ReportProcedure::MemberMailingLabel:
        return PrintMemberMailingLabel(args);
    case ReportProcedure::MonthlyBirthdayList:
        return PrintMonthlyBirthdayList(args);
    case ReportProcedure::EnvelopCodeList:
        return PrintEnvelopCodeList(args);
    case ReportProcedure::OfferingList:
        return PrintOfferingList(args);
    }
    // A procedure value that no case names returns error 0 and prints nothing.
    return EnumReportError{0};
}

EnumReportFailure Printer::LastFailure() {
    return m_lastFailure;
}

QStringList Printer::LastFailureDetail() {
    return m_lastFailureDetail;
}

int32_t Printer::CutLabelCount() {
    return m_cutLabels;
}

EnumReportError Printer::PrintReport(const platform::DictionaryPtr& dict) {
    // These are reset on every call, so a failure or cut label from an earlier report never shows
    // up for this one.
    m_lastFailure = EnumReportFailure::None;
    m_lastFailureDetail.clear();
    m_cutLabels = 0;
    return Guard(PrinterObjectName(), QStringLiteral("IReportPrinter_PrintReport()"), EnumReportError::SystemError,
                 [&] {
                     const std::optional<Dispatched> found = Find(m_reportName);
                     // An unknown name returns 0 before the dictionary is checked, so a null
                     // dictionary is an error only for a known report.
                     if (!found)
                         return EnumReportError{0};
                     if (!dict)
                         throw platform::Error::ObjectNotSet(PrinterObjectName());
                     return Run(found->procedure, ReportArguments::Read(*dict, found->keys));
                 });
}

} // namespace amb::reports
