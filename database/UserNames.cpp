/*
 * Looks users up by name: each stored name and the sought one are reduced to the same key by
 * UserNameKey, so matching happens here in C++ instead of in SQL.
 */
#include "database/UserNames.h"

#include "platform/data/Recordset.h"
#include "platform/data/SqliteConnection.h"

namespace amb::database {

QString UserNameKey(const QString& name) {
    return name.trimmed().toLower().toUpper();
}

std::vector<int32_t> UsersNamed(platform::SqliteConnection& db, const QString& name) {
    const QString key = UserNameKey(name);
    std::vector<int32_t> ids;
    // Every user row is read and compared; a Null Username is skipped, and ORDER BY ID gives the
    // ids lowest first.
    const auto users = db.Query(QStringLiteral("SELECT ID, Username FROM \"User\" ORDER BY ID"));
    for (const auto& row : users->Rows())
        if (!row[1].IsNull() && UserNameKey(row[1].ToString()) == key)
            ids.push_back(row[0].ToInt());
    return ids;
}

} // namespace amb::database
