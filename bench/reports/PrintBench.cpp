// "Member Contact List" of 50,000 persons through the report printer component to a private print
// server's printer (its pages written as the program's own PDF and handed over through libcups, timed
// until the server holds the job) beside its export to a PDF file, in the same runs. The printer is
// stopped, so that its driver's work on one job does not weigh on the next; each job is cancelled
// once timed.
//   AmbPrintBench [--persons 50000] [--runs 5]   (or AMB_BENCH_PERSONS)

#include "bench/BenchOutput.h"
#include "bench/reports/Congregation.h"
#include "platform/reportengine/SystemPrintService.h"
#include "tests/support/Components.h"
#include "tests/support/PdfPrintService.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <vector>

namespace {

using bench::Median;
using bench::Print;
using namespace platform::reportengine;

// The system's printers with the print dialog accepted as it opens.
class DialogAccepted final : public PrintService {
public:
    QStringList Printers() override { return m_system.Printers(); }
    PrinterInfo DefaultPrinter() override { return m_system.DefaultPrinter(); }
    std::optional<PrintJob> RunDialog(const PrintJob& proposed, const PagedReport&) override { return proposed; }
    void Print(const PrintJob& job, const PagedReport& report) override { m_system.Print(job, report); }

private:
    SystemPrintService m_system;
};

bool Run(const QString& program, const QStringList& arguments) {
    return QProcess::execute(program, arguments) == 0;
}

// The jobs the server holds.
int Jobs() {
    return test::RunTool(QStringLiteral("lpstat"), {QStringLiteral("-o")}).count(u'\n');
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Timed runs."), QStringLiteral("n"), QStringLiteral("5")});
    parser.addOption(bench::PersonsOption(50000));
    parser.process(app);
    const int persons = bench::Persons(parser);
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());

    if (const QString why = test::StartPrivateCups(); !why.isEmpty()) {
        Print(QStringLiteral("no print server: ") + why);
        return 1;
    }
    test::TempDir registry; // the component is registered in a registry of its own
    if (test::CallComponentEntry(test::BuiltLibraryDir() + QStringLiteral("/libAmbReportPrinter.so"),
                                 "AmbRegisterServer") != 0 ||
        !Run(QStringLiteral("cupsdisable"), {QStringLiteral("Office")})) {
        Print(QStringLiteral("the report printer did not register, or the printer cannot be stopped"));
        return 1;
    }
    SetPrintService(std::make_shared<DialogAccepted>());
    const QString report = QStringLiteral("Member Contact List");
    QTemporaryDir dir;
    bench::Congregation congregation(dir.path(), persons);
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("report.pdf"));
    std::vector<double> exported, printed;
    for (int run = 0; run <= runs; ++run) { // the first warms the caches
        QElapsedTimer timer;
        timer.start();
        if (!congregation.Print(report, pdf)) {
            Print(report + QStringLiteral(": not exported"));
            return 1;
        }
        const double toFile = timer.nsecsElapsed() / 1e9;
        timer.restart();
        const bool taken = congregation.Print(report, QString()) && Jobs() == 1;
        const double toPrinter = timer.nsecsElapsed() / 1e9;
        if (!taken || !Run(QStringLiteral("cancel"), {QStringLiteral("-a"), QStringLiteral("Office")})) {
            Print(report + QStringLiteral(": the print server did not take the job"));
            return 1;
        }
        Print(QStringLiteral("run %1: export %2 s, print %3 s")
                  .arg(run)
                  .arg(toFile, 0, 'f', 2)
                  .arg(toPrinter, 0, 'f', 2));
        if (run > 0) {
            exported.push_back(toFile);
            printed.push_back(toPrinter);
        }
    }
    Print(QStringLiteral("%1, %2 persons, %3 pages: %4 s to the print server's printer, %5 s exported to a PDF "
                         "file (medians of %6 runs): %7 the export (target < 1.2x)")
              .arg(report)
              .arg(persons)
              .arg(test::PdfInfo(pdf, QStringLiteral("Pages")))
              .arg(Median(printed), 0, 'f', 2)
              .arg(Median(exported), 0, 'f', 2)
              .arg(runs)
              .arg(bench::Ratio(Median(printed), Median(exported))));
    return 0;
}
