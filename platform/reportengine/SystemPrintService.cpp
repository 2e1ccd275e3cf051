#include "platform/reportengine/SystemPrintService.h"

#include "platform/com/Error.h"
#include "platform/reportengine/JobFolder.h"
#include "platform/reportengine/PrintDialog.h"
#include "platform/reportengine/PrintServer.h"
#include "platform/reportengine/Render.h"

#include <QDir>
#include <QPageRanges>
#include <QPrintEngine>
#include <QPrinter>
#include <QShortcut>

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

// Whether the options (name, value, ...) name that option.
bool Names(const QStringList& options, const QString& name) {
    for (qsizetype i = 0; i + 1 < options.size(); i += 2)
        if (options[i] == name)
            return true;
    return false;
}

} // namespace

// Asked of the print server itself, which answers within the bounded wait or is told as not answering;
// Qt would wait a minute for each of its requests, and then answer "no printer". The report printer asks
// for the default before each print, so a server that does not answer is told before Qt's dialog (whose
// requests are not bounded) opens.
QStringList SystemPrintService::Printers() {
    QStringList names;
    for (const Destination& destination : PrintServer::Destinations())
        names << destination.Name;
    return names;
}

PrinterInfo SystemPrintService::DefaultPrinter() {
    for (const Destination& destination : PrintServer::Destinations())
        if (destination.IsDefault)
            return PrinterInfo{QStringLiteral("CUPS"), destination.Name, QString()};
    return {};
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
    // Colour chosen in the dialog is said unless the driver's own colour choice is among its options; with
    // none chosen, the hand-off says the printer's own default.
    if (dialog.ColourChosen() && !job.Greyscale && printer.outputFormat() != QPrinter::PdfFormat &&
        !Names(job.ServerOptions, QStringLiteral("ColorModel")))
        job.ServerOptions << QStringLiteral("print-color-mode") << QStringLiteral("color");
    return job;
}

// Qt's own print engine writes no job: it drops the server's answer and, for a name that is no printer
// any more, prints on the printer it held before.
void SystemPrintService::Print(const PrintJob& job, const PagedReport& report) {
    RemoveLeftJobFolders();
    PrintServer server(job.Printer); // a printer gone is told before anything is written
    QStringList options = JobOptions(job, report.Frame());
    // The server's own default colour mode need not be the one the printer's properties show (this
    // driver's colour default reads as monochrome there), so a job without a colour of its own says the
    // driver's default.
    if (!Names(options, QStringLiteral("print-color-mode")) && !Names(options, QStringLiteral("ColorModel")))
        if (const std::optional<bool> greyscale = server.DriverDefaultGreyscale())
            options << QStringLiteral("print-color-mode")
                    << (*greyscale ? QStringLiteral("monochrome") : QStringLiteral("color"));
    const JobFile file(job, report);
    TellJobTaken(job.Printer, server.Submit(job.Title, file.Path(), options));
}

} // namespace platform::reportengine
