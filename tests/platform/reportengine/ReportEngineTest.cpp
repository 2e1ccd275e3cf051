/*
 * Runs the report engine end to end: a JSON definition is written into a temporary folder and
 * opened, rows come from test::TableRows, and the result is checked either in the laid-out
 * Document (pages of text runs with rectangles and fonts) or in an exported PDF read back with
 * command-line PDF tools. The fixture pins the print date so printed dates stay stable, OpenList
 * fills in the page size and the three parameters, and ExportPdf resets and sets the export
 * options before each export. Other tests cover which pages a print job draws, printing through a
 * replaceable print service, all-or-nothing file export, the preview widget, and totals past an
 * amount's range.
 */
#include "platform/com/Error.h"
#include "platform/reportengine/Layout.h"
#include "platform/reportengine/Render.h"
#include "platform/reportengine/Report.h"
#include "platform/reportengine/ReportFile.h"
#include "platform/reportengine/Viewer.h"
#include "tests/platform/reportengine/TableRows.h"
#include "tests/support/PdfPrintService.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

using namespace platform::reportengine;
using platform::Currency;
using platform::Variant;

namespace {

// A list in groups with a count and a sum per group and for the report.
const char* const kListDefinition = R"({
  "name": "Offering List",
  "page": {"size": "%SIZE%", "margins": {"top": 36, "bottom": 36, "left": 36, "right": 36}},
  "fonts": {"title": {"size": 14, "bold": true}},
  "parameters": ["CompanyName", "ReportName", "Criteria"],
  "pageHeader": {"lines": [{"cells": [{"x": 0, "width": 300, "font": "title", "parameter": 1}]}]},
  "pageFooter": {"lines": [{"cells": [{"x": 320, "width": 200, "align": "right", "pageNumber": "Page %1 of %2"},
                                      {"x": 0, "width": 200, "printDate": true}]}]},
  "groups": [{"field": "Kind",
              "header": {"lines": [{"spaceBefore": 4, "cells": [{"x": 0, "width": 300, "font": "heading", "field": "Kind"}]}]},
              "footer": {"lines": [{"cells": [{"x": 0, "width": 200, "text": "Total of group"},
                                              {"x": 200, "width": 60, "align": "right", "count": true},
                                              {"x": 300, "width": 100, "align": "right", "sum": "Amount"}]}]}}],
  "detail": {"columns": [
      {"caption": "Given", "width": 80, "value": "Given", "format": "date"},
      {"caption": {"parameter": 3}, "width": 200, "value": {"join": ["LastName", "FirstName"], "separator": ", "}},
      {"caption": "Amount", "width": 100, "align": "right", "value": "Amount", "format": "currency"},
      {"caption": "Paid", "width": 50, "value": "Paid", "format": "yesNo"}]},
  "reportFooter": {"lines": [{"rule": true},
                             {"cells": [{"x": 0, "width": 200, "text": "Grand total"},
                                        {"x": 200, "width": 60, "align": "right", "count": true},
                                        {"x": 300, "width": 100, "align": "right", "sum": "Amount"}]}]}
})";

// Rows for the list definition: the first count/2 rows get kindA and the rest kindB, so 10000 rows
// make two groups of 5000. Day is 1 + i % 28, the first name is empty when i is a multiple of 3,
// and Paid is true for even i.
std::shared_ptr<test::TableRows> Offerings(int count, const Currency& amount,
                                           const QString& kindA = QStringLiteral("Alms"),
                                           const QString& kindB = QStringLiteral("Tithe")) {
    auto rows =
        std::make_shared<test::TableRows>(QStringList{"Kind", "Given", "LastName", "FirstName", "Amount", "Paid"});
    for (int i = 0; i < count; ++i)
        rows->Add({i < count / 2 ? kindA : kindB, Variant(platform::MakeDateTime(2026, 3, 1 + i % 28)),
                   QStringLiteral("Name%1").arg(i), i % 3 ? QStringLiteral("Ann") : QString(), amount, i % 2 == 0});
    return rows;
}

class ReportEngineTest : public ::testing::Test {
protected:
    // Writes the JSON to a file in the temporary folder and opens it from there, so a test can
    // also pass a non-ASCII or unusual name.
    ReportPtr Open(const QString& json, const QString& name = QStringLiteral("List.rpt")) {
        const QString path = m_temp.FilePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json.toUtf8());
        file.close();
        ReportPtr report = Application().OpenReport(path);
        // The fixed print date makes the footer print 12/9/2026 on every run, which the tests
        // match as text and also skip when they look for body runs.
        report->SetPrintDate(QDate(2026, 12, 9));
        return report;
    }
    ReportPtr OpenList(const QString& size = QStringLiteral("Letter")) {
        auto report = Open(QString::fromUtf8(kListDefinition).replace(QStringLiteral("%SIZE%"), size));
        // Parameter i receives the i-th of the three values. Parameter 1 is the page-header cell
        // and parameter 3 is the caption of the name column, so the column heading reads Giver.
        for (int i = 1; i <= 3; ++i)
            report->ParameterFields(i).AddCurrentValue(QStringList{"Grace Church", "Offering List", "Giver"}[i - 1]);
        return report;
    }
    QString ExportPdf(const ReportPtr& report, const QString& name) {
        ExportOptions& o = report->GetExportOptions();
        // Reset clears whatever an earlier export left in the shared options before the
        // destination, format and file are set again.
        o.Reset();
        o.DestinationType = 1;
        o.FormatType = 31;
        o.DiskFileName = m_temp.FilePath(name);
        report->Export(false);
        // Returns the path that was set, so a caller can pass the result straight to the PDF
        // helpers.
        return o.DiskFileName;
    }
    test::TempDir m_temp;
};

TEST_F(ReportEngineTest, TenThousandDimesTotalExactlyOneThousandWithHeadingsOnEveryPage) {
    ReportPtr report = OpenList();
    // Each row's 1000 ticks print as 0.10, so 10000 rows must total exactly 1000.00 and each group
    // of 5000 must total 500.00.
    report->Tables(1).SetDataSource(Offerings(10000, Currency::FromTicks(1000)));
    const QString pdf = ExportPdf(report, QStringLiteral("list.pdf"));

    const int pages = test::PdfInfo(pdf, QStringLiteral("Pages")).toInt();
    ASSERT_GT(pages, 100);
    // 612 x 792 points is Letter, the size OpenList puts in by default.
    EXPECT_TRUE(test::PdfInfo(pdf, QStringLiteral("Page size")).startsWith(QStringLiteral("612 x 792")));
    EXPECT_EQ(test::PdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("Offering List"));
    const QString last = test::PdfText(pdf, pages, pages);
    // The last page must read "Page N of N" with N equal to the page count from the file's
    // metadata, so every page number is printed with the final total known.
    EXPECT_TRUE(last.contains(QStringLiteral("Page %1 of %1").arg(pages))) << last.toStdString();
    EXPECT_TRUE(last.contains(QRegularExpression(QStringLiteral("Grand total\\s+10000\\s+1000.00"))));
    const QString all = test::PdfText(pdf);
    EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("Total of group\\s+5000\\s+500.00"))));
    // The company name, parameter 1, sits only in the page header, so it appears exactly once per
    // page.
    EXPECT_EQ(all.count(QStringLiteral("Grace Church")), pages) << "the page header repeats";
    EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("Given\\s+Giver\\s+Amount\\s+Paid"))), pages);
    EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("3/1/2026\\s+Name0\\s+0.10\\s+Yes"))));
    // Row 1 has a first name (1 % 3 ≠ 0) joined after the last name with ", ", and it is unpaid
    // because 1 is odd. Row 0 above has no first name, so only the last name prints, with no
    // separator.
    EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("Name1, Ann\\s+0.10\\s+No"))));
    EXPECT_TRUE(all.contains(QStringLiteral("12/9/2026")));

    // Every font is embedded.
    const QStringList fonts = test::RunTool(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n')).mid(2);
    // The first "yes" sits in the embedded column, so a font that is not embedded fails this
    // match.
    static const QRegularExpression embedded(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"));
    for (const QString& line : fonts) {
        if (!line.trimmed().isEmpty()) {
            EXPECT_TRUE(line.contains(embedded)) << line.toStdString();
        }
    }
}

TEST_F(ReportEngineTest, NegativeAmountsSumExactlyAndA4PaperIsKept) {
    ReportPtr report = OpenList(QStringLiteral("A4"));
    auto rows =
        std::make_shared<test::TableRows>(QStringList{"Kind", "Given", "LastName", "FirstName", "Amount", "Paid"});
    // The five amounts add up to zero: -0.10 - 0.20 + 0.30 = 0 and the two large values cancel, so
    // the grand total is 0.00 only if every sum is exact.
    for (const char* amount : {"-0.10", "1234567.89", "-0.20", "0.30", "-1234567.89"})
        rows->Add({QStringLiteral("Alms"), Variant::Null(), QStringLiteral("O'Neil"), QString(),
                   *Currency::Parse(QString::fromLatin1(amount)), true});
    report->Tables(1).SetDataSource(rows);
    // The program hands its own amount form; sums print through it too.
    report->SetAmountFormat(
        [](const Currency& amount) -> QString { return QLatin1Char('[') + amount.ToString(2) + QLatin1Char(']'); });
    // A printer selection resets the paper; the caller sets the definition's back.
    report->SelectPrinter(QStringLiteral("CUPS"), QStringLiteral("Office"), QString());
    report->SetPaperSize(report->GetDefinition().PageSize);
    const QString pdf = ExportPdf(report, QStringLiteral("neg.pdf"));
    EXPECT_TRUE(test::PdfInfo(pdf, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")));
    const QString text = test::PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("[1234567.89]")));
    EXPECT_TRUE(text.contains(QStringLiteral("[-1234567.89]")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Grand total\\s+5\\s+\\[0.00\\]"))));
}

TEST_F(ReportEngineTest, GroupHeaderNeverEndsAPageAndRowsAreNotSplit) {
    ReportPtr report = OpenList();
    auto rows =
        std::make_shared<test::TableRows>(QStringList{"Kind", "Given", "LastName", "FirstName", "Amount", "Paid"});
    const QString longName = QStringLiteral("A very long family name that wraps ").repeated(4);
    // 400 rows: the kind text changes every 7 rows (Kind 000, Kind 001, …) and every fifth row
    // carries a name that wraps over several lines.
    for (int i = 0; i < 400; ++i)
        rows->Add({QStringLiteral("Kind %1").arg(i / 7, 3, 10, QLatin1Char('0')), Variant::Null(),
                   i % 5 ? QStringLiteral("Short") : longName, QString(), Currency::FromUnits(1), false});
    report->Tables(1).SetDataSource(rows);
    const Document doc = report->LayOut();
    ASSERT_GT(doc.Pages.size(), 3u);
    // The page's top and bottom margins are 36 points, so every run must lie between 36 and height
    // − 36.
    const double bottom = doc.PageSize.height() - 36;
    for (const Page& page : doc.Pages) {
        // The last run above the footer is a row's, not a group header's (bold 9 pt "Kind nnn").
        const TextRun* lastBody = nullptr;
        for (const TextRun& run : page.Runs) {
            EXPECT_LE(run.Rect.bottom(), bottom + 0.01);
            EXPECT_GE(run.Rect.top(), 36 - 0.01);
            // Page-footer runs (the page number and the print date) are skipped, and of the rest
            // the one lowest on the page is kept.
            if (!run.Text.startsWith(QStringLiteral("Page ")) && run.Text != QStringLiteral("12/9/2026") &&
                (!lastBody || run.Rect.top() >= lastBody->Rect.top()))
                lastBody = &run;
        }
        ASSERT_NE(lastBody, nullptr);
        // A bold run that starts with "Kind " is a group header; being the lowest body run would
        // mean a header was left at the bottom of a page with its rows on the next.
        EXPECT_FALSE(lastBody->Font.Bold && lastBody->Text.startsWith(QStringLiteral("Kind ")));
    }
    // A wrapped name keeps all its lines on one page.
    for (const Page& page : doc.Pages) {
        int parts = 0;
        for (const TextRun& run : page.Runs)
            parts += run.Text.contains(QStringLiteral("wraps")) ? 1 : 0;
        // Every long name holds "wraps" four times, so a page that holds only whole long names has
        // a multiple of 4 runs containing it; a name cut across pages leaves a remainder.
        EXPECT_EQ(parts % 4, 0) << "a wrapped cell was split";
    }
}

// A value copied out of the PDF is the value typed: no ligature glyphs, and a value wrapped in its cell
// breaks at a space or a mark and loses nothing.
TEST_F(ReportEngineTest, ValuesWrapWholeAndCopyAsTyped) {
    ReportPtr report = OpenList();
    auto rows =
        std::make_shared<test::TableRows>(QStringList{"Kind", "Given", "LastName", "FirstName", "Amount", "Paid"});
    // The value has no spaces, only dots, hyphens and an at sign, so any break inside it must come
    // after one of those marks.
    const QString mail = QStringLiteral("Shannon.Rutherford-Barrows.office@firstfloor-affairs.example.com");
    rows->Add(
        {QStringLiteral("Gift offering"), Variant::Null(), mail, QStringLiteral("Sofia Fiffi"), Currency(), true});
    report->Tables(1).SetDataSource(rows);
    const Document doc = report->LayOut();
    QStringList giver;
    for (const TextRun& run : doc.Pages[0].Runs)
        if (run.Rect.left() > 36 + 80 && run.Rect.left() < 36 + 280 && run.Text.size() > 1 &&
            QString(mail + QStringLiteral(", Sofia Fiffi")).contains(run.Text))
            giver << run.Text;
    ASSERT_GT(giver.size(), 1) << "the address wraps";
    for (const QString& line : giver.mid(0, giver.size() - 1))
        EXPECT_TRUE(line.back().isPunct()) << "breaks after a mark: " << line.toStdString();
    // The lines joined with nothing between them must give back the whole value, so wrapping
    // dropped or added no character.
    EXPECT_EQ(giver.join(QString()), mail + QStringLiteral(", Sofia Fiffi"));

    const QString pdf = ExportPdf(report, QStringLiteral("mail.pdf"));
    const QString raw = test::RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")})
                            .remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(raw.contains(QString(mail + QStringLiteral(",SofiaFiffi")))) << raw.toStdString();
    EXPECT_TRUE(raw.contains(QStringLiteral("Giftoffering")));
    // U+FB00 to U+FB06 are the Latin ligature characters such as ff and fi; the value contains
    // those letter pairs, so a ligature glyph would surface here when copied.
    EXPECT_FALSE(raw.contains(QRegularExpression(QStringLiteral("[\\x{FB00}-\\x{FB06}]"))));
}

TEST_F(ReportEngineTest, KoreanTextComesBackExactly) {
    ReportPtr report = OpenList();
    // Clearing first leaves the new name as parameter 1's only value in place of the one OpenList
    // added.
    report->ParameterFields(1).ClearCurrentValueAndRange();
    report->ParameterFields(1).AddCurrentValue(QStringLiteral("은혜교회"));
    report->Tables(1).SetDataSource(
        Offerings(3, Currency::FromUnits(5), QStringLiteral("감사헌금"), QStringLiteral("십일조")));
    const QString text = test::PdfText(ExportPdf(report, QStringLiteral("한글 보고서.pdf")));
    for (const char* word : {"은혜교회", "감사헌금", "십일조"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word).normalized(QString::NormalizationForm_KC))) << word;
    const QString fonts =
        test::RunTool(QStringLiteral("pdffonts"), {m_temp.FilePath(QStringLiteral("한글 보고서.pdf"))});
    EXPECT_TRUE(fonts.contains(QStringLiteral("NanumGothic")));
    EXPECT_TRUE(fonts.contains(QStringLiteral("DejaVuSans")));
}

TEST_F(ReportEngineTest, LabelWordsStayInsideTheirLabels) {
    // 3 columns by 10 rows gives 30 labels per page, so the 35 rows fill one page and five labels
    // of a second.
    ReportPtr report = Open(QStringLiteral(R"({"name": "Labels",
      "fonts": {"body": {"size": 10}},
      "labels": {"columns": 3, "rows": 10, "width": 189, "height": 72, "top": 36, "left": 13.5,
                 "columnPitch": 198, "rowPitch": 72, "padding": 6,
                 "lines": [{"field": "Name"}, {"field": "Street"}, {"join": ["City", "State", "Zip"], "separator": " "}]}})"));
    auto rows = std::make_shared<test::TableRows>(QStringList{"Name", "Street", "City", "State", "Zip"});
    for (int i = 0; i < 35; ++i)
        rows->Add({QStringLiteral("Label%1 Person").arg(i),
                   i == 4 ? QStringLiteral("Street%1 ").arg(i) +
                                QStringLiteral("Extraordinarily long street name ").repeated(3)
                          : QStringLiteral("Street%1").arg(i),
                   QStringLiteral("City%1").arg(i), QStringLiteral("NY"), QString()});
    report->Tables(1).SetDataSource(rows);
    const QString pdf = ExportPdf(report, QStringLiteral("labels.pdf"));
    EXPECT_EQ(test::PdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("2"));
    test::RunTool(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), pdf, m_temp.FilePath(QStringLiteral("b.html"))});
    QFile html(m_temp.FilePath(QStringLiteral("b.html")));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString boxes = QString::fromUtf8(html.readAll());
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(Label|Street|City)(\d+)</word>)re"));
    int seen = 0;
    int page = 0;
    for (auto m = word.globalMatch(boxes); m.hasNext();) {
        const auto w = m.next();
        const int i = w.captured(6).toInt();
        // The number in a word gives its row. For i = 4: page 0, index 4, column 4 % 3 = 1 and row
        // 4 / 3 = 1, so left = 13.5 + 198 = 211.5 and top = 36 + 72 = 108.
        page = i / 30;
        const int index = i % 30;
        const double left = 13.5 + (index % 3) * 198, top = 36 + (index / 3) * 72;
        // Each word box must lie inside its label's 189 × 72 rectangle, allowing half a point for
        // rounding in the extracted boxes.
        EXPECT_GE(w.captured(1).toDouble(), left - 0.5) << i;
        EXPECT_LE(w.captured(3).toDouble(), left + 189 + 0.5) << i;
        EXPECT_GE(w.captured(2).toDouble(), top - 0.5) << i;
        EXPECT_LE(w.captured(4).toDouble(), top + 72 + 0.5) << i;
        ++seen;
    }
    // Each of the 35 labels contributes three matching words, one each starting with Label, Street
    // and City followed by its number.
    EXPECT_EQ(seen, 35 * 3);
    // The last word matched belongs to a row of 30 or more, so the second page holds the later
    // labels.
    EXPECT_EQ(page, 1);
    // The long street wraps, at a smaller size but not below 6 points, and is printed whole.
    const Document doc = report->LayOut();
    QStringList street;
    for (const TextRun& run : doc.Pages[0].Runs) {
        EXPECT_GE(run.Font.Size, 6);
        // U+2026 is the ellipsis, so no run was shortened rather than wrapped.
        EXPECT_FALSE(run.Text.contains(QChar(0x2026))) << run.Text.toStdString();
        // These bounds select the label at column 1, row 1, the one for row 4 traced above.
        if (run.Rect.left() > 13.5 + 198 && run.Rect.left() < 13.5 + 2 * 198 && run.Rect.top() > 36 + 72 &&
            run.Rect.top() < 36 + 2 * 72)
            street << run.Text;
    }
    // The label's runs joined with spaces must give the name, the whole street and the city line,
    // with no word lost to the smaller size.
    EXPECT_EQ(street.join(u' '), QStringLiteral("Label4 Person Street4 ") +
                                     QStringLiteral("Extraordinarily long street name ").repeated(3).trimmed() +
                                     QStringLiteral(" City4 NY"));
}

// The pages a job draws: the page set among the chosen pages by the report's own numbers, then for a
// file (not for a printer, which is told them) the order and the copies.
TEST_F(ReportEngineTest, AJobDrawsTheChosenPagesOfItsPageSetInItsOrder) {
    const struct {
        PrintJob job;
        // When a case leaves out the file order, it is the same as the printer order.
        std::vector<int> printer = {}, file = printer;
    } cases[] = {
        {.job = {.Pages = {{2, 2}, {4, 5}}, .Set = PageSet::Odd}, .printer = {5}},
        {.job = {.Copies = 2, .Pages = {{2, 3}}}, .printer = {2, 3}, .file = {2, 2, 3, 3}},
        {.job = {.Copies = 2, .Collated = true, .Set = PageSet::Even, .Reverse = true},
         .printer = {2, 4, 6},
         .file = {6, 4, 2, 6, 4, 2}},
        {.job = {.Pages = {{1, 1}}, .Set = PageSet::Even}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PagesToDraw(c.job, 6, Output::Printer), c.printer);
        EXPECT_EQ(PagesToDraw(c.job, 6, Output::File), c.file);
    }
}

TEST_F(ReportEngineTest, PrintOutThroughTheSeam) {
    // The test service records each job's settings and a PDF in the temporary folder instead of
    // sending anything to a printer.
    auto service = std::make_shared<test::PdfPrintService>(m_temp.Path());
    // The print service is set for the whole engine, so the test sets it back to nullptr before it
    // ends.
    SetPrintService(service);
    ReportPtr report = OpenList();
    report->Tables(1).SetDataSource(Offerings(600, Currency::FromUnits(1)));
    const int pages = static_cast<int>(report->LayOut().Pages.size());
    ASSERT_GE(pages, 5);

    // The asserts show what this answer produces: two copies, and a job PDF of 4 pages that begins
    // at page 2, i.e. two pages each drawn twice.
    service->AcceptDialog(2, 2, 3);
    EXPECT_TRUE(report->PrintOut(true));
    ASSERT_EQ(service->jobs.size(), 1u);
    EXPECT_TRUE(service->jobs[0].Settings.Prompted);
    EXPECT_EQ(service->jobs[0].Settings.Copies, 2);
    EXPECT_EQ(test::PdfInfo(service->jobs[0].PdfPath, QStringLiteral("Pages")), QStringLiteral("4"));
    EXPECT_TRUE(test::PdfText(service->jobs[0].PdfPath, 1, 1).contains(QStringLiteral("Page 2 of %1").arg(pages)));

    service->CancelDialog();
    // A cancelled dialog returns false without throwing and adds no job.
    EXPECT_FALSE(report->PrintOut(true)); // no error, nothing printed
    EXPECT_EQ(service->jobs.size(), 1u);

    // Without the dialog: one copy on the selected printer.
    report->SelectPrinter(QStringLiteral("CUPS"), QStringLiteral("Office"), QString());
    EXPECT_TRUE(report->PrintOut(false, 1, false));
    // The call without a dialog showed none, so only the two calls with the dialog count.
    EXPECT_EQ(service->dialogsShown, 2);
    ASSERT_EQ(service->jobs.size(), 2u);
    EXPECT_EQ(service->jobs[1].Settings.Printer, QStringLiteral("Office"));
    // With no page range chosen, the single copy holds every page of the laid-out report.
    EXPECT_EQ(test::PdfInfo(service->jobs[1].PdfPath, QStringLiteral("Pages")).toInt(), pages);

    // No printer at all.
    auto none = std::make_shared<test::PdfPrintService>(m_temp.Path(), QStringList{}, QString());
    SetPrintService(none);
    EXPECT_THROW(OpenList()->PrintOut(false), platform::Error);
    SetPrintService(nullptr);
}

TEST_F(ReportEngineTest, ExportReplacesTheFileWholeOrNotAtAll) {
    ReportPtr report = OpenList();
    report->Tables(1).SetDataSource(Offerings(10, Currency::FromUnits(1)));
    const QString path = m_temp.FilePath(QStringLiteral("out.pdf"));
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    // The fault hook returns EIO for every path, so writing the report file fails before the old
    // file could be replaced.
    SetReportFileFaultForTesting([](const QString&) { return EIO; });
    EXPECT_THROW(ExportPdf(report, QStringLiteral("out.pdf")), platform::Error);
    SetReportFileFaultForTesting(nullptr);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    earlier.close();
    // Only out.pdf remains, so the failed export left no other file next to it.
    EXPECT_EQ(QDir(m_temp.Path()).entryList({QStringLiteral("out*")}, QDir::Files), QStringList{"out.pdf"});

    // A folder that does not exist also throws instead of creating the missing folder.
    EXPECT_THROW(ExportPdf(report, QStringLiteral("missing/out.pdf")), platform::Error);
    EXPECT_THROW(ExportPdf(report, QStringLiteral("out.pdf/inside.pdf")), platform::Error); // parent is a file
    // With no fault, the same export succeeds and its page count is read from the written file.
    ExportPdf(report, QStringLiteral("out.pdf"));
    EXPECT_EQ(test::PdfInfo(path, QStringLiteral("Pages")), QStringLiteral("1"));

    // The commit writes the last bytes itself: a size limit that refuses them, as a full disk would,
    // fails the export by the system's cause and leaves no half file.
    rlimit whole{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &whole), 0);
    // The file size limit is set one byte below the size of the out.pdf just written, so the same
    // export to cut.pdf is refused its last byte.
    const rlimit cut{.rlim_cur = static_cast<rlim_t>(QFileInfo(path).size() - 1), .rlim_max = whole.rlim_max};
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &cut), 0);
    QString refused;
    try {
        ExportPdf(report, QStringLiteral("cut.pdf"));
    } catch (const PrintRefused& e) {
        // PrintRefused carries the system's cause and the paths it concerns; both are joined into
        // one text so either exception type can be checked the same way.
        refused = e.Description() + QStringLiteral(" in ") + e.Subject().join(u' ');
    } catch (const platform::Error& e) {
        refused = QString::fromUtf8(e.what());
    }
    ::setrlimit(RLIMIT_FSIZE, &whole);
    std::signal(SIGXFSZ, oldHandler);
    // "File too large" is the system's text for EFBIG, and the subject named is the folder of the
    // refused file.
    EXPECT_TRUE(refused.endsWith(QStringLiteral(": File too large in ") + m_temp.Path())) << refused.toStdString();
    // QDir::Hidden also catches dot-named files, so no partial or temporary file of the export may
    // remain.
    EXPECT_EQ(QDir(m_temp.Path()).entryList({QStringLiteral("cut*")}, QDir::Files | QDir::Hidden), QStringList{});
}

TEST_F(ReportEngineTest, PreviewShowsThePagesAtTheChosenZoom) {
    ReportPtr report = OpenList();
    report->Tables(1).SetDataSource(Offerings(300, Currency::FromUnits(1)));
    ReportViewer viewer;
    viewer.SetReportSource(report);
    viewer.ViewReport();
    PreviewWidget* preview = viewer.Preview();
    ASSERT_GT(preview->PageCount(), 1);
    // Pages are numbered from 1, so showing PageCount() moves to the last page.
    preview->ShowPage(preview->PageCount());
    EXPECT_EQ(preview->CurrentPage(), preview->PageCount());
    const QImage page = preview->RenderPage(1, 1.0);
    // At zoom 1.0 one point is one pixel, so a Letter page renders 612 × 792.
    EXPECT_EQ(page.size(), QSize(612, 792));
    int dark = 0;
    // The band from 36 to 59 down and 36 to 199 across lies inside the margins where the page
    // header draws the 14-point company name.
    for (int y = 36; y < 60; ++y)
        for (int x = 36; x < 200; ++x)
            dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 50) << "the company name is drawn at the top left";
    // A screenshot is saved only when AMB_SHOTS_DIR is set; without it, this part is skipped.
    if (const QString shots = qEnvironmentVariable("AMB_SHOTS_DIR"); !shots.isEmpty()) {
        QDir().mkpath(shots);
        preview->resize(700, 900);
        preview->grab().save(QDir(shots).filePath(QStringLiteral("ReportPreview.png")));
    }
    viewer.Preview()->close();
}

} // namespace

// Amounts stored before amounts had bounds can add up past the range of an amount: the layout
// says so instead of printing a wrapped, negative total. A sum that comes back in range is exact.
TEST_F(ReportEngineTest, ATotalBeyondTheRangeOfAnAmountIsReportedNotWrapped) {
    // Two of these values add up past the largest 64-bit tick count, so their sum cannot be
    // stored.
    const Currency nearMax = Currency::FromTicks(INT64_MAX - 1);
    ReportPtr report = OpenList();
    auto rows =
        std::make_shared<test::TableRows>(QStringList{"Kind", "Given", "LastName", "FirstName", "Amount", "Paid"});
    for (int i = 0; i < 2; ++i)
        rows->Add({QStringLiteral("Alms"), Variant::Null(), QStringLiteral("Big"), QString(), nearMax, true});
    report->Tables(1).SetDataSource(rows);
    // Laying out with the overflowing sum throws platform::Error instead of printing a wrapped
    // total.
    EXPECT_THROW(report->LayOut(), platform::Error);

    // Adding −nearMax brings the total back to nearMax, in range, and the total must then print
    // exactly.
    rows->Add({QStringLiteral("Alms"), Variant::Null(), QStringLiteral("Back"), QString(), -nearMax, true});
    const Document doc = report->LayOut();
    QStringList texts;
    for (const Page& page : doc.Pages)
        for (const TextRun& run : page.Runs)
            texts << run.Text;
    // Grand total, the count, then the sum (cut to its cell's width).
    const qsizetype at = texts.indexOf(QStringLiteral("Grand total"));
    ASSERT_GE(at, 0);
    // The run after "Grand total" is the count and the next is the sum. nearMax is
    // 9223372036854775806 ticks, whose leading digits are these 15, and the cell's width cuts off
    // the rest.
    EXPECT_TRUE(texts.value(at + 2).startsWith(QStringLiteral("922337203685477"))) << texts.join(u'|').toStdString();
}
