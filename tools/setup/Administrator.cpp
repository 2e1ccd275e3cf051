/*
 * Decides in a check, before any step runs, whether the first account "admin" must be made, then
 * makes it in a later run; both share one Pending record. CheckAdministrator looks into an
 * existing db.mdb and leaves create false when the account is already there or the file cannot be
 * read. Otherwise it takes the password from --admin-password, from a line on standard input, or
 * from a prompt at a terminal, and has PasswordProblem test it. CreateAdministrator acts only on
 * that decision, after the database step has made the file, and then resets the record.
 */
#include "tools/setup/Administrator.h"

#include "tools/setup/Terminal.h"

#include "database/FirstAdministrator.h"
#include "database/PasswordHash.h"
#include "platform/com/Error.h"
#include "platform/data/HotJournal.h"

#include <QDir>
#include <QFileInfo>

namespace amb::setup {

namespace {

// The two ways of giving the password on the command line; CheckAdministrator refuses a command
// line that sets both.
const QString kOption = QStringLiteral("admin-password");
const QString kStdinOption = QStringLiteral("admin-password-stdin");

// Between the check and the run: whether the account is to be made, and with which password.
struct Pending {
    bool create = false;
    QString password;
    QString note; // what the run says when it makes nothing
};
// A function-local static, so the check and the later run see the same record within one process;
// CreateAdministrator sets create back to false after its attempt.
Pending& State() {
    static Pending pending;
    return pending;
}

// The account goes into the file that the database step creates under the same name in the
// application folder.
QString DatabasePath(const SetupContext& context) {
    return QDir(context.appDir).filePath(QStringLiteral("db.mdb"));
}

// Reads the password twice and fails if either read fails or the two differ; `again` is passed to
// Wipe right after the comparison, whether or not they match.
bool AskPassword(QString& password, QString& error) {
    QString again;
    if (!ReadLine("Password for the administrator account \"admin\": ", true, password) ||
        !ReadLine("The same password again: ", true, again)) {
        error = QStringLiteral("no password was typed for the administrator account");
        return false;
    }
    const bool same = password == again;
    Wipe(again);
    if (!same) {
        error = QStringLiteral("the two passwords for the administrator account differ");
        return false;
    }
    return true;
}

} // namespace

void AddAdministratorOptions(QCommandLineParser& parser) {
    parser.addOption({kOption,
                      QStringLiteral("The password of the administrator account \"admin\", made by the first "
                                     "installation (asked for at the terminal when not given; a later installation "
                                     "keeps the account's password). Other users of this computer can see a "
                                     "command line: prefer the prompt, or --%1 in scripts.")
                          .arg(kStdinOption),
                      QStringLiteral("password")});
    parser.addOption(
        {kStdinOption, QStringLiteral("Read the administrator's password from the first line of standard input.")});
}

bool CheckAdministrator(SetupContext& context, QString& error) {
    Pending& pending = State();
    const QString path = DatabasePath(context);
    const QFileInfo database(path);
    // In this case create stays false, so no password is asked for.
    if (database.exists() && !database.isFile())
        return true; // the database step reports what is in its place
    if (database.exists()) {
        // The first look into the file settles a journal beside it; what was kept is told here.
        if (const platform::JournalOutcome settled = platform::SettleHotJournal(path); !settled.kept.isEmpty())
            context.out << "  " << platform::JournalLogLine(path, settled) << Qt::endl;
        // An existing file that already holds the account needs no password, and the run only
        // reports that the account is kept.
        try {
            if (amb::database::FirstAdministratorExists(path))
                return true;
        } catch (const platform::Error& e) {
            // An existing file is the congregation's: it is left as it is, whatever it holds.
            pending.note = QStringLiteral("cannot read the accounts of %1 (%2); the file is left as it is")
                               .arg(path, e.Description());
            return true;
        }
    }
    // Reached for a missing file, or a file without the account: from here the run will create it,
    // so a password must be found or the check fails.
    pending.create = true;
    if (context.parser.isSet(kOption) && context.parser.isSet(kStdinOption)) {
        error = QStringLiteral("give the administrator's password either with --%1 or with --%2, not both")
                    .arg(kOption, kStdinOption);
        return false;
    }
    // Precedence: the option's value, then one line from standard input, then a prompt at a
    // terminal; with none of these the setup stops with a hint.
    if (context.parser.isSet(kOption)) {
        pending.password = context.parser.value(kOption);
    } else if (context.parser.isSet(kStdinOption)) {
        if (!ReadLine(nullptr, true, pending.password)) {
            error = QStringLiteral("--%1: standard input holds no line with the password").arg(kStdinOption);
            return false;
        }
    } else if (AtTerminal()) {
        if (!AskPassword(pending.password, error))
            return false;
    } else {
        error = QStringLiteral("the administrator account \"admin\" needs a password: run ambrel-setup in a "
                               "terminal to type it, or give it with --%1 (one line on standard input) or --%2 "
                               "<password>")
                    .arg(kStdinOption, kOption);
        return false;
    }
    // Tested here so that a refused password stops the setup before any step has changed anything,
    // not after the database exists.
    const QString problem = amb::database::PasswordProblem(pending.password);
    if (!problem.isEmpty()) {
        Wipe(pending.password);
        error = QStringLiteral("the administrator's password is refused: %1").arg(problem);
        return false;
    }
    return true;
}

bool CreateAdministrator(SetupContext& context, QString& error) {
    Pending& pending = State();
    if (!pending.create) {
        context.out << "  "
                    << (pending.note.isEmpty()
                            ? QStringLiteral("the administrator account \"admin\" exists; its password is kept")
                            : pending.note)
                    << Qt::endl;
        return true;
    }
    bool created = false;
    try {
        // A false result means the account was found when the run got there, and it is reported as
        // kept.
        created = amb::database::CreateFirstAdministrator(DatabasePath(context), pending.password);
    } catch (const platform::Error& e) {
        error = e.Description();
    }
    // Wipe and the reset come before the error test, so they happen when creation throws as well.
    Wipe(pending.password);
    pending.create = false;
    if (!error.isEmpty())
        return false;
    context.out << (created ? "  created the administrator account \"admin\""
                            : "  the administrator account \"admin\" exists; its password is kept")
                << Qt::endl;
    return true;
}

} // namespace amb::setup
