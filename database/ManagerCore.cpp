/*
 * Provides the Manager's core: it opens and keeps the SQLite connection, runs queries and
 * statements, and saves one row from a record dictionary. Every statement goes through
 * Connection(). On first use, or after a failure marked the folder unreachable, it opens the file
 * named by the connection string, checks its schema version and adds the stored-amount function.
 * Errors thrown by SQLite are rethrown with the statement text appended. FailureOfCurrentException
 * sorts them into EnumDatabaseFailure causes, which KeepFailure keeps for LastFailure. SaveRow
 * runs its checks and its write inside one transaction, so a refused check leaves nothing stored.
 */
#include "database/DatabaseSchema.h"
#include "database/ManagerSupport.h"
#include "database/StoredAmounts.h"

#include "common/ColumnLengths.h"
#include "common/StandardModule.h"
#include "platform/com/Error.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <iterator>
#include <limits>

namespace amb::database {

using platform::Error;
using platform::RecordsetPtr;
using platform::SqlParams;
using platform::Variant;

namespace {

// A failing statement's line names the statement (its text holds no values: they are bound). A
// failure of SQLite's stays one, so that its cause can be told.
[[noreturn]] void Rethrow(const Error& e, const QString& sql) {
    // Only the description grows: the number is kept, so the cause can still be read from it after
    // the rethrow.
    const QString description = e.Description() + QStringLiteral(" (") + sql + QLatin1Char(')');
    // A SqliteError is rebuilt as a SqliteError with its system errno, so that
    // FailureOfCurrentException can still classify it; any other Error becomes a plain Error.
    if (const auto* sqlite = dynamic_cast<const platform::SqliteError*>(&e))
        throw platform::SqliteError(e.Number(), description, kObjectName, sqlite->SystemErrno());
    throw Error(e.Number(), description, kObjectName);
}

// SQLite's primary result codes that have a cause of their own.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteIoError = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteNotADatabase = 26;
// The I/O errors of reading (SQLITE_IOERR_READ, SQLITE_IOERR_SHORT_READ) are no sign of a file that
// cannot be written.
constexpr int kSqliteIoErrorRead = kSqliteIoError | (1 << 8);
// SQLite's extended codes keep the primary code in the low byte and the detail above it, so
// Number() is compared with these two while PrimaryCode() is compared with the plain codes.
constexpr int kSqliteIoErrorShortRead = kSqliteIoError | (2 << 8);

// The system's errors of a file whose folder does not answer: a network share that dropped, a server
// gone, a FUSE program that ended. The folder may come back, so the cause is neither the disk nor the file.
constexpr int kUnreachableErrnos[] = {ENOTCONN,     EIO,      ESTALE,      ETIMEDOUT,  EHOSTDOWN,
                                      EHOSTUNREACH, ENETDOWN, ENETUNREACH, ECONNRESET, ECONNABORTED,
                                      ECONNREFUSED, ENOLINK,  ECOMM,       EREMOTEIO};

// A cannot-open or I/O failure counts as an unreachable folder only when its errno is in the list
// above. A short read never counts: FailureOfCurrentException reports it as Damaged.
bool IsUnreachable(const platform::SqliteError& e) {
    const int code = e.PrimaryCode();
    // A database file gone while the program runs lay on a share that is no longer mounted, as a rule.
    if (code == kSqliteCantOpen && e.SystemErrno() == ENOENT)
        return true;
    return (code == kSqliteIoError || code == kSqliteCantOpen) && e.Number() != kSqliteIoErrorShortRead &&
           std::find(std::begin(kUnreachableErrnos), std::end(kUnreachableErrnos), e.SystemErrno()) !=
               std::end(kUnreachableErrnos);
}

// Whether two stored values are the same; both were read from the database, so they have the
// column's kind, and Null and the empty text are one.
bool SameStored(const Variant& a, const Variant& b) {
    // Null, Empty and the empty string all count as no value, so a column saved as '' and read
    // back as Null, or the other way round, is no change.
    const bool aNone = a.IsNull() || a.IsEmpty() || (a.GetType() == Variant::Type::String && a.ToString().isEmpty());
    const bool bNone = b.IsNull() || b.IsEmpty() || (b.GetType() == Variant::Type::String && b.ToString().isEmpty());
    if (aNone || bNone)
        return aNone == bNone;
    if (a.GetType() == b.GetType())
        return a == b;
    // Values of different kinds are compared as text; for example, the integer 5 and the text "5"
    // count as the same.
    return a.ToString() == b.ToString();
}

// Wraps a table or column name in double quotes, SQL's quoting for identifiers.
QString Quoted(const QString& identifier) {
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

} // namespace

// Turns a missing dictionary into an InvalidArgument error, so members can work on a reference
// without null checks of their own.
const platform::Dictionary& RecordOf(const platform::DictionaryPtr& dict) {
    if (!dict)
        throw Error(platform::ErrorNumber::InvalidArgument, QStringLiteral("No record dictionary was given"),
                    kObjectName);
    return *dict;
}

int32_t RecordId(const platform::Dictionary& dict) {
    if (!dict.Exists(QStringLiteral("ID")))
        throw Error(platform::ErrorNumber::ItemNotFound, QStringLiteral("The record has no \"ID\""), kObjectName);
    const Variant id = dict.Item(QStringLiteral("ID"));
    switch (id.GetType()) {
    case Variant::Type::Int16:
    case Variant::Type::Int32:
        return id.ToInt();
    case Variant::Type::Double: {
        const double d = id.ToDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(d);
        break;
    }
    case Variant::Type::String: {
        bool ok = false;
        const int32_t value = id.ToString().trimmed().toInt(&ok);
        if (ok)
            return value;
        break;
    }
    default:
        break;
    }
    throw Error(platform::ErrorNumber::TypeMismatch,
                QStringLiteral("The record's \"ID\" (%1) is not a whole number").arg(id.ToString().left(40)),
                kObjectName);
}

// Builds a LIKE pattern for texts that begin with `text`: each %, _ and backslash gets a backslash
// before it, and a % goes on the end, so "50%_off" becomes "50\%\_off%". The escapes work only
// when the query declares ESCAPE '\'.
QString BeginsWithPattern(const QString& text) {
    QString pattern;
    pattern.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern + QLatin1Char('%');
}

// Must run while an exception is being handled: the bare throw rethrows it for the catch clauses
// to sort, and with no current exception it would call std::terminate. A Refusal keeps its own
// cause and field.
Manager::Failure FailureOfCurrentException() noexcept {
    try {
        throw;
    } catch (const Refusal& refusal) {
        return {refusal.Cause(), refusal.Field()};
    } catch (const platform::SqliteError& e) {
        // Unreachable is tested first because its codes (cannot-open, I/O) also appear in the
        // switch; a cannot-open with ENOENT, for example, gives Unreachable rather than
        // DiskFullOrReadOnly.
        if (IsUnreachable(e))
            return {EnumDatabaseFailure::Unreachable, QString()};
        switch (e.PrimaryCode()) {
        case kSqliteBusy:
        case kSqliteLocked:
            return {EnumDatabaseFailure::Locked, QString()};
        case kSqliteFull:
        case kSqliteReadOnly:
        case kSqliteCantOpen: // the journal beside the file cannot be made: the folder is read-only
            return {EnumDatabaseFailure::DiskFullOrReadOnly, QString()};
        case kSqliteCorrupt:
        case kSqliteNotADatabase:
            return {EnumDatabaseFailure::Damaged, QString()};
        case kSqliteIoError:
            // A file cut short or a disk that fails to read: the user's way out is the same as for a
            // damaged file.
            if (e.Number() == kSqliteIoErrorRead || e.Number() == kSqliteIoErrorShortRead)
                return {EnumDatabaseFailure::Damaged, QString()};
            return {EnumDatabaseFailure::DiskFullOrReadOnly, QString()};
        default:
            return {EnumDatabaseFailure::Other, QString()};
        }
    } catch (...) {
        return {EnumDatabaseFailure::Other, QString()};
    }
}

// Refuses a text longer than its column holds, counting characters after trimming; a column with
// no declared length takes kMemoLength as its limit. For example, 51 characters into a column of
// maxLength 50 throws TextTooLong naming that column. Accepted values are converted to the
// column's kind.
Variant ColumnValue(const Variant& value, const platform::SqlColumnInfo& column) {
    const bool text = column.type == platform::SqlColumnType::Text || column.type == platform::SqlColumnType::Memo;
    if (text && value.GetType() == Variant::Type::String) {
        const int limit = column.maxLength > 0 ? column.maxLength : kMemoLength;
        const int length = static_cast<int>(value.ToString().trimmed().size());
        if (length > limit)
            throw Refusal(EnumDatabaseFailure::TextTooLong,
                          QStringLiteral("The text of %1 has %2 characters, at most %3 fit")
                              .arg(column.name)
                              .arg(length)
                              .arg(limit),
                          column.name);
    }
    return platform::ToColumnValue(value, column);
}

Manager::Manager() = default;

Manager::~Manager() {
    m_connection.reset();
    m_hub.Release();
}

EnumDatabaseType Manager::DatabaseType() {
    WriteTraceLine(kObjectName, QStringLiteral("Get_IDatabaseManager_DatabaseType()"), QString(), 0);
    return m_databaseType;
}

void Manager::SetDatabaseType(EnumDatabaseType value) {
    WriteTraceLine(kObjectName, QStringLiteral("Let_IDatabaseManager_DatabaseType()"), QString(), 0);
    if (m_databaseType == EnumDatabaseType::MSAccess)
        m_useStoredProcedures = false;
    m_databaseType = value;
}

bool Manager::UseStoredProcedures() {
    WriteTraceLine(kObjectName, QStringLiteral("Get_IDatabaseManager_UseStoredProcedures()"), QString(), 0);
    return m_useStoredProcedures;
}

void Manager::SetUseStoredProcedures(bool value) {
    WriteTraceLine(kObjectName, QStringLiteral("Let_IDatabaseManager_UseStoredProcedures()"), QString(), 0);
    // While the type is MSAccess, stored procedures stay off whatever is asked.
    m_useStoredProcedures = m_databaseType != EnumDatabaseType::MSAccess && value;
}

QString Manager::ConnectionString() {
    WriteTraceLine(kObjectName, QStringLiteral("Get_IDatabaseManager_ConnectionString()"), QString(), 0);
    return m_connectionString;
}

void Manager::SetConnectionString(const QString& value) {
    WriteTraceLine(kObjectName, QStringLiteral("Let_IDatabaseManager_ConnectionString()"), QString(), 0);
    m_connectionString = value;
    m_connection.reset(); // the next call opens the database now named
}

IApplicationPtr Manager::AmbApplication() {
    WriteTraceLine(kObjectName, QStringLiteral("Get_IDatabaseManager_AmbApplication()"), QString(), 0);
    return m_hub.Hub();
}

void Manager::SetAmbApplication(const IApplicationPtr& value) {
    amb::Guard(kObjectName, QStringLiteral("Set_IDatabaseManager_AmbApplication()"), [&] { m_hub.Attach(value); });
}

EnumDatabaseFailure Manager::LastFailure() {
    return m_failure.Cause;
}

QString Manager::LastFailureField() {
    return m_failure.Field;
}

EnumDatabaseFailure Manager::LastReadFailure() {
    return m_readFailure;
}

bool Manager::ReturnEOF() {
    return m_returnEOF;
}

void Manager::SetReturnEOF(bool value) {
    m_returnEOF = value;
}

// Keeps the cause of the exception being handled. An Unreachable cause also marks the connection,
// so the next Connection() call opens the file again.
void Manager::KeepFailure() noexcept {
    m_failure = FailureOfCurrentException();
    if (m_failure.Cause == EnumDatabaseFailure::Unreachable)
        m_reopen = true;
}

platform::SqliteConnection& Manager::Connection() {
    // Files opened before a share dropped may stay dead after it is back (a FUSE mount mounted again),
    // so the next call after the folder stopped answering opens the database anew.
    if (m_reopen && m_connection && !m_connection->InTransaction()) {
        // This happens only outside a transaction: resetting the connection mid-transaction would
        // lose work the caller has not yet committed.
        WriteTraceLine(kObjectName, QStringLiteral("Reconnect()"), QString(), 0);
        m_connection.reset();
    }
    // The reopen mark is cleared first. Any step below that throws leaves m_connection empty,
    // because the new connection is kept only at the end, so the next call starts over.
    if (!m_connection) {
        m_reopen = false;
        WriteTraceLine(kObjectName, QStringLiteral("CreateConnection()"), QString(), 0);
        const QString path = DatabasePathFromConnectionString(m_connectionString);
        if (path.isEmpty())
            throw Error(platform::ErrorNumber::DatabaseError,
                        QStringLiteral("The connection string names no database file"), kObjectName);
        auto connection = platform::SqliteConnection::Open(path);
        // The journal settled on opening is logged at level 9, and only when it kept something.
        if (const auto& settled = connection->SettledJournal(); !settled.kept.isEmpty())
            WriteLogLine(kObjectName, QStringLiteral("CreateConnection()"), platform::JournalLogLine(path, settled), 9);
        // The version check and the stored-amount function come before the connection is kept, so
        // a file of the wrong version is never cached for later calls.
        CheckSchemaVersion(*connection);
        AddStoredAmountFunction(*connection);
        m_connection = std::move(connection);
    }
    return *m_connection;
}

// Always returns a recordset, empty when nothing matched; a failure comes back with the statement
// text appended.
RecordsetPtr Manager::QueryAll(const QString& sql, const SqlParams& params, const platform::SqlTypeHints& hints) {
    auto& db = Connection();
    try {
        return db.Query(sql, params, hints);
    } catch (const Error& e) {
        Rethrow(e, sql);
    }
}

// No rows give null unless ReturnEOF is set, in which case the empty set comes back. A returned
// set has its stored amounts converted by ReadStoredAmounts before the caller sees it.
RecordsetPtr Manager::ExecuteSelect(const QString& sql, const SqlParams& params, const platform::SqlTypeHints& hints) {
    WriteTraceLine(kObjectName, QStringLiteral("ExecuteSelect()"), QString(), 0);
    auto rs = QueryAll(sql, params, hints);
    if (rs->RecordCount() == 0 && !m_returnEOF)
        return nullptr;
    ReadStoredAmounts(*rs, sql);
    return rs;
}

// Opens no transaction of its own, unlike ExecuteUpdate, so several calls can belong to one
// transaction of the caller.
int Manager::RunStatement(const QString& sql, const SqlParams& params) {
    auto& db = Connection();
    try {
        return db.Execute(sql, params);
    } catch (const Error& e) {
        Rethrow(e, sql);
    }
}

// Commits only when the statement succeeds; a throw leaves the transaction uncommitted. No changed
// row gives -1, for example an UPDATE whose ID matches nothing; otherwise the count is returned.
int32_t Manager::ExecuteUpdate(const QString& sql, const SqlParams& params) {
    WriteTraceLine(kObjectName, QStringLiteral("ExecuteUpdate()"), QString(), 0);
    auto& db = Connection();
    int changed = 0;
    try {
        platform::SqliteTransaction transaction(db);
        changed = db.Execute(sql, params);
        transaction.Commit();
    } catch (const Error& e) {
        Rethrow(e, sql);
    }
    return changed > 0 ? changed : -1;
}

// An id of 0 or below never exists, so the ID 0 of a new record answers false without a query.
bool Manager::RowExists(const QString& table, int32_t id) {
    if (id <= 0)
        return false;
    return QueryAll(QStringLiteral("SELECT 1 FROM %1 WHERE ID=?").arg(Quoted(table)), {id})->RecordCount() > 0;
}

namespace {
// The dictionary of stored values that a record carries, or none.
platform::DictionaryPtr AsReadOf(const platform::Dictionary& record) {
    // A missing key gives null, and so does a value that is not a Dictionary, through the dynamic
    // cast.
    if (!record.Exists(IDatabaseManager::kAsReadKey))
        return nullptr;
    return std::dynamic_pointer_cast<platform::Dictionary>(record.Item(IDatabaseManager::kAsReadKey).ToObject());
}

// A text handed back just as it was read, outer spaces, '' and all: the user left its box alone.
bool IsTextAsRead(const Variant& value, const platform::DictionaryPtr& asRead, const platform::SqlColumnInfo& column) {
    // True only for a text or memo column whose value is a string identical to the as-read value
    // of that column, outer spaces included.
    const bool text = column.type == platform::SqlColumnType::Text || column.type == platform::SqlColumnType::Memo;
    if (!text || value.GetType() != Variant::Type::String || !asRead || !asRead->Exists(column.name))
        return false;
    const Variant read = asRead->Item(column.name);
    return read.GetType() == Variant::Type::String && read.ToString() == value.ToString();
}
} // namespace

// Inserts when no row has the record's id, and updates otherwise. Values are added in a fixed
// order: insert-only values, then values set on every save, then the dictionary's Fields. Each one
// is converted for its column.
int32_t Manager::SaveRow(const RowSave& spec, const platform::Dictionary& dict) {
    const int32_t id = RecordId(dict);
    const platform::DictionaryPtr asRead = AsReadOf(dict);
    auto& db = Connection();
    const auto& columns = db.Columns(spec.Table);
    QStringList names;
    SqlParams values;
    // Matches the name case-insensitively against the table's columns and pushes the value and the
    // quoted name together, so names and values stay aligned. A name with no column throws
    // ItemNotFound.
    const auto add = [&](const QString& name, const Variant& value) {
        for (const auto& column : columns) {
            if (column.name.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            // A text the user left alone is written back as stored (not trimmed, '' not made Null), so
            // that it counts as a change nowhere. The value that the conversions give for "no date" is
            // stored as Null, never as 1900, whether it comes as a date or as a date's text.
            Variant stored = IsTextAsRead(value, asRead, column) ? value : ColumnValue(value, column);
            if (column.type == platform::SqlColumnType::DateTime && IsNoDate(stored.ToDateTime()))
                stored = Variant::Null();
            values.push_back(std::move(stored));
            names << Quoted(column.name);
            return;
        }
        throw Error(platform::ErrorNumber::ItemNotFound,
                    QStringLiteral("Item cannot be found in the collection: %1.%2").arg(spec.Table, name), kObjectName);
    };

    // Everything from the existence test to the write shares one transaction, so the checks and
    // the write see the same rows, and any throw rolls back all of it.
    platform::SqliteTransaction transaction(db);
    const bool exists = RowExists(spec.Table, id);
    CheckAsRead(spec, dict, exists);
    CheckNamedPerson(spec, dict, id, exists);
    CheckNamedOwner(spec, dict);
    // Insert-only values are added only when no row exists yet; an update leaves those columns as
    // stored.
    if (!exists) {
        for (const auto& field : spec.InsertOnly)
            add(field.Column, field.Value);
    }
    for (const auto& field : spec.Always)
        add(field.Column, field.Value);
    for (const auto& field : spec.Fields) {
        add(field, dict.Item(field));
        // values.back() is this field's converted value, because add has just pushed it. A
        // required field that became Null, whether missing or blank, refuses the save.
        if (spec.Required.contains(field) && values.back().IsNull())
            throw Error(platform::ErrorNumber::InvalidArgument,
                        QStringLiteral("The %1 has no %2").arg(spec.Table, field), kObjectName);
    }

    // Look-up ids are checked after every value has been converted and before the statement is
    // built.
    CheckLookupIds(spec, dict, id, exists);
    QString sql;
    // An update sets each collected column and binds the id last, for its WHERE; for example,
    // names "Name" and "Amount" give UPDATE "T" SET "Name"=?,"Amount"=? WHERE ID=?. An insert with
    // no columns uses DEFAULT VALUES.
    if (exists) {
        QStringList assignments;
        for (const auto& name : names)
            assignments << name + QStringLiteral("=?");
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE ID=?").arg(Quoted(spec.Table), assignments.join(QLatin1Char(',')));
        values.emplace_back(id);
    } else if (names.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Quoted(spec.Table));
    } else {
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(Quoted(spec.Table), names.join(QLatin1Char(',')),
                       QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    }
    int32_t result = id;
    try {
        db.Execute(sql, values);
        // A new row answers SQLite's last inserted rowid; an update answers the record's own id.
        if (!exists)
            result = static_cast<int32_t>(db.LastInsertId());
    } catch (const Error& e) {
        Rethrow(e, sql);
    }
    transaction.Commit();
    return result;
}

// Runs only when the record carries its as-read values. RecordGone is thrown for a missing row, or
// for one now marked IsDeleted that was not marked when read. ChangedElsewhere is thrown when a
// Fields or Checked column differs under SameStored; columns absent from either the stored row or
// the as-read values are skipped.
void Manager::CheckAsRead(const RowSave& spec, const platform::Dictionary& dict, bool exists) {
    const platform::DictionaryPtr asRead = AsReadOf(dict);
    if (!asRead)
        return;
    const int32_t id = RecordId(dict);
    const auto gone = [&] {
        return Refusal(EnumDatabaseFailure::RecordGone,
                       QStringLiteral("The %1 %2 was deleted after it was read").arg(spec.Table).arg(id));
    };
    if (!exists)
        throw gone();
    const QString read = QStringLiteral("SELECT * FROM %1 WHERE ID=?").arg(Quoted(spec.Table));
    const auto row = QueryAll(read, {id});
    // Compared as the window read it: an amount through the storage parser.
    ReadStoredAmounts(*row, read);
    const QString deleted = QStringLiteral("IsDeleted");
    if (row->HasField(deleted) && AsBoolean(row->Field(deleted)) && !AsBoolean(asRead->Item(deleted)))
        throw gone();
    QStringList compared = spec.Fields;
    compared += spec.Checked;
    for (const QString& column : compared) {
        if (!asRead->Exists(column) || !row->HasField(column))
            continue;
        if (!SameStored(row->Field(column), asRead->Item(column)))
            throw Refusal(
                EnumDatabaseFailure::ChangedElsewhere,
                QStringLiteral("The %1 %2 was changed after it was read (%3)").arg(spec.Table).arg(id).arg(column));
    }
}

// Skipped when the spec names no person and when PersonID is 0. A row saved again for the person
// it already names passes without the person lookup, so the rows of a person marked deleted can
// still be saved. Any other save needs the person to exist unmarked.
void Manager::CheckNamedPerson(const RowSave& spec, const platform::Dictionary& dict, int32_t id, bool exists) {
    if (!spec.NamesPerson)
        return;
    const int32_t person = AsLong(dict.Item(QStringLiteral("PersonID")));
    if (person == 0)
        return;
    if (exists) {
        const auto row = QueryAll(QStringLiteral("SELECT PersonID FROM %1 WHERE ID=?").arg(Quoted(spec.Table)), {id});
        if (row->RecordCount() > 0 && AsLong(row->Field(0)) == person)
            return;
    }
    const auto found = QueryAll(QStringLiteral("SELECT IsDeleted FROM Person WHERE ID=?"), {person});
    if (found->RecordCount() == 0 || AsBoolean(found->Field(0)))
        throw Refusal(
            EnumDatabaseFailure::RecordGone,
            QStringLiteral("The person %1 that the %2 row names was deleted or purged").arg(person).arg(spec.Table));
}

// RowExists answers false for an id of 0 or below, so such an owner id is refused as
// FamilyGroupGone as well.
void Manager::CheckNamedOwner(const RowSave& spec, const platform::Dictionary& dict) {
    if (spec.OwnerTable.isEmpty())
        return;
    const int32_t owner = AsLong(dict.Item(spec.OwnerColumn));
    if (!RowExists(spec.OwnerTable, owner))
        throw Refusal(EnumDatabaseFailure::FamilyGroupGone,
                      QStringLiteral("The %1 %2 that the %3 row names does not exist")
                          .arg(spec.OwnerTable)
                          .arg(owner)
                          .arg(spec.Table));
}

// For example, IncludeBlank with the flag on a table State gives " UNION SELECT -998 AS ID, '' AS
// Name, 1 AS IsUpdatable FROM "State"". UNION drops duplicate rows, so each sentinel appears once
// however many rows the table holds.
QString Manager::BuildLookUpOptionQuery(EnumLookupOption option, const QString& table, bool withIsUpdatable) {
    // The sentinel rows come from the table itself, as the lists always had them: an empty table has none.
    const QString flag = withIsUpdatable ? QStringLiteral(", 1 AS IsUpdatable") : QString();
    QString tail;
    if (HasOption(option, EnumLookupOption::IncludeBlank))
        tail += QStringLiteral(" UNION SELECT -998 AS ID, '' AS Name%1 FROM %2").arg(flag, Quoted(table));
    if (HasOption(option, EnumLookupOption::IncludeAll))
        tail += QStringLiteral(" UNION SELECT -999 AS ID, '<All>' AS Name%1 FROM %2").arg(flag, Quoted(table));
    return tail;
}

// MIN(ID) takes the lowest id when several marked rows share the name. Over no rows, MIN still
// yields one row holding Null, which answers 0.
int32_t Manager::FindDeletedRecord(const QString& table, const QString& column, const QString& name) {
    WriteTraceLine(kObjectName, QStringLiteral("IsDeletedRecord()"), QString(), 0);
    const auto rs = QueryAll(
        QStringLiteral("SELECT MIN(ID) FROM %1 WHERE %2=? AND IsDeleted=1").arg(Quoted(table), Quoted(column)), {name});
    return rs->Field(0).IsNull() ? 0 : rs->Field(0).ToInt();
}

// Answers -1 when no marked row has the name or when the update changed nothing. Otherwise it
// clears IsDeleted and DateDeleted in ExecuteUpdate's transaction and answers the revived id.
int32_t Manager::RestoreDeletedRecord(const QString& table, const QString& column, const QString& name) {
    WriteTraceLine(kObjectName, QStringLiteral("RestoreDeletedRecord()"), QString(), 0);
    const int32_t id = FindDeletedRecord(table, column, name);
    if (id <= 0)
        return -1;
    WriteTraceLine(kObjectName, QStringLiteral("RestoreRecordByName()"), QString(), 0);
    if (ExecuteUpdate(QStringLiteral("UPDATE %1 SET IsDeleted=0, DateDeleted=NULL WHERE ID=?").arg(Quoted(table)),
                      {id}) < 1)
        return -1;
    return id;
}

} // namespace amb::database
