/*
 * Checks how the manager stores and checks user accounts: names match in any letter case,
 * passwords match only exactly, and the stored value is a hash that no read hands back. UserTest
 * builds user records, logs in through GetUserByUsernameAndPassword, and reads the Password column
 * straight from the raw connection, which the manager's own reads return blank. The other tests
 * check that refused saves and refused password changes leave the stored row untouched. They also
 * check that no password text reaches the log writer or any file in the test folder, and they call
 * HashPassword, VerifyPassword and PasswordProblem directly.
 */
#include "database/PasswordHash.h"
#include "platform/com/Error.h"
#include "tests/support/DatabaseTest.h"

#include <QDir>
#include <QFile>

using platform::Variant;
using test::Column;

namespace {

class UserTest : public test::DatabaseTest {
protected:
    // Id 0 saves a new user; a blank password on an existing id keeps the stored one, which the
    // tests below rely on.
    static platform::DictionaryPtr User(const QString& username, const Variant& password, bool enabled = true,
                                        int32_t id = 0) {
        return test::Record({{"ID", id},
                             {"Username", username},
                             {"Password", password},
                             {"Name", "Kim Minsu"},
                             {"IsAdmin", "False"},
                             {"IsEnabled", enabled}});
    }
    // The user id the log-in finds, 0 for none.
    int32_t LogIn(const QString& username, const QString& password) {
        auto rs = db->GetUserByUsernameAndPassword(username, password);
        // A null record set and an empty one both count as no match, giving 0.
        return rs && !rs->IsEOF() ? rs->Field("ID").ToInt() : 0;
    }
    QString StoredPassword(int32_t id) {
        // Reads through the raw connection, since every manager read returns Password as null.
        return raw->Query("SELECT Password FROM \"User\" WHERE ID=?", {id})->Field(0).ToString();
    }
    int Users() { return Count("SELECT COUNT(*) FROM \"User\""); }
};

// Leading and trailing blanks and mixed case, so the log-in checks can tell trimming or case
// folding from an exact compare.
const QString kSecret = " Secret Pa55 ";

} // namespace

TEST_F(UserTest, LogInTakesThePasswordExactlyAsTyped) {
    const int32_t kim = db->UpdateUser(User("kim", kSecret));
    ASSERT_GT(kim, 0);
    // The stored text is not the typed password; its prefix is the one the test expects of a hash.
    EXPECT_TRUE(StoredPassword(kim).startsWith("$y$"));

    EXPECT_EQ(LogIn("kim", kSecret), kim);
    EXPECT_EQ(LogIn("KIM", kSecret), kim);       // user names, as before, ignore letter case
    EXPECT_EQ(LogIn("kim", "Secret Pa55"), 0);   // blanks count
    EXPECT_EQ(LogIn("kim", " secret pa55 "), 0); // letter case counts
    EXPECT_EQ(LogIn("kim", "wrong"), 0);
    EXPECT_EQ(LogIn("nobody", kSecret), 0);
    EXPECT_EQ(LogIn("kim", QString()), 0);
    EXPECT_EQ(LogIn("kim", QString(1000, QChar(u'p'))), 0);
    // Quote-laden text in both fields is taken as plain values and matches nobody.
    EXPECT_EQ(LogIn("' OR '1'='1", "' OR '1'='1"), 0);
    // The stored hash itself is no password.
    EXPECT_EQ(LogIn("kim", StoredPassword(kim)), 0);

    // What the log-in hands back carries no password or hash.
    auto rs = db->GetUserByUsernameAndPassword("kim", kSecret);
    ASSERT_NE(rs, nullptr);
    EXPECT_TRUE(rs->Field("Password").IsNull());
    EXPECT_EQ(rs->Field("IsEnabled"), Variant(true));
    EXPECT_TRUE(db->GetUserByID(kim)->Field("Password").IsNull());
    EXPECT_EQ(Column(db->GetAllUser(), "Password"), QStringList{QString()});

    // A disabled account cannot log in, with the right password either.
    ASSERT_EQ(db->UpdateUser(User("kim", QString(), false, kim)), kim);
    EXPECT_EQ(LogIn("kim", kSecret), 0);
    ASSERT_EQ(db->UpdateUser(User("kim", QString(), true, kim)), kim);
    EXPECT_EQ(LogIn("kim", kSecret), kim); // a blank password kept the stored one

    // A Korean password and a user name with quotes work as typed.
    const int32_t quoted = db->UpdateUser(User("O'Brien \"Bob\"", "비밀번호 123"));
    ASSERT_GT(quoted, 0);
    EXPECT_EQ(LogIn("O'Brien \"Bob\"", "비밀번호 123"), quoted);
    // GetUserByUsername also ignores letter case, finding the row from an all-lowercase form.
    EXPECT_EQ(Column(db->GetUserByUsername("o'brien \"bob\""), "ID"), QStringList{QString::number(quoted)});
    EXPECT_TRUE(TakeFailures().isEmpty());
}

// A name is found from any letter case by the rule the user window stores it by (Unicode upper case), also one
// stored before in other letters (the installer's "admin"); it keeps its name and no one else takes it.
TEST_F(UserTest, UserNamesAreFoundInSmallOrCapitalLettersOfEveryAlphabet) {
    // Each stored name, the names that must find it at log-in and collide with it on save, and
    // near names that must do neither.
    struct Row {
        QString stored;
        QStringList found, other;
    };
    // STRASSE is found from straße because the Unicode upper case of ß is SS; the admin row stored
    // in lowercase is still found, and the blanks around " JOSÉ " are dropped.
    const Row rows[] = {{.stored = "JOSÉ", .found = {"josé", "José", " JOSÉ "}, .other = {"jose", "JOSE"}},
                        {.stored = "STRASSE", .found = {"straße", "Strasse", "STRAẞE"}, .other = {"strase"}},
                        {.stored = "ÖMER", .found = {"ömer", "Ömer"}, .other = {"omer"}},
                        {.stored = "admin", .found = {"ADMIN", "Admin"}, .other = {"admin2"}},
                        {.stored = "김철수", .found = {"김철수"}, .other = {"김철"}}};
    for (const Row& row : rows) {
        const int32_t id = db->UpdateUser(User(row.stored, "pw"));
        for (const QString& name : row.found + row.other) {
            SCOPED_TRACE(name.toStdString());
            const bool found = row.found.contains(name);
            EXPECT_EQ(LogIn(name, "pw"), found ? id : 0);
            // A new user under any name that finds the row is refused as a duplicate.
            EXPECT_TRUE(!found || db->UpdateUser(User(name, "pw")) == -1);
        }
        // Resaving the original name returns the same id, so the probes neither lost nor changed
        // the name.
        EXPECT_EQ(db->UpdateUser(User(row.stored, QString(), true, id)), id);
    }
}

TEST_F(UserTest, PasswordChangesNeedTheCurrentPassword) {
    const int32_t kim = db->UpdateUser(User("kim", kSecret));
    ASSERT_GT(kim, 0);
    // A null DateUpdated lets the check below show that no refused change wrote to the row.
    raw->Execute("UPDATE \"User\" SET DateUpdated=NULL WHERE ID=?", {kim});
    const QString before = StoredPassword(kim);

    // The current password without its blanks is wrong, so the change is refused.
    EXPECT_EQ(db->SetUserPassword("kim", "Secret Pa55", "new one"), -1);
    EXPECT_EQ(db->SetUserPassword("nobody", kSecret, "new one"), -1);
    EXPECT_EQ(db->SetUserPassword("kim", kSecret, QString(1000, QChar(u'n'))), -1);
    EXPECT_EQ(db->SetUserPassword("kim", kSecret, "   "), -1);
    // Five bytes: the new password has a NUL in the middle.
    EXPECT_EQ(db->SetUserPassword("kim", kSecret, QString::fromUtf8("nul\0x", 5)), -1);
    EXPECT_EQ(StoredPassword(kim), before);
    EXPECT_TRUE(db->GetUserByID(kim)->Field("DateUpdated").IsNull());

    // A successful change returns 1 and stores the new password with its blanks.
    EXPECT_EQ(db->SetUserPassword("kim", kSecret, " New One "), 1);
    EXPECT_FALSE(db->GetUserByID(kim)->Field("DateUpdated").IsNull());
    EXPECT_EQ(LogIn("kim", kSecret), 0);
    EXPECT_EQ(LogIn("kim", " New One "), kim);

    // The log-in date is set only by its own member; a user save leaves it.
    EXPECT_EQ(db->SetUserDateLogin(kim, platform::MakeDateTime(2024, 3, 5, 9, 30)), 1);
    EXPECT_EQ(db->SetUserDateLogin(404, platform::MakeDateTime(2024, 3, 5)), -1);
    ASSERT_EQ(db->UpdateUser(User("kim", QString(), true, kim)), kim);
    EXPECT_EQ(db->GetUserByID(kim)->Field("DateLogin").ToDateTime(), platform::MakeDateTime(2024, 3, 5, 9, 30));
    EXPECT_EQ(db->DeleteUser(kim), 1);
    // Deleting a user already deleted finds no row and is refused.
    EXPECT_EQ(db->DeleteUser(kim), -1);
}

TEST_F(UserTest, BadUserSavesStoreNothing) {
    EXPECT_EQ(db->UpdateUser(User("new", QString())), -1);                  // a new user needs a password
    EXPECT_EQ(db->UpdateUser(User("new", QString(1000, QChar(u'p')))), -1); // too long
    EXPECT_EQ(db->UpdateUser(User("  ", "pass")), -1);                      // no user name
    EXPECT_EQ(db->UpdateUser(User(QString(300, QChar(u'u')), "pass")), -1);
    auto badId = User("new", "pass");
    badId->SetItem("ID", "1 OR 1=1");
    EXPECT_EQ(db->UpdateUser(badId), -1);
    EXPECT_EQ(Users(), 0);
    // Each of the five refused saves above logged one failure.
    EXPECT_EQ(TakeFailures().size(), 5);

    // An existing user given a password too long keeps the stored one.
    const int32_t id = db->UpdateUser(User("lee", "first"));
    ASSERT_GT(id, 0);
    // 129 characters are refused and 128 accepted; the refused save also kept the old name, as the
    // log-in under that name shows.
    EXPECT_EQ(db->UpdateUser(User("lee-renamed", QString(129, QChar(u'p')), true, id)), -1);
    EXPECT_EQ(LogIn("lee", "first"), id);
    EXPECT_EQ(db->UpdateUser(User("lee", QString(128, QChar(u'p')), true, id)), id);
    EXPECT_EQ(LogIn("lee", QString(128, QChar(u'p'))), id);
    EXPECT_EQ(LogIn("lee", QString(129, QChar(u'p'))), 0); // compared whole, never cut
}

TEST_F(UserTest, NoPasswordTextReachesTheDatabaseFileOrTheLogs) {
    const auto& writer = m_writer;
    const QString first = "Zebra-Quartz-7781";
    const QString second = "Walrus-Onyx-5523";
    const int32_t id = db->UpdateUser(User("kim", first));
    ASSERT_GT(id, 0);
    // One log-in succeeds and one fails, so both paths get a chance to log.
    LogIn("kim", first);
    LogIn("kim", second);
    ASSERT_EQ(db->SetUserPassword("kim", first, second), 1);
    // Failures write their level-9 lines, with the statement but without its values.
    raw->ExecuteScript("CREATE TRIGGER NoChange BEFORE UPDATE ON \"User\" BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_EQ(db->SetUserPassword("kim", second, first), -1);
    EXPECT_EQ(db->UpdateUser(User("kim", first, true, id)), -1);
    EXPECT_EQ(db->UpdateUser(User("kim", QString(first + QString(200, QChar(u'x'))), true, id)), -1);
    db.reset();
    raw.reset();

    ASSERT_FALSE(writer->allLines.isEmpty());
    EXPECT_GE(writer->logLines.size(), 3);
    for (const QString& line : writer->allLines) {
        EXPECT_FALSE(line.contains(first)) << line.toStdString();
        EXPECT_FALSE(line.contains(second)) << line.toStdString();
        EXPECT_FALSE(line.contains("$y$")) << line.toStdString();
    }
    // Every file in the test folder is searched byte for byte for either password.
    for (const QString& name : QDir(m_dir.Path()).entryList(QDir::Files)) {
        QFile file(m_dir.FilePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_FALSE(bytes.contains(first.toUtf8())) << name.toStdString();
        EXPECT_FALSE(bytes.contains(second.toUtf8())) << name.toStdString();
    }
}

TEST(PasswordHash, SaltedHashesThatOnlyTheirPasswordMatches) {
    using namespace amb::database;
    // Two hashes of one password differ, so each carries its own salt, yet both verify.
    const QString a = HashPassword("same");
    const QString b = HashPassword("same");
    EXPECT_NE(a, b);
    EXPECT_TRUE(VerifyPassword("same", a));
    EXPECT_TRUE(VerifyPassword("same", b));
    EXPECT_FALSE(VerifyPassword("Same", a));
    EXPECT_FALSE(VerifyPassword("same ", a));
    // A stored plain text, a damaged hash or nothing never matches.
    EXPECT_FALSE(VerifyPassword("same", "same"));
    // A hash with its last character cut off no longer verifies.
    EXPECT_FALSE(VerifyPassword("same", a.left(a.size() - 1)));
    EXPECT_FALSE(VerifyPassword("same", QString()));
    EXPECT_FALSE(VerifyPassword(QString(1000, QChar(u's')), a));
    EXPECT_THROW(HashPassword(QString(1000, QChar(u's'))), platform::Error);
    EXPECT_THROW(HashPassword("\t "), platform::Error);
    // A password of exactly kPasswordLength copies of one Hangul syllable raises no problem.
    EXPECT_TRUE(PasswordProblem(QString(amb::kPasswordLength, QChar(u'한'))).isEmpty());
    // If hashing throws, its description must not echo the password text.
    try {
        HashPassword("Hidden-Text" + QString(200, QChar(u'x')));
    } catch (const platform::Error& e) {
        EXPECT_FALSE(e.Description().contains("Hidden-Text"));
    }
}
