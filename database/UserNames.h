#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace platform {
class SqliteConnection;
}

namespace amb::database {

// The form by which user names are compared. The user window stores a name upper-cased by Unicode's
// rules (josé as JOSÉ, straße as STRASSE), and a person types it back in small or capital letters, so
// two names are one when their upper case of the lower case is (that also joins the forms whose upper
// case has no way back, such as İ and i̇). Blanks around a name are no part of it.
QString UserNameKey(const QString& name);

// The ids of the users whose name is `name` by UserNameKey, lowest first. SQLite's NOCASE folds
// ASCII letters only and the database keeps no other rule (sqlite3 opens the file as it is), so the
// names are compared here; an office has a handful of accounts.
std::vector<int32_t> UsersNamed(platform::SqliteConnection& db, const QString& name);

} // namespace amb::database
