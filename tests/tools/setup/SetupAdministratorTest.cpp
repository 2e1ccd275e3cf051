/*
 * Runs the built setup program against a temporary folder and checks how it creates the
 * administrator account: from --admin-password, from standard input with --admin-password-stdin,
 * or from answers typed at a pseudo-terminal. After each run, CanLogIn opens the installed
 * database to try a password, and CompanyName reads the registry value the installer wrote. The
 * tests require that an existing account's password is never replaced, that a missing or refused
 * password ends the run with status 2 before anything is installed, and that a password never
 * appears in the output.
 */
#include "database/Manager.h"
#include "platform/registry/Registry.h"
#include "tests/support/Installer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString Database(const test::TempDir& dir) {
    return QDir(test::InstalledAppDir(dir)).filePath("db.mdb");
}

bool CanLogIn(const test::TempDir& dir, const QString& password) {
    amb::database::Manager db;
    db.SetConnectionString(Database(dir));
    const auto user = db.GetUserByUsernameAndPassword("admin", password);
    // True only when the admin account exists for this password and is both an administrator and
    // enabled.
    return user && user->Field("IsAdmin").ToBool() && user->Field("IsEnabled").ToBool();
}

QString CompanyName() {
    platform::registry::ScopedKey key;
    // Returned when the key or value is missing, so a comparison with an expected name fails and
    // shows why.
    QString name = "<missing>";
    if (platform::registry::OpenKey(platform::registry::LocalMachine, "SOFTWARE\\Orv Solutions\\Ambrel",
                                    key.Receive()) == 0)
        platform::registry::QueryString(key.Get(), "CompanyName", name);
    return name;
}

// Runs the installer on a new pseudo-terminal, typing each answer once its prompt has appeared.
// Returns the exit code (-1 when it did not end) and everything the terminal showed.
int RunOnTerminal(const test::TempDir& dir, const std::vector<std::pair<std::string, std::string>>& answers,
                  std::string& shown) {
    // A full path, because execve does not search PATH.
    std::vector<std::string> strings{QString(test::BuiltProgramDir() + "/ambrel-setup").toStdString()};
    for (const QString& argument : test::InstallerArguments(dir))
        strings.push_back(argument.toStdString());
    std::vector<char*> argv;
    // The data() pointers stay valid because `strings` is not resized after this loop; execve
    // needs a null-terminated array, hence the nullptr.
    for (auto& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    // execve replaces the whole environment, so the installer sees only these variables: the
    // test's registry folder, its own home, a fixed PATH and the sanitizer options below.
    std::vector<std::string> variables{"AMBREL_REGISTRY_DIR=" + dir.RegistryDir().toStdString(),
                                       "HOME=" + dir.FilePath("home").toStdString(), "PATH=/usr/bin:/bin"};
    // The sanitizer build's options reach the installer, so its reports fail the run as the test's own do.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name))
            variables.push_back(std::string(name) + '=' + value);
    }
    std::vector<char*> envp;
    for (auto& s : variables)
        envp.push_back(s.data());
    envp.push_back(nullptr);

    int master = -1;
    // The child's standard streams become the slave side of a new terminal, so the installer sees
    // a terminal and can prompt at it. `master` is the parent's end, used both to read output and
    // to type.
    const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    if (child < 0)
        return -1;
    if (child == 0) {
        execve(argv[0], argv.data(), envp.data());
        // _exit skips the atexit handlers and buffer flushes of the forked copy of the test; 127
        // tells an exec failure apart.
        _exit(127);
    }
    size_t next = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        pollfd fd{master, POLLIN, 0};
        // The 200 ms timeout keeps the loop checking answers and the deadline even when no output
        // arrives.
        if (poll(&fd, 1, 200) > 0) {
            char buffer[512];
            const ssize_t n = read(master, buffer, sizeof buffer);
            // On Linux, reading the master after the child has closed the slave gives an error
            // (EIO), so n <= 0 ends the loop.
            if (n <= 0)
                break; // the installer ended and closed the terminal
            shown.append(buffer, static_cast<size_t>(n));
        }
        // Answers are typed strictly in order, each once its prompt text appears anywhere in the
        // output so far. A prompt whose text already appeared earlier would therefore be answered
        // too soon.
        if (next < answers.size() && shown.find(answers[next].first) != std::string::npos) {
            const std::string line = answers[next].second + "\n";
            if (write(master, line.data(), line.size()) < 0)
                break;
            // Marks where an answer was sent without adding its text, so any search for a password
            // finds only what the terminal itself displayed.
            shown += "<typed>";
            ++next;
        }
        // 30 s from the start. Killing the child makes the slave close, so waitpid below cannot
        // block forever.
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            break;
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(master);
    // A killed child did not exit normally, so it yields -1, the same as the contract for a run
    // that did not end.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(SetupAdministrator, IsCreatedOnceAndItsPasswordIsNeverReplaced) {
    test::TempDir dir;
    auto result = test::RunInstaller(dir, {"--admin-password", " First pw 1"});
    ASSERT_EQ(result.exitCode, 0) << result.output.toStdString();
    EXPECT_TRUE(result.output.contains("created the administrator account")) << result.output.toStdString();
    EXPECT_TRUE(CanLogIn(dir, " First pw 1"));
    // The leading space belongs to the password: the same text without it must not log in.
    EXPECT_FALSE(CanLogIn(dir, "First pw 1"));

    result = test::RunInstaller(dir, {"--admin-password", "Second pw 2"});
    ASSERT_EQ(result.exitCode, 0) << result.output.toStdString();
    EXPECT_TRUE(result.output.contains("its password is kept")) << result.output.toStdString();
    // The second run finds the account and keeps the first password; the new one is neither stored
    // nor printed.
    EXPECT_TRUE(CanLogIn(dir, " First pw 1"));
    EXPECT_FALSE(CanLogIn(dir, "Second pw 2"));
    EXPECT_FALSE(result.output.contains("Second pw 2"));
}

TEST(SetupAdministrator, WithoutAPasswordNothingIsInstalled) {
    test::TempDir dir;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", dir.FilePath("home"));
    environment.insert("AMBREL_REGISTRY_DIR", dir.RegistryDir());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Without a password option and with nothing to read, the installer cannot ask, so it must
    // stop.
    process.setStandardInputFile(QProcess::nullDevice()); // no terminal to type at
    process.start(test::BuiltProgramDir() + "/ambrel-setup", test::InstallerArguments(dir));
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString output = QString::fromUtf8(process.readAll());
    // Status 2 is the refusal of a command line or password, as the refused-password case below
    // also checks.
    EXPECT_EQ(process.exitCode(), 2) << output.toStdString();
    EXPECT_TRUE(output.contains("--admin-password")) << output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(test::InstalledAppDir(dir)));

    // A password the accounts refuse stops it the same way.
    const auto result = test::RunInstaller(dir, {"--admin-password", QString(1000, QChar(u'p'))});
    // 1000 characters, which the account rules reject: also status 2, and still no application
    // folder.
    EXPECT_EQ(result.exitCode, 2) << result.output.toStdString();
    EXPECT_TRUE(result.output.contains("password is refused")) << result.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(test::InstalledAppDir(dir)));
}

TEST(SetupAdministrator, APasswordOnStandardInputIsReadOnceAndNeverWithTheOption) {
    test::TempDir dir;
    auto result =
        test::RunInstaller(dir, {"--admin-password-stdin", "--admin-password", "Other pw 1"}, true, "Piped pw 1\n");
    // Both password sources at once is refused with status 2, even though standard input holds a
    // usable password.
    EXPECT_EQ(result.exitCode, 2) << result.output.toStdString();
    result = test::RunInstaller(dir, {"--admin-password-stdin"}); // nothing on standard input
    EXPECT_EQ(result.exitCode, 2) << result.output.toStdString();
    EXPECT_TRUE(result.output.contains("standard input")) << result.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(test::InstalledAppDir(dir)));

    // Only the first line is taken: "second line" is ignored, and the password logs in without it.
    result = test::RunInstaller(dir, {"--admin-password-stdin"}, true, "Piped pw 1\nsecond line\n");
    ASSERT_EQ(result.exitCode, 0) << result.output.toStdString();
    EXPECT_TRUE(CanLogIn(dir, "Piped pw 1"));
    // The piped password is not echoed in the output.
    EXPECT_FALSE(result.output.contains("Piped pw"));
}

TEST(SetupAdministrator, APasswordTypedAtTheTerminalIsNotShown) {
    test::TempDir dir;
    std::string shown;
    // Two different passwords: refused, nothing installed.
    const std::pair<std::string, std::string> name{"congregation's name", "Grace Church"};
    // Name, then password, then its repetition. The repetition differs, so the installer exits
    // with 2 and reports that they differ.
    EXPECT_EQ(RunOnTerminal(dir, {name, {"administrator account", "Typed pw 9"}, {"again", "Typed pw 8"}}, shown), 2)
        << shown;
    EXPECT_NE(shown.find("differ"), std::string::npos) << shown;
    EXPECT_FALSE(QFileInfo::exists(test::InstalledAppDir(dir)));

    // The congregation's name is shown as typed; the password is not.
    shown.clear();
    ASSERT_EQ(RunOnTerminal(dir, {name, {"administrator account", "Typed pw 9"}, {"again", "Typed pw 9"}}, shown), 0)
        << shown;
    // The installer displayed neither typed password, although the name it was given does appear.
    EXPECT_EQ(shown.find("Typed pw"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Grace Church"), std::string::npos) << shown;
    EXPECT_TRUE(CanLogIn(dir, "Typed pw 9"));
    EXPECT_EQ(CompanyName(), "Grace Church");

    // A later installation asks nothing: the account and the name exist.
    shown.clear();
    // With no answers, any prompt would wait until the 30 s deadline and return -1, so status 0
    // also shows that nothing was asked.
    ASSERT_EQ(RunOnTerminal(dir, {}, shown), 0) << shown;
    EXPECT_EQ(shown.find("Password for"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("congregation's name"), std::string::npos) << shown;
    EXPECT_TRUE(CanLogIn(dir, "Typed pw 9"));
}
