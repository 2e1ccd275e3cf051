#include "platform/reportengine/SystemPrintService.h"

#include "platform/com/Error.h"
#include "platform/reportengine/PrintDialog.h"
#include "platform/reportengine/PrintServer.h"
#include "platform/reportengine/Render.h"

#include <QDir>
#include <QPageRanges>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QShortcut>
#include <QTemporaryDir>

namespace platform::reportengine {

namespace {

// Where Qt's CUPS engine keeps the options it sends the print server, as name, value, ... (its
// PPK_CupsOptions): the print dialog leaves the driver's choices, pages per sheet and job options there.
const auto kServerOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
// The options by which the server would choose pages among those it is sent.
const QStringList kPageOptions = {QStringLiteral("page-ranges"), QStringLiteral("page-set")};

constexpr struct {
    Sides sides;
    QPrinter::DuplexMode duplex;
    const char* keyword; // the print server's "sides"
} kSides[] = {
    {.sides = Sides::OneSided, .duplex = QPrinter::DuplexNone, .keyword = "one-sided"},
    {.sides = Sides::LongEdge, .duplex = QPrinter::DuplexLongSide, .keyword = "two-sided-long-edge"},
    {.sides = Sides::ShortEdge, .duplex = QPrinter::DuplexShortSide, .keyword = "two-sided-short-edge"},
};

// The report's paper, drawn in full-page coordinates. Size and orientation are set apart: a layout
// with the report's margins or none is refused by a printer whose printable area is smaller.
void SetPaper(QPrinter& printer, const Document& doc) {
    printer.setPageSize(QPageSize(doc.PageSizeId));
    printer.setPageOrientation(doc.Orientation);
    printer.setFullPage(true);
}

// What the job asks of the print server, as name, value, ...: the dialog's own options, then the
// choices the program reads from the dialog, which libcups lets win over a same-named one. The server
// makes the copies and the order of the pages it is sent. A job without the dialog keeps the printer's
// own sides and colour.
QStringList JobOptions(const PrintJob& job, const Document& doc) {
    QStringList options = job.ServerOptions;
    options << QStringLiteral("media") << QPageSize(doc.PageSizeId).key();
    if (job.Copies > 1)
        options << QStringLiteral("copies") << QString::number(job.Copies)
                << QStringLiteral("multiple-document-handling")
                << (job.Collated ? QStringLiteral("separate-documents-collated-copies")
                                 : QStringLiteral("separate-documents-uncollated-copies"));
    for (const auto& known : kSides)
        if (known.sides == job.TwoSided)
            options << QStringLiteral("sides") << QLatin1String(known.keyword);
    if (job.Reverse)
        options << QStringLiteral("outputorder") << QStringLiteral("reverse");
    if (job.Greyscale)
        options << QStringLiteral("print-color-mode") << QStringLiteral("monochrome");
    return options;
}

// The job's pages as Print to File writes them, into a folder of the program's own in the temporary
// folder, readable by this user alone (the pages hold members' names and addresses); a full disk there is
// told as for any report file. The folder goes with this object.
class JobFile final {
public:
    JobFile(const PrintJob& job, const PagedReport& report)
        : m_folder(QDir(QDir::tempPath()).filePath(QStringLiteral("ambrel-job-XXXXXX"))) {
        if (!m_folder.isValid()) {
            const int cause = errno; // mkdtemp's
            throw PrintRefused(
                cause == ENOSPC || cause == EDQUOT ? ErrorNumber::DiskFull : ErrorNumber::PathNotFound,
                QStringLiteral("Cannot make a folder in %1: %2").arg(QDir::tempPath(), m_folder.errorString()),
                {TempFolder()});
        }
        try {
            WriteJobPdf(job, report, Output::Printer, Path());
        } catch (const PrintRefused& refused) {
            // The folder the person can free is the temporary folder, not the job's own, which goes.
            throw PrintRefused(refused.Number(), refused.Description(), {TempFolder()});
        }
    }
    ~JobFile() {
        if (!m_folder.remove())
            qWarning("The print job's folder %s could not be removed", qPrintable(m_folder.path()));
    }
    JobFile(const JobFile&) = delete;
    JobFile& operator=(const JobFile&) = delete;
    QString Path() const { return m_folder.filePath(QStringLiteral("job.pdf")); }

private:
    static QString TempFolder() { return QDir::toNativeSeparators(QDir::tempPath()); }

    QTemporaryDir m_folder;
};

// The server's options the dialog left, less those that choose pages: the program draws only the
// pages asked for, so the server must not choose among them a second time.
QStringList ServerOptions(QPrinter& printer) {
    const QStringList all = printer.printEngine()->property(kServerOptions).toStringList();
    QStringList options;
    for (qsizetype i = 0; i + 1 < all.size(); i += 2)
        if (!kPageOptions.contains(all[i]))
            options << all[i] << all[i + 1];
    return options;
}

// Whether the dialog's options name that option of the driver.
bool ChosenByDriver(const QStringList& options, const QString& name) {
    for (qsizetype i = 0; i + 1 < options.size(); i += 2)
        if (options[i] == name)
            return true;
    return false;
}

} // namespace

QStringList SystemPrintService::Printers() {
    return QPrinterInfo::availablePrinterNames();
}

PrinterInfo SystemPrintService::DefaultPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return {};
    return PrinterInfo{QStringLiteral("CUPS"), info.printerName(), QString()};
}

std::optional<PrintJob> SystemPrintService::RunDialog(const PrintJob& proposed, const PagedReport& report) {
    QPrinter printer(QPrinter::HighResolution);
    if (!proposed.Printer.isEmpty())
        printer.setPrinterName(proposed.Printer);
    SetPaper(printer, report.Frame());
    printer.setCopyCount(proposed.Copies);
    // The dialog's Pages box takes a text only when the printer holds a range before it opens.
    const int last = std::max(1, report.PageCount());
    printer.setFromTo(1, last);
    PrintDialog dialog(&printer, QPageSize(report.Frame().PageSizeId), report.Frame().Orientation);
    dialog.setMinMax(1, last);
    if (DialogHelp())
        QObject::connect(new QShortcut(QKeySequence::HelpContents, &dialog), &QShortcut::activated, &dialog,
                         DialogHelp());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PrintJob job = proposed;
    // "Print to File (PDF)" hands back PDF output, the file and no printer name; a file has no sides
    // and no server.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        job.Printer.clear();
        job.OutputFile = printer.outputFileName();
    } else {
        job.Printer = printer.printerName();
        for (const auto& known : kSides)
            if (known.duplex == printer.duplex())
                job.TwoSided = known.sides;
        job.ServerOptions = ServerOptions(printer);
    }
    job.Copies = printer.copyCount();
    job.Collated = printer.collateCopies();
    job.FromPage = job.ToPage = 0;
    // "Pages from/to" and the Pages box ("1,3-4") both end as a list of ranges.
    if (printer.printRange() == QPrinter::PageRange)
        for (const QPageRanges::Range& range : printer.pageRanges().toRangeList())
            job.Pages.push_back(PageSpan{.First = range.from, .Last = range.to});
    job.Set = dialog.ChosenPageSet();
    job.SetName = dialog.ChosenPageSetName();
    job.Reverse = printer.pageOrder() == QPrinter::LastPageFirst;
    // The driver's colour model is among the server's options; Qt sets greyscale from it only when
    // the model is named "Gray", and from the dialog's own choice for a file (whose pages are black).
    job.Greyscale = printer.colorMode() == QPrinter::GrayScale;
    // The server's own default colour mode need not be the one the printer's properties show (this
    // driver's colour default is monochrome there), so a job says the dialog's colour unless the driver's
    // own colour choice is among its options.
    if (!job.Greyscale && printer.outputFormat() != QPrinter::PdfFormat &&
        !ChosenByDriver(job.ServerOptions, QStringLiteral("ColorModel")) &&
        QPrinterInfo::printerInfo(job.Printer).supportedColorModes().contains(QPrinter::Color))
        job.ServerOptions << QStringLiteral("print-color-mode") << QStringLiteral("color");
    return job;
}

// Qt's own print engine writes no job: it drops the server's answer and, for a name that is no printer
// any more, prints on the printer it held before.
void SystemPrintService::Print(const PrintJob& job, const PagedReport& report) {
    PrintServer server(job.Printer); // a printer gone is told before anything is written
    const JobFile file(job, report);
    TellJobTaken(job.Printer, server.Submit(job.Title, file.Path(), JobOptions(job, report.Frame())));
}

} // namespace platform::reportengine
