/*
 * Checks for, and creates, the first administrator account in the database file at a given path.
 * Each call opens its own connection and checks the schema version before it reads. Creation
 * hashes the password first, then, inside one transaction, looks for a user with the first
 * administrator's name. It inserts an enabled admin row, committing the check and the insert
 * together, only when no such user is found.
 */
#include "database/FirstAdministrator.h"

#include "database/DatabaseSchema.h"
#include "database/PasswordHash.h"
#include "database/UserNames.h"
#include "platform/data/SqliteConnection.h"

namespace amb::database {

namespace {

std::unique_ptr<platform::SqliteConnection> OpenChecked(const QString& path) {
    auto connection = platform::SqliteConnection::Open(path);
    CheckSchemaVersion(*connection);
    return connection;
}

bool Exists(platform::SqliteConnection& connection) {
    return !UsersNamed(connection, kFirstAdministratorName).empty();
}

} // namespace

bool FirstAdministratorExists(const QString& databasePath) {
    auto connection = OpenChecked(databasePath);
    return Exists(*connection);
}

bool CreateFirstAdministrator(const QString& databasePath, const QString& password) {
    // Hashed before the database is touched: a refused password changes nothing.
    const QString hash = HashPassword(password);
    auto connection = OpenChecked(databasePath);
    platform::SqliteTransaction transaction(*connection);
    // An administrator already there answers false, with nothing inserted and the transaction left
    // uncommitted.
    if (Exists(*connection))
        return false;
    const platform::Variant now(platform::Now());
    connection->Execute(
        QStringLiteral("INSERT INTO \"User\" (DateEntered, DateUpdated, Name, Username, Password, IsAdmin, "
                       "IsEnabled) VALUES (?, ?, ?, ?, ?, 1, 1)"),
        {now, now, QStringLiteral("Administrator"), kFirstAdministratorName, hash});
    transaction.Commit();
    return true;
}

} // namespace amb::database
