// The start-up and shutdown over a real installation: the installer's registry and database, and the
// built components created by class name.

#include "main/AppWrapper.h"
#include "main/CApplication.h"
#include "main/ComponentsForm.h"
#include "main/MainForm.h"
#include "main/Program.h"

#include "common/Backup.h"
#include "common/ResourceIDs.h"
#include "contracts/IDatabaseManager.h"
#include "contracts/IReportPrinter.h"
#include "contracts/IWindowLoader.h"
#include "platform/com/Factory.h"
#include "platform/data/Clock.h"
#include "platform/data/SqliteConnection.h"
#include "tests/main/StartUpFixture.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/Installer.h"
#include "tests/support/WindowTest.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <sys/stat.h>

namespace test {
namespace {

using namespace amb::ambrel;

// Runs ambrel-fixdb over the installation: its exit status and its report.
std::pair<int, QString> RunRepairTool() {
    // The repair tool is started as a separate process, so it competes for the database like any
    // other program would.
    QProcess fixdb;
    // No display: the tool writes its report to standard error.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // All three variables are removed because any one of them can give Qt a display to use;
    // without a display the report goes to standard error, which is the only stream read below.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    fixdb.setProcessEnvironment(environment);
    // The tool gets no arguments: it finds the installation's database by itself, and the tests
    // check that it names Database() in its report.
    fixdb.start(BuiltProgramDir() + "/ambrel-fixdb");
    // EXPECT rather than ASSERT, so on a 30-second timeout the function still returns the status
    // and whatever was written, and the caller's checks then print the report.
    EXPECT_TRUE(fixdb.waitForFinished(30000));
    // Callers expect status 1 when the tool refuses and 0 when it repairs.
    return {fixdb.exitCode(), QString::fromLocal8Bit(fixdb.readAllStandardError())};
}

TEST_F(StartUpTest, AnUnregisteredClassEndsInTheErrorBoxWithoutHanging) {
    // Install(false) in the next test leaves no database file; here the database exists, so the
    // only failure is the component class.
    Install(true);
    // The database manager's class name is set to one that nothing registers, so wiring the
    // components fails part way.
    SetComponent("DatabaseManager", "Nowhere.Manager");
    // A hang would end in the test's time limit; no assertion here depends on the machine's speed.
    EXPECT_EQ(StartUp(), nullptr);
    // Exactly one box: the failure is reported once, not once per layer it passes through.
    ASSERT_EQ(m_messages.Shown().size(), 1u);
    const amb::Message& box = m_messages.Shown()[0];
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.style, 64);
    // Anchored at both ends, the pattern allows nothing but three CRLF-separated parts: a negative
    // number, a description naming the class, and a source that is exactly the class name, e.g.
    // "Number: -5\r\n\r\nDescription: …Nowhere.Manager…\r\n\r\nSource: Nowhere.Manager\r\n".
    const QRegularExpression layout(QStringLiteral("^Number: -\\d+\r\n\r\nDescription: [^\r\n]*Nowhere\\.Manager"
                                                   "[^\r\n]*\r\n\r\nSource: Nowhere\\.Manager\r\n$"));
    EXPECT_TRUE(layout.match(box.text).hasMatch()) << box.text.toStdString();
    // The half-wired hub let go of its log files.
    EXPECT_TRUE(QFile::remove(QDir(AppDir()).filePath("Log.txt")));
}

TEST_F(StartUpTest, AMissingDatabaseOrFolderEndsWithAClearMessageAndCreatesNothing) {
    // No database is created, so the start has to report the missing file.
    Install(false);
    // A listing taken before the start, to prove below that a failed start adds nothing but the
    // two log files.
    const QStringList before = FilesIn(AppDir());
    EXPECT_EQ(StartUp(), nullptr);
    ASSERT_EQ(m_messages.Shown().size(), 1u);
    EXPECT_TRUE(m_messages.Shown()[0].text.contains(Database())) << m_messages.Shown()[0].text.toStdString();
    EXPECT_TRUE(m_messages.Shown()[0].text.contains("does not exist"));
    EXPECT_FALSE(QFileInfo::exists(Database()));
    for (const QString& file : FilesIn(AppDir()))
        EXPECT_TRUE(before.contains(file) || file == QLatin1String("Log.txt") || file == QLatin1String("Trace.txt"))
            << file.toStdString();
    // The folder still holds the installation's files here, so the network-share hint, meant for
    // an empty folder, must not appear.
    EXPECT_FALSE(m_messages.Shown()[0].text.contains("network share"));

    // The folder of a share that is not connected: the question comes first.
    const QDir folder(AppDir());
    // Hidden entries are removed too, so the folder keeps only Log.txt; the next message still
    // calls it empty, so that log file does not count.
    for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (entry.fileName() != QLatin1String("Log.txt")) {
            ASSERT_TRUE(entry.isDir() ? QDir(entry.filePath()).removeRecursively() : QFile::remove(entry.filePath()));
        }
    }
    EXPECT_EQ(StartUp(), nullptr);
    // m_messages keeps every box from the fixture's earlier starts, so the new one is index 1.
    ASSERT_EQ(m_messages.Shown().size(), 2u);
    EXPECT_TRUE(m_messages.Shown()[1].text.contains(" is empty: if the application folder is on a network share, "
                                                    "check that the share is connected"))
        << m_messages.Shown()[1].text.toStdString();

    // Now the folder itself is gone, which the third start must report as the application folder.
    ASSERT_TRUE(QDir(AppDir()).removeRecursively());
    EXPECT_EQ(StartUp(), nullptr);
    ASSERT_EQ(m_messages.Shown().size(), 3u);
    EXPECT_TRUE(m_messages.Shown()[2].text.contains("Description: The application folder"))
        << m_messages.Shown()[2].text.toStdString();
    // The failed start must not recreate the folder, not even to write its log files.
    EXPECT_FALSE(QFileInfo::exists(AppDir()));
}

TEST_F(StartUpTest, TheAutomaticBackUpRunsAtStartAndAFailureIsTold) {
    // The extra arguments turn on the automatic backup for this installation.
    Install(true, {"--auto-backup", "on"});
    auto started = StartUp();
    ASSERT_NE(started, nullptr);
    // Turning off the question on close lets the window be destroyed without anything waiting for
    // an answer.
    started->SetAskOnClose(false);
    // The end of the run waits for the backup's check.
    started.reset();
    // The first automatic backup is named 001.mdb inside the BackUp folder.
    EXPECT_TRUE(QFileInfo::exists(QDir(AppDir()).filePath("BackUp/001.mdb")));
    EXPECT_TRUE(m_messages.Shown().empty());
    // The log files the program made are its owner's alone (the backups' modes are the backup's test).
    for (const auto& [name, mode] : {std::pair<const char*, unsigned>{"Log.txt", 0600}, {"Trace.txt", 0600}}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(QDir(AppDir()).filePath(name)).constData(), &info), 0) << name;
        // Masking with 07777 keeps only the permission bits and drops the file type, so a regular
        // file's 0100600 compares as 0600.
        EXPECT_EQ(info.st_mode & 07777, mode) << name;
    }

    // A backup that cannot be written is reported, and the program still starts.
    const QString backUp = QDir(AppDir()).filePath("BackUp");
    // The BackUp folder is replaced by a plain file of the same name, so the backup cannot create
    // its folder there.
    ASSERT_TRUE(QDir(backUp).removeRecursively());
    QFile blocker(backUp);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    started = StartUp();
    ASSERT_NE(started, nullptr);
    started->SetAskOnClose(false);
    // FinishBackUp waits for the backup still running, so its message is in m_messages before the
    // count is checked.
    started->FinishBackUp();
    ASSERT_EQ(m_messages.Shown().size(), 1u);
    // The expected text is the resource's English text with %1 replaced by the folder that could
    // not be written.
    EXPECT_EQ(m_messages.Shown()[0].text, EnglishText(amb::res::kMsgBackUpFolder).replace("%1", backUp));
    // QDir::Hidden is needed because these names begin with a dot; after the failure no such file
    // may remain in the application folder.
    EXPECT_EQ(QDir(AppDir()).entryList({".db.mdb.*"}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(StartUpTest, ADamagedDatabaseMakesNoBackUpKeepsTheGoodOnesAndIsTold) {
    Install(true, {"--auto-backup", "on"});
    const QString backUp = QDir(AppDir()).filePath("BackUp");
    // Twenty backups made directly before the damage, so the test can show that none of them is
    // removed or replaced.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(amb::BackUpDatabase(AppDir(), backUp), amb::BackUpResult::Done);
    // Sorted by name so the comparison after the run does not depend on directory order.
    const QStringList before = QDir(backUp).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    ASSERT_EQ(before.size(), 20);
    // An index that the start-up does not read, so the program starts and only the backup notices.
    ASSERT_TRUE(DamageIndexRootPage(Database(), "PersonMarriedMonth"));

    auto started = StartUp();
    // On failure the texts of all boxes are printed, joined by slashes.
    ASSERT_NE(started, nullptr) << m_messages.Texts().join('/').toStdString();
    started->SetAskOnClose(false);
    // The check runs beside the start: its result comes to the running program by itself, once.
    QElapsedTimer waited;
    waited.start();
    // Events are processed in slices of up to 50 ms until the first box appears or 60 s pass, so
    // the result arrives through the event loop without FinishBackUp asking for it.
    while (m_messages.Shown().empty() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // FinishBackUp after the message has arrived must not show it a second time, which the count
    // of 1 then checks.
    started->FinishBackUp();
    ASSERT_EQ(m_messages.Shown().size(), 1u);
    EXPECT_EQ(m_messages.Shown()[0].text, EnglishText(amb::res::kMsgBackUpDamaged));
    EXPECT_EQ(m_messages.Shown()[0].style, 48);
    // The damaged database produced no new backup, and the twenty earlier ones are unchanged in
    // name and number.
    EXPECT_EQ(QDir(backUp).entryList(QDir::Files | QDir::Hidden, QDir::Name), before);
    // Ending the run first, so the log is read after the program has finished writing it.
    started.reset();
    QFile log(QDir(AppDir()).filePath("Log.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        QString::fromUtf8(log.readAll()).contains(QStringLiteral("The database %1 is damaged").arg(Database())));
}

TEST_F(StartUpTest, TheFirstStartAfterACrashBacksUpTheDatabaseAsItWasBeforeTheCrash) {
    Install(true, {"--auto-backup", "on"});
    // One hundred rows of 300 random bytes give the database real content; the backup must contain
    // exactly these rows.
    platform::SqliteConnection::Open(Database())
        ->ExecuteScript("CREATE TABLE Filler(n INTEGER, pad BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                        "SELECT i+1 FROM n WHERE i<100) INSERT INTO Filler SELECT i, randomblob(300) FROM n;");
    // A writer killed in the middle of a large transaction leaves its changes in the file and the
    // journal that undoes them.
    QProcess writer;
    // The helper is told the journal mode and the database, and prints "ready" once it is inside
    // its transaction.
    writer.start(QStringLiteral(AMB_BINARY_DIR "/tests-bin/FixDbWriter"), {"journal", Database()});
    ASSERT_TRUE(writer.waitForReadyRead(30000)) << writer.readAllStandardError().toStdString();
    // Matching exactly "ready\n" makes sure the transaction is open before the process is killed.
    ASSERT_EQ(writer.readAllStandardOutput(), "ready\n");
    writer.kill(); // SIGKILL
    ASSERT_TRUE(writer.waitForFinished(30000));
    // A journal that is not empty remains beside the database: the leftover state the next start
    // must deal with.
    ASSERT_TRUE(QFileInfo(Database() + "-journal").size() > 0);

    auto started = StartUp();
    ASSERT_NE(started, nullptr) << m_messages.Texts().join('/').toStdString();
    started->SetAskOnClose(false);
    started->FinishBackUp();
    EXPECT_TRUE(m_messages.Shown().empty()) << m_messages.Texts().join('/').toStdString();
    const QString copy = QDir(AppDir()).filePath("BackUp/001.mdb");
    ASSERT_TRUE(QFileInfo::exists(copy));
    auto backUp = platform::SqliteConnection::Open(copy);
    // quick_check returning "ok" means the copy is consistent, and the two counts equal the state
    // before the writer ran, so the writer's changes were undone before the copy was made.
    EXPECT_EQ(backUp->Query("PRAGMA quick_check")->Field(0).ToString(), "ok");
    EXPECT_EQ(backUp->Query("SELECT COUNT(*) FROM Filler")->Field(0).ToInt(), 100);
    EXPECT_EQ(backUp->Query("SELECT COUNT(*) FROM User")->Field(0).ToInt(), 1);
    // The journal is gone after the start, so it was dealt with rather than left beside the
    // database.
    EXPECT_FALSE(QFileInfo::exists(Database() + "-journal"));
}

TEST_F(StartUpTest, TheRepairToolLeavesTheDatabaseOfTheRunningProgramAlone) {
    Install(true);
    auto started = StartUp();
    ASSERT_NE(started, nullptr);
    started->SetAskOnClose(false);
    QFile file(Database());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file's bytes are kept so the test can show the refused tool changed nothing.
    const QByteArray before = file.readAll();
    file.close();

    const auto [status, report] = RunRepairTool();
    EXPECT_EQ(status, 1);
    // While the program runs, the tool must exit with 1 and say the database is in use.
    EXPECT_TRUE(report.contains(Database() + ": failed: in use by another program")) << report.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();

    // Closing the window and dropping the last reference ends the run and frees the database for
    // the second run of the tool.
    started->close();
    started.reset();
    const auto [afterStatus, afterReport] = RunRepairTool();
    // With the program gone the same tool exits with 0 and reports the database as repaired.
    EXPECT_EQ(afterStatus, 0) << afterReport.toStdString();
    EXPECT_TRUE(afterReport.contains(Database() + ": repaired")) << afterReport.toStdString();
}

TEST_F(StartUpTest, ADatabaseFileThatIsNotOursIsNamedWithTheWayOutAlsoInLogTxt) {
    Install(true);
    // Reads the installed database; an empty array if it cannot be opened.
    const QByteArray good = [&] {
        QFile file(Database());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QByteArray newer = good;
    newer[63] = char(newer[63] + 1); // the low byte of the schema version in the header: version 2
    const QString foreignPath = m_temp.FilePath("foreign.sqlite");
    // A valid SQLite file, but with another program's table instead of the application's.
    platform::SqliteConnection::Create(foreignPath)
        ->ExecuteScript("CREATE TABLE Songs(Title TEXT); "
                        "INSERT INTO Songs VALUES ('Amazing Grace');");
    const QByteArray foreign = [&] {
        QFile file(foreignPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Each case gives the bytes written over the database and the resource text that must appear
    // in the box.
    const struct {
        const char* what;
        QByteArray bytes;
        int32_t text;
    } files[] = {
        {.what = "empty", .bytes = QByteArray(), .text = amb::res::kMsgNotAmbrelDatabase},
        {.what = "text",
         .bytes = QByteArray("Name,Address\nKim,Seoul\n").repeated(20),
         .text = amb::res::kMsgNotAmbrelDatabase},
        {.what = "another program's SQLite file", .bytes = foreign, .text = amb::res::kMsgNotAmbrelDatabase},
        {.what = "newer schema", .bytes = newer, .text = amb::res::kMsgNewerDatabase},
    };
    const QString logPath = QDir(AppDir()).filePath("Log.txt");
    for (const auto& c : files) {
        SCOPED_TRACE(c.what);
        // The database is overwritten with the case's bytes; the empty case leaves a zero-length
        // file.
        QFile file(Database());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        // Removing the log makes the check below see only this start's lines.
        QFile::remove(logPath);
        // Boxes build up across cases, so each case checks for exactly one more.
        const qsizetype shownBefore = m_messages.Shown().size();
        EXPECT_EQ(StartUp(), nullptr);
        ASSERT_EQ(m_messages.Shown().size(), shownBefore + 1);
        const QString text = m_messages.Shown().back().text;
        // The expected text is the resource text with %1 replaced by the database path.
        const QString expected = EnglishText(c.text).replace("%1", Database());
        EXPECT_TRUE(text.contains(expected)) << text.toStdString();
        // The repair tool refuses every one of these files, so no message offers it as the way out.
        EXPECT_FALSE(text.contains("repair it with ambrel-fixdb")) << text.toStdString();
        EXPECT_TRUE(text.contains("restore a backup", Qt::CaseInsensitive)) << text.toStdString();
        const auto [status, report] = RunRepairTool();
        EXPECT_EQ(status, 1);
        // The tool must fail with a "failed: " line for the database in every case, which is why
        // no message offers it.
        EXPECT_TRUE(report.contains(Database() + ": failed: ")) << report.toStdString();
        QFile log(logPath);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        // The log line carries the "!!!" marker together with the same text the box showed.
        EXPECT_TRUE(logged.contains("!!!") && logged.contains(expected)) << logged.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.bytes); // left exactly as it was
    }
    // The newer-schema text itself must name the newer program version, so that case's message
    // differs from the others.
    EXPECT_TRUE(EnglishText(amb::res::kMsgNewerDatabase).contains("newer version of Ambrel"));
}

TEST_F(StartUpTest, ADamagedSettingsFileIsNamedWithItsLineAndAHandEditedOneIsRead) {
    Install(true);
    // Each of the three registry files is damaged on its own and put back at the end of its pass,
    // so a pass sees only its own fault.
    for (const char* root : {"HKEY_LOCAL_MACHINE", "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER"}) {
        SCOPED_TRACE(root);
        const QString path = m_temp.RegistryDir() + "/" + root + ".reg";
        QFile file(path);
        // If the file does not exist, the pass starts from the header line alone.
        QByteArray good = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("Ambrel registry 1\n");
        file.close();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The section header appends fine, but the key line lacks the quoted form the good lines
        // have, so reading fails on it.
        file.write(good + "[Software]\nAppDir=C:\\Ambrel\n");
        file.close();
        const qsizetype shownBefore = m_messages.Shown().size();
        EXPECT_EQ(StartUp(), nullptr);
        ASSERT_EQ(m_messages.Shown().size(), shownBefore + 1);
        const amb::Message& box = m_messages.Shown().back();
        EXPECT_EQ(box.title, "Error");
        EXPECT_TRUE(
            box.text.contains(QStringLiteral("\"%1\" cannot be read at line %2").arg(path).arg(good.count('\n') + 2)))
            << box.text.toStdString();
        // The read error is reported as such, not as a component that is not registered.
        EXPECT_FALSE(box.text.contains("not registered")) << box.text.toStdString();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The original contents are written back before the next root is tried.
        file.write(good);
        file.close();
    }

    // Blanks that a person types around "=" and at the ends of lines.
    const QString machine = m_temp.RegistryDir() + "/HKEY_LOCAL_MACHINE.reg";
    QFile file(machine);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A space goes before "=" with two after, and two trailing blanks go on every line, as a hand
    // edit would leave them.
    QByteArray edited = file.readAll().replace("\"=", "\" =  ").replace("\n", "  \n");
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(edited);
    file.close();
    const qsizetype shownBefore = m_messages.Shown().size();
    auto started = StartUp();
    ASSERT_NE(started, nullptr);
    started->SetAskOnClose(false);
    // The start succeeds and adds no box, so the blanks were read past.
    EXPECT_EQ(m_messages.Shown().size(), shownBefore);
}

TEST_F(StartUpTest, RecentSearchesSurviveARestart) {
    Install(true);
    QStringList typed;
    {
        // A scope of its own, so the first run is ended and destroyed before the second starts.
        AppWrapper run;
        run.InitializeApplication();
        // A first start writes both lists empty.
        EXPECT_EQ(run.Application()->MRPersonSearch()->Count(), 0);
        for (int i = 0; i < 40; ++i) {
            // A non-ASCII word, the index and twelve x's: each key differs by its index, so no
            // item replaces another.
            const QString text = QStringLiteral("검색어 %1 ").arg(i) + QString(12, QLatin1Char('x'));
            typed << text;
            run.Application()->MRPersonSearch()->SetItem(text.toLower(), text);
        }
        // A quote, a semicolon and backslashes, characters a stored form might treat specially,
        // must come back unchanged.
        run.Application()->MRFamilySearch()->SetItem("o'neil", "O'Neil");
        run.Application()->MRFamilySearch()->SetItem("kim; lee", "Kim; Lee");
        run.Application()->MRFamilySearch()->SetItem("c:\\park\\", "C:\\Park\\");
        run.TerminateApplication();
    }
    AppWrapper again;
    again.InitializeApplication();
    const auto persons = again.Application()->MRPersonSearch();
    // Of the 40 items typed, only kMaxRecentSearches are kept.
    ASSERT_EQ(persons->Count(), kMaxRecentSearches);
    // The newest 33 (well over 254 characters together), oldest of them first, as typed.
    for (int i = 0; i < kMaxRecentSearches; ++i)
        EXPECT_EQ(persons->Items()[i].second.ToString(), typed[i + 7]);
    const auto families = again.Application()->MRFamilySearch();
    // Keys come back in the order they were set.
    EXPECT_EQ(families->Keys(), (QStringList{"o'neil", "kim; lee", "c:\\park\\"}));
    EXPECT_EQ(families->Item("kim; lee").ToString(), "Kim; Lee");
    EXPECT_EQ(families->Item("c:\\park\\").ToString(), "C:\\Park\\");
}

TEST_F(StartUpTest, ShutdownReleasesEveryComponentAndClosesTheLogFiles) {
    Install(true);
    // Weak pointers let the test watch the components without keeping them alive.
    std::weak_ptr<amb::IApplication> hub;
    std::weak_ptr<amb::IDatabaseManager> database;
    std::weak_ptr<amb::IWindowLoader> loader;
    std::weak_ptr<amb::IReportPrinter> printer;
    std::weak_ptr<orv::IApplication> generic;
    std::weak_ptr<orv::ILogTraceWriter> writer;
    {
        auto mainForm = StartUp();
        ASSERT_NE(mainForm, nullptr) << (m_messages.Shown().empty() ? std::string()
                                                                    : m_messages.Shown()[0].text.toStdString());
        // wired holds a strong reference until the scope ends; after that nothing in the test owns
        // the hub.
        const auto wired = mainForm->Hub();
        hub = wired;
        database = wired->DatabaseManager();
        loader = wired->WindowLoader();
        printer = wired->ReportPrinter();
        generic = wired->OrvApplication();
        writer = wired->OrvApplication()->LogTraceWriter();
        // The connection string is built with the installation's database path.
        EXPECT_EQ(database.lock()->ConnectionString(),
                  "Provider=Microsoft.Jet.OLEDB.4.0; Data Source=" + Database() + "; Jet OLEDB:");
        // The loader's back reference is the same hub object the main form holds.
        EXPECT_EQ(loader.lock()->AmbApplication(), wired);
        mainForm->SetAskOnClose(false);
        mainForm->close();
    }
    // After the scope ends every component is gone, so no reference cycle among them outlives the
    // run.
    EXPECT_TRUE(hub.expired());
    EXPECT_TRUE(database.expired());
    EXPECT_TRUE(loader.expired());
    EXPECT_TRUE(printer.expired());
    EXPECT_TRUE(generic.expired());
    // The writer itself may outlive the hub in the libraries that wrote through it; its files are closed.
    if (auto open = writer.lock()) {
        // A negative return means the write was refused because the writer's files are closed.
        EXPECT_LT(open->WriteTrace("after the end"), 0);
    }
    // No descriptor of this process still points at a log file.
    for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::Files)) {
        const QString target = fd.symLinkTarget();
        EXPECT_FALSE(target.endsWith("Log.txt") || target.endsWith("Trace.txt")) << target.toStdString();
    }
    // The run traced the main window's work.
    QFile trace(QDir(AppDir()).filePath("Trace.txt"));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    // The trace holds an entry for the main window's UpdateForm.
    EXPECT_TRUE(QString::fromUtf8(trace.readAll()).contains("OrvAmbrel.MainForm.UpdateForm()"));
}

TEST_F(StartUpTest, AUserLogsInThroughTheLogInWindowAndSearchesTheDatabase) {
    Install(true);
    // The fixture adds a clerk user and persons to search for.
    AddClerkAndPersons();
    auto mainForm = StartUp();
    ASSERT_NE(mainForm, nullptr);
    mainForm->SetAskOnClose(false);
    LogInAsClerk(*mainForm);
    // On failure the texts of the boxes shown are printed, joined by slashes.
    ASSERT_TRUE(mainForm->IsLoggedIn()) << m_messages.Texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(mainForm->Session().Username(), "Clerk");
    auto* tree = mainForm->findChild<QTreeWidget*>("trvwIcon");
    ASSERT_NE(tree, nullptr);
    // The selected node's label ends with a count in parentheses, here 3.
    EXPECT_TRUE(tree->currentItem()->text(0).endsWith(" (3)")) << tree->currentItem()->text(0).toStdString();

    auto* list = mainForm->findChild<QTreeWidget*>("lstvwData");
    ASSERT_NE(list, nullptr);
    const auto search = [&](const char* text) { Search(*mainForm, text); };
    search("KIM");
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names << list->topLevelItem(i)->text(0);
    // Sorted because the list's own order is not what is checked.
    names.sort();
    // One expected name begins with capitals and one with lower-case letters, so the search
    // ignores case.
    EXPECT_EQ(names, (QStringList{"Kim, Young", "kimball, Sarah"}));
    // A search text with an apostrophe must return its one row, so the quote reaches the query as
    // text.
    search("O'N");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "O'Neil, Mary");
}

TEST_F(StartUpTest, InstalledComponentsListsTheProgramAndTheFourComponents) {
    Install(true);
    AppWrapper run;
    run.InitializeApplication();
    ComponentsForm components(run);
    // UpdateForm must return 1 for the form to be filled.
    ASSERT_EQ(components.UpdateForm(), 1);
    EXPECT_EQ(components.txtInstallDir->text(), AppDir());
    QTreeWidget* list = components.lstvwComponents;
    // Five rows: the program first, then the four components.
    ASSERT_EQ(list->topLevelItemCount(), 5);
    const char* const classes[] = {"AmbApplication.Manager", "AmbDatabase.Manager", "AmbReportPrinter.Printer",
                                   "AmbWindows.WindowLoader"};
    for (int i = 0; i < 4; ++i) {
        // i + 1 skips the program's row at index 0.
        const QTreeWidgetItem* row = list->topLevelItem(i + 1);
        EXPECT_EQ(row->text(1), QLatin1String(classes[i]));
        EXPECT_TRUE(row->text(2).startsWith(BuiltLibraryDir())) << row->text(2).toStdString();
        EXPECT_EQ(row->text(4), "2.0.0.0");
    }
    // Sizes sort as numbers, not as their texts, by a click on the header; a second click reverses.
    components.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&components));
    const auto clickSize = [&] {
        QHeaderView* header = list->header();
        // The click lands 5 pixels inside the left edge of section 3, halfway down the header, so
        // it sorts by column 3.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
    };
    const auto sizes = [&] {
        std::vector<qint64> sizes;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            sizes.push_back(QFileInfo(list->topLevelItem(i)->text(2)).size());
        return sizes;
    };
    clickSize();
    const std::vector<qint64> ascending = sizes();
    EXPECT_TRUE(std::is_sorted(ascending.begin(), ascending.end()));
    EXPECT_TRUE(list->header()->isSortIndicatorShown());
    clickSize();
    const std::vector<qint64> descending = sizes();
    EXPECT_TRUE(std::is_sorted(descending.rbegin(), descending.rend()));
    // The two orders differ, so the sizes are not all equal and the sort checks above mean
    // something.
    EXPECT_NE(ascending, descending);
}

} // namespace
} // namespace test
