#include "common/GlobalModule.h"
#include "common/ResourceIDs.h"
#include "platform/reportengine/PrintServer.h"
#include "platform/reportengine/SystemPrintService.h"
#include "tests/support/PersonData.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/ReportPrinterTest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Runs administrators' commands against the server, split by ";" ("%1": its folder, "%p": its process).
void Administer(const char* commands) {
    for (QString command : QString::fromLatin1(commands).split(u';', Qt::SkipEmptyParts)) {
        QStringList words = command.replace("%1", test::PrivateCupsFolder())
                                .replace("%p", QString::number(test::PrivateCupsPid()))
                                .split(u' ');
        EXPECT_EQ(QProcess::execute(words.takeFirst(), words), 0) << commands;
    }
}

// The bounded wait for the print server, short so that a silent one costs the test little.
constexpr std::chrono::milliseconds kServerWait{2000};

const QString kReport = QStringLiteral("Member Contact List");

// A list report through the platform's own print dialog, answered by mouse and keys, to a private print
// server's printer or to a file.
class PrintDialogTest : public test::ReportPrinterTest {
protected:
    void SetUp() override {
        if (const QString why = test::StartPrivateCups(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        ReportPrinterTest::SetUp();
        test::FillDatabase(m_path, 80);
        platform::reportengine::SetPrintService(std::make_shared<platform::reportengine::SystemPrintService>());
        platform::reportengine::SetPrintServerWaitForTesting(kServerWait);
        m_hub->SetReportPrinter(m_printer); // whose last failure the message tells
        // A temporary folder of the test's own, which holds a job's file only while it is handed over.
        ASSERT_TRUE(QDir().mkpath(m_dir.FilePath(QStringLiteral("tmp"))));
        qputenv("TMPDIR", QFile::encodeName(m_dir.FilePath(QStringLiteral("tmp"))));
    }
    void TearDown() override {
        m_tmpdir.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", m_tmpdir);
        if (m_hub) // not skipped
            ReportPrinterTest::TearDown();
    }
    const QByteArray m_tmpdir = qgetenv("TMPDIR");

    static void Click(QWidget* widget, int x = -1) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, {x < 0 ? widget->width() / 2 : x, widget->height() / 2});
    }
    static void TypeInto(QWidget* edit, const QString& text) {
        Click(edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }
    // Opens a list and picks the entry that begins with `keys`.
    static void Choose(QComboBox* list, const char* keys) {
        Click(list);
        QTest::keyClicks(list->view(), QString::fromLatin1(keys));
        QTest::keyClick(list->view(), Qt::Key_Return);
    }
    // The tab that shows `page`, clicked.
    static void ClickTab(QWidget* page) {
        ASSERT_NE(page, nullptr);
        auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
        ASSERT_NE(tabs, nullptr);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tabs->indexOf(page)).center());
    }
    QString Text(int32_t id) const { return amb::LoadResString(m_hub, id); }
};

// The dialog's file output and its Pages box give exactly the exported pages asked for; a folder that
// cannot be written, a full disk and pages past the end are refused, printing nothing. So do its page set
// (by the report's own page numbers), order and copies; the server's log shows what it was asked (two
// sides, the driver's greyscale, collation, pages per sheet) on the report's paper, which the printer's
// properties show and keep, in the colour they show (the server's own default is monochrome). A job goes to the printer
// chosen or nowhere: a queue that refuses it, a printer removed while the dialog is open and a full temporary folder
// are told, and the job's file never stays behind, nor a killed print's job folder. With nothing chosen a printer
// prints in its driver's colour; with no default the dialog opens on the first; a server stopped or not answering is
// told, printing nothing then or after.
TEST_F(PrintDialogTest, TheDialogsFileAndPagesPrintTheExportedPagesAskedForAndRefuseWhatCannotBe) {
    const QString exported = m_dir.FilePath(QStringLiteral("export.pdf"));
    ASSERT_EQ(PrintWith(kReport, test::Record({}), true, exported), amb::EnumReportError::Success);
    const int last = test::PdfInfo(exported, QStringLiteral("Pages")).toInt();
    ASSERT_GE(last, 5);
    QList<int> all;
    for (int page = 1; page <= last; ++page)
        all << page;
    QList<int> odd;
    std::copy_if(all.begin(), all.end(), std::back_inserter(odd), [](int page) { return page % 2; });
    QList<int> evenBack;
    std::copy_if(all.rbegin(), all.rend(), std::back_inserter(evenBack), [](int page) { return page % 2 == 0; });
    const QList<int> back(all.rbegin(), all.rend()), backTwice = back + back;
    const QString temp = QDir::toNativeSeparators(QDir::tempPath());
    const QString gone = m_dir.FilePath(QStringLiteral("stick")); // taken away once the dialog accepted it
    const QString full = m_dir.FilePath(QStringLiteral("full"));
    ASSERT_TRUE(QDir().mkpath(full));
    const QString socket = QDir(test::PrivateCupsFolder()).filePath("socket"); // the server told as not answering:
    const QString down = Text(amb::res::kMsgPrintServerSilent).arg(socket, std::strerror(ENOENT));
    const QString silent =
        Text(amb::res::kMsgPrintServerSilent)
            .arg(socket, QStringLiteral("%1 (%2 ms)").arg(std::strerror(ETIMEDOUT)).arg(kServerWait.count()));
    const char* noDefault = "lpadmin -x Office;lpadmin -p Office -E -v file://%1/job.pdf -P %1/driver.ppd";
    const struct {
        // The printer the print dialog opens on; none: no dialog.
        const char* opensOn = "Office";
        bool details = false;     // a details report, printed at once on the default printer
        QString file = {};        // "Print to File (PDF)"; none: the server's printer
        int fault = 0;            // the errno that the file's writes meet, which the log names
        const char* printer = ""; // keys in the printers' list; none: the default, Office
        QString pages = {};
        const char* set = ""; // keys in the Page Set list: "O" odd, "E" even pages
        bool reverse = false;
        int copies = 0; // none: as it stands
        bool uncollated = false;
        const char* perSheet = ""; // keys in the properties' Pages per sheet list: "2"
        bool sides = false;        // two-sided on the long edge, and greyscale in the printer's properties
        bool colour = false;       // colour chosen on the options' tab
        const char* start = "";    // run against the server before printing starts
        bool stopped = false;      // the server stopped before printing starts, started again after
        const char* before = "";   // run against the server before Print is pressed
        const char* pressed = "";  // run against the server once Print was pressed and the dialog closed
        const char* after = "";    // run against the server after the job
        bool leftFolders = false;  // a killed print's and a running print's job folders lie in the temporary folder
        QList<int> printed = {};   // none: refused with `said`
        const char* job = "one-sided - color - - - 1 Letter"; // the server's log of a job to the printer
        QString said = {};
        const char* boxes = ""; // the first sentence of each message box
    } cases[] = {
        {.file = m_dir.FilePath(QStringLiteral("printed.pdf")), .printed = all},
        {.file = m_dir.FilePath(QStringLiteral("printed.pdf")), .reverse = true, .copies = 2, .printed = backTwice},
        {.file = gone + QStringLiteral("/printed.pdf"),
         .said = Text(amb::res::kMsgFolderNotWritable) + QStringLiteral("\n\n") + gone},
        {.file = full + QStringLiteral("/printed.pdf"),
         .fault = ENOSPC,
         .said = Text(amb::res::kMsgReportDiskFull) + QStringLiteral("\n\n") + full},
        {.printed = all},
        {.pages = QStringLiteral("2-3"), .printed = {2, 3}},
        {.pages = QStringLiteral("1,3-4"), .printed = {1, 3, 4}},
        {.pages = QStringLiteral("2-%1").arg(last + 1), .said = Text(amb::res::kMsgPagesPastEnd).arg(last)},
        {.pages = QStringLiteral("two"), .boxes = "two does not follow the correct syntax"},
        {.set = "O", .printed = odd},
        {.pages = QStringLiteral("1-4"), .set = "E", .printed = {2, 4}},
        {.pages = QStringLiteral("2-5"), .set = "O", .printed = {3, 5}},
        {.pages = QStringLiteral("1"), .set = "E", .said = Text(amb::res::kMsgNoPageOfSet).arg(u"1", u"Even Pages")},
        {.pages = QStringLiteral("1-3"),
         .reverse = true,
         .printed = {3, 2, 1},
         .job = "one-sided - color reverse - - 1 Letter"},
        {.pages = QStringLiteral("2-3"),
         .copies = 2,
         .printed = {2, 3, 2, 3},
         .job = "one-sided - color - 2 separate-documents-collated-copies 1 Letter"},
        {.set = "E",
         .reverse = true,
         .copies = 2,
         .printed = evenBack + evenBack,
         .job = "one-sided - color reverse 2 separate-documents-collated-copies 1 Letter"},
        {.printer = "C",
         .pages = QStringLiteral("2-3"),
         .copies = 2,
         .uncollated = true,
         .perSheet = "2",
         .sides = true,
         .printed = {2, 3, 2, 3},
         .job = "two-sided-long-edge grayscale - - 2 separate-documents-uncollated-copies 2 Letter"},
        {.before = "cupsreject -r closed Office",
         .after = "cupsaccept Office",
         .said = Text(amb::res::kMsgJobRefused).arg(u"Office", u"Destination \"Office\" is not accepting jobs.")},
        {.printer = "C",
         .before = "lpadmin -x Colour",
         .after = "lpadmin -p Colour -E -v file://%1/colour.pdf -P %1/driver.ppd",
         .said = Text(amb::res::kMsgPrinterGone).arg(u"Colour")},
        {.printer = "G", .printed = all, .job = "one-sided - monochrome - - - 1 Letter"},
        {.opensOn = "Colour", .printer = "O", .start = noDefault, .printed = all},
        {.leftFolders = true, .printed = all},
        {.printer = "G", .colour = true, .printed = all},
        {.opensOn = "", .stopped = true, .said = down},
        {.opensOn = "", .start = "kill -STOP %p", .said = silent},
        {.pressed = "kill -STOP %p", .said = silent},
        {.opensOn = "", .details = true, .start = noDefault, .said = Text(amb::res::kMsgNoDefaultPrinter)},
        {.fault = ENOSPC, .said = Text(amb::res::kMsgReportDiskFull) + QStringLiteral("\n\n") + temp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << &c - cases);
        const char* name = *c.printer == 'C' ? "Colour" : *c.printer == 'G' ? "Grey" : "Office";
        const char* device = *c.printer == 'C' ? "colour.pdf" : *c.printer == 'G' ? "grey.pdf" : "job.pdf";
        ASSERT_TRUE(QDir().mkpath(gone));
        QFile::Permissions shared; // what others may do in the folders of the files written
        platform::reportengine::SetReportFileFaultForTesting([&c, &shared](const QString& path) {
            shared |= QFileInfo(QFileInfo(path).path()).permissions() &
                      (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
            return c.fault;
        });
        m_log->logLines.clear();
        QString opened;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            answer.stop();
            opened = dialog->findChild<QComboBox*>(QStringLiteral("printers"))->currentText();
            if (!c.file.isEmpty()) {
                auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
                Click(printers);
                QTest::keyClick(printers->view(), Qt::Key_End); // the file output is the last entry
                QTest::keyClick(printers->view(), Qt::Key_Return);
                TypeInto(dialog->findChild<QLineEdit*>(QStringLiteral("filename")), c.file);
            }
            if (*c.printer)
                Choose(dialog->findChild<QComboBox*>(QStringLiteral("printers")), c.printer);
            QTest::keyClick(dialog, Qt::Key_O, Qt::AltModifier); // Options >>
            if (!c.pages.isEmpty()) {
                Click(dialog->findChild<QRadioButton*>(QStringLiteral("pagesRadioButton")), 6);
                TypeInto(dialog->findChild<QLineEdit*>(QStringLiteral("pagesLineEdit")), c.pages);
            }
            if (*c.set)
                Choose(dialog->findChild<QComboBox*>(QStringLiteral("pageSetCombo")), c.set);
            if (c.copies > 0)
                TypeInto(dialog->findChild<QWidget*>(QStringLiteral("copies")), QString::number(c.copies));
            if (c.reverse)
                Click(dialog->findChild<QWidget*>(QStringLiteral("reverse")), 6);
            if (c.uncollated)
                Click(dialog->findChild<QWidget*>(QStringLiteral("collate")), 6);
            if (c.colour) {
                ClickTab(dialog->findChild<QWidget*>(QStringLiteral("optionsTab")));
                Click(dialog->findChild<QRadioButton*>(QStringLiteral("color")), 6);
            }
            if (c.sides) {
                ClickTab(dialog->findChild<QWidget*>(QStringLiteral("optionsTab")));
                Click(dialog->findChild<QWidget*>(QStringLiteral("duplexLong")), 6);
                Click(dialog->findChild<QWidget*>(QStringLiteral("properties")));
            }
            Administer(c.before);
            QTest::keyClick(dialog, Qt::Key_Return); // Print
            Administer(c.pressed);
            if (dialog->isVisible())
                dialog->reject(); // an answer that failed ends the test
            else if (c.file.startsWith(gone))
                QDir(gone).removeRecursively();
        });
        answer.start(20);
        // What the answer opens, answered from a timer of its own: a message box is read and closed, so
        // that nothing waits for the test's time-out; the printer's properties are read and greyscale chosen.
        QString boxes, paper;
        QTimer others;
        QObject::connect(&others, &QTimer::timeout, [&] {
            QWidget* window = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(window)) {
                boxes += box->text().section(u'.', 0, 0);
                QTest::keyClick(box, Qt::Key_Return);
            } else if (auto* properties = qobject_cast<QDialog*>(window);
                       properties && !qobject_cast<QPrintDialog*>(window) && paper.isEmpty()) {
                const auto* size = properties->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
                paper = size->currentText() + (size->isEnabled() ? QString() : QStringLiteral(", fixed"));
                if (*c.perSheet)
                    Choose(properties->findChild<QComboBox*>(QStringLiteral("pagesPerSheetCombo")), c.perSheet);
                ClickTab(properties->findChild<QWidget*>(QStringLiteral("cupsPropertiesPage")));
                for (QComboBox* list : properties->findChildren<QComboBox*>())
                    if (list->findText(QStringLiteral("Black and White")) >= 0)
                        Choose(list, "B");
                QTest::keyClick(properties, Qt::Key_Return); // OK
                if (properties->isVisible())
                    properties->reject();
            }
        });
        others.start(20);
        const QString held = QDir::temp().filePath("ambrel-job-held01");
        int holding = -1; // as a running print holds its folder, beside a killed print's
        if (c.leftFolders) {
            const QString left = QDir::temp().filePath("ambrel-job-left01");
            ASSERT_TRUE(QDir().mkpath(left) && QFile::copy(exported, left + "/job.pdf") && QDir().mkpath(held));
            holding = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_DIRECTORY);
            ASSERT_EQ(::flock(holding, LOCK_EX), 0);
        }
        if (c.stopped)
            test::StopPrivateCups();
        Administer(c.start);
        const amb::EnumReportError result =
            c.details ? PrintWith("Member Details", test::Record({{"ID", 1}})) : PrintWith(kReport, test::Record({}));
        Administer(c.after);
        ASSERT_TRUE(!c.stopped || test::StartPrivateCups().isEmpty()) << "the print server started again";
        Administer("kill -CONT %p;lpadmin -d Office");
        EXPECT_TRUE(!c.leftFolders || (::close(holding) == 0 && QDir().rmdir(held))) << "a held folder taken";
        EXPECT_EQ(opened.toStdString(), c.opensOn) << "the printer the print dialog opened on";
        EXPECT_EQ(boxes.toStdString(), c.boxes);
        EXPECT_EQ(paper.toStdString(), c.sides ? "Letter, fixed" : "");
        EXPECT_EQ(amb::GetReportErrorMessage(m_hub, result).toStdString(), c.said.toStdString());
        // A failure is logged, and so is a job the server took, with the printer's name.
        const bool taken = c.file.isEmpty() && !c.printed.isEmpty();
        const QString logged = m_log->logLines.join(u'|');
        EXPECT_EQ(m_log->logLines.size(), c.said.isEmpty() && !taken ? 0 : 1) << logged.toStdString();
        EXPECT_TRUE(!taken || logged.contains(QStringLiteral("took job"))) << logged.toStdString();
        EXPECT_TRUE(logged.contains(*c.printer ? QString("\"%1\"").arg(name) : QString())) << logged.toStdString();
        EXPECT_TRUE(QDir::temp().isEmpty()) << "a job's file is left";
        EXPECT_TRUE(!c.file.isEmpty() || !shared) << "a job's pages readable by others";
        const QString out = c.file.isEmpty() ? m_dir.FilePath(QStringLiteral("job.pdf")) : c.file;
        EXPECT_TRUE(!c.fault || m_log->logLines.join(u'|').contains(QString::fromLatin1(std::strerror(c.fault))));
        ASSERT_EQ(c.file.isEmpty() ? test::TakePrintedJob(out, device) : QFile::exists(out), !c.printed.isEmpty());
        const QDir devices(test::PrivateCupsFolder());
        for (const char* file : {"colour.pdf", "grey.pdf", "job.pdf"})
            EXPECT_FALSE(devices.exists(file)) << "a job on another printer: " << file;
        EXPECT_EQ(test::TakeJobLog().toStdString(), c.file.isEmpty() && !c.printed.isEmpty() ? c.job : "");
        EXPECT_TRUE(QDir(full).isEmpty()) << "a file is left where the disk was full";
        QString pages; // the export's, one by one
        for (const int page : c.printed)
            pages += test::PdfText(exported, page, page);
        if (*c.perSheet) // two pages side by side on each sheet: their footers on one line
            EXPECT_EQ(test::PdfText(out).count(QRegularExpression(QStringLiteral("Page 2 of \\d+ .* Page 3 of"))),
                      c.printed.size() / 2);
        else
            EXPECT_EQ(test::PdfText(out).toStdString(), pages.toStdString());
        QFile::remove(out);
    }
}

} // namespace
