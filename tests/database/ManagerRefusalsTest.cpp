/*
 * Drives each manager member into a refusal and checks what every refusal must leave behind: a -1
 * result, exactly one failed-member entry naming that member, the cause LastFailure reports, and
 * an unchanged data_version. RefusalTest seeds one person, one family and one administrator. Each
 * row of kRefusals receives those three ids and calls one member in a state where it must refuse.
 * The closing counts confirm that the seeded rows survived the whole table and that nothing new
 * was stored.
 */
#include "tests/support/DatabaseTest.h"

#include <functional>

// Every -1 of the manager is a refusal that Log.txt names by its member, with the cause the windows
// show, and the file stays as it was.

namespace test {
namespace {

using amb::EnumDatabaseFailure;
using amb::database::Manager;
using platform::Variant;

// Only a new row (id 0) carries a password; for an existing id the password is null.
platform::DictionaryPtr User(const QString& username, bool admin, int32_t id = 0) {
    return Record({{"ID", id},
                   {"Username", username},
                   {"Password", id == 0 ? Variant("long secret 12") : Variant()},
                   {"IsAdmin", admin},
                   {"IsEnabled", true}});
}

// An offering of type 1 on a fixed date, so only the amount decides whether the save is refused.
platform::DictionaryPtr Offering(const Variant& amount) {
    return Record({{"ID", 0}, {"OfferingTypeID", 1}, {"OfferingDate", "2024-03-05"}, {"Amount", amount}});
}

class RefusalTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        m_person = NewPerson("Kim");
        m_family = db->UpdateFamily(Record({{"ID", 0}, {"Name", "Kims"}}));
        m_admin = db->UpdateUser(User("admin", true));
        // Every case needs real ids; a failed seed stops the test before the table runs.
        ASSERT_GT(m_person, 0);
        ASSERT_GT(m_family, 0);
        ASSERT_GT(m_admin, 0);
        // Drops the failures the seeding may have logged, so each case's TakeFailedMembers sees
        // only its own entry.
        TakeFailures();
    }
    // Bumped by every commit of another connection, so a refusal that wrote nothing leaves it.
    int DataVersion() { return Count("PRAGMA data_version"); }

    // Ids of the seeded rows, handed to every case; the admin is the only enabled administrator,
    // which the DeleteUser and UpdateUser cases rely on.
    int32_t m_person = 0;
    int32_t m_family = 0;
    int32_t m_admin = 0;
};

// One refusal: the member name the log must show, the call that provokes it, and the cause
// LastFailure must then report; a member may appear in several cases with different causes.
struct RefusalCase {
    const char* member;
    std::function<int32_t(Manager&, int32_t person, int32_t family, int32_t admin)> call;
    EnumDatabaseFailure cause;
};

// Calls with id 999 match no row, which the manager reports as a refusal with cause None; the
// cases with a named cause are refused for their input.
const RefusalCase kRefusals[] = {
    // No row matched: nothing to delete or to set.
    {"DeleteGroupType", [](Manager& m, int32_t, int32_t, int32_t) { return m.DeleteGroupType(999); },
     EnumDatabaseFailure::None},
    {"DeletePersonOffering", [](Manager& m, int32_t, int32_t, int32_t) { return m.DeletePersonOffering(999); },
     EnumDatabaseFailure::None},
    {"DeleteExpense", [](Manager& m, int32_t, int32_t, int32_t) { return m.DeleteExpense(999); },
     EnumDatabaseFailure::None},
    {"DeleteFamily", [](Manager& m, int32_t, int32_t, int32_t) { return m.DeleteFamily(999); },
     EnumDatabaseFailure::None},
    {"DeletePerson", [](Manager& m, int32_t, int32_t, int32_t) { return m.DeletePerson(999); },
     EnumDatabaseFailure::None},
    {"DeletePersonAddress", // a built-in row lives as long as its person
     [](Manager& m, int32_t person, int32_t, int32_t) {
         // The person's home address, which GetHomeAddressByPersonID finds for the seeded person,
         // is such a built-in row.
         return m.DeletePersonAddress(m.GetHomeAddressByPersonID(person)->Field("ID").ToInt());
     },
     EnumDatabaseFailure::None},
    {"SetEnvelopCode", // it has one already
     [](Manager& m, int32_t person, int32_t, int32_t) { return m.SetEnvelopCode(person); }, EnumDatabaseFailure::None},
    {"SetUserDateLogin", [](Manager& m, int32_t, int32_t, int32_t) { return m.SetUserDateLogin(999, platform::Now()); },
     EnumDatabaseFailure::None},
    {"SetMemberHeadOfFamily", // not a member
     [](Manager& m, int32_t person, int32_t family, int32_t) { return m.SetMemberHeadOfFamily(person, family); },
     EnumDatabaseFailure::None},
    {"SetMemberFamilyRelationship",
     [](Manager& m, int32_t person, int32_t family, int32_t) {
         // The seeded person belongs to no family, so there is no membership row to update.
         return m.SetMemberFamilyRelationship(person, family, "Son");
     },
     EnumDatabaseFailure::None},
    {"DeletePersonToGroupByPersonIDAndGroupID",
     [](Manager& m, int32_t person, int32_t, int32_t) { return m.DeletePersonToGroupByPersonIDAndGroupID(person, 1); },
     EnumDatabaseFailure::None},
    // The last enabled administrator stays.
    {"DeleteUser", [](Manager& m, int32_t, int32_t, int32_t admin) { return m.DeleteUser(admin); },
     EnumDatabaseFailure::None},
    {"UpdateUser",
     [](Manager& m, int32_t, int32_t, int32_t admin) { return m.UpdateUser(User("admin", false, admin)); },
     EnumDatabaseFailure::None},
    {"SetUserPassword",
     [](Manager& m, int32_t, int32_t, int32_t) { return m.SetUserPassword("admin", "not it", "new secret 12"); },
     EnumDatabaseFailure::WrongPassword},
    // An account deleted while its user was logged in.
    {"SetUserPassword", [](Manager& m, int32_t, int32_t, int32_t) { return m.SetUserPassword("gone", "pw", "pw"); },
     EnumDatabaseFailure::AccountGone},
    {"UpdatePersonToFamily",
     [](Manager& m, int32_t, int32_t family, int32_t) {
         // A PersonID that is no number gives cause Other.
         return m.UpdatePersonToFamily(Record({{"ID", 0}, {"PersonID", "abc"}, {"FamilyID", family}}));
     },
     EnumDatabaseFailure::Other},
    // Amounts that cannot be stored as given.
    {"UpdatePersonOffering", [](Manager& m, int32_t, int32_t, int32_t) { return m.UpdatePersonOffering(Offering("")); },
     EnumDatabaseFailure::AmountMissing},
    {"UpdatePersonOffering",
     [](Manager& m, int32_t, int32_t, int32_t) { return m.UpdatePersonOffering(Offering("0.00005")); },
     EnumDatabaseFailure::AmountDecimals},
    {"UpdatePersonOffering",
     [](Manager& m, int32_t, int32_t, int32_t) { return m.UpdatePersonOffering(Offering(0.00005)); },
     EnumDatabaseFailure::AmountDecimals},
    {"UpdatePersonOffering",
     [](Manager& m, int32_t, int32_t, int32_t) { return m.UpdatePersonOffering(Offering("12 dollars")); },
     EnumDatabaseFailure::AmountNotANumber},
    {"UpdateExpense",
     [](Manager& m, int32_t, int32_t, int32_t) {
         // An amount of minus one billion falls outside the storable range.
         return m.UpdateExpense(Record({{"ID", 0},
                                        {"ExpenseName", "Paper"},
                                        {"ExpenseTypeID", 1},
                                        {"ExpenseDate", "2024-03-05"},
                                        {"Amount", "-1000000000"}}));
     },
     EnumDatabaseFailure::AmountOutOfRange},
};

TEST_F(RefusalTest, EveryMinusOneIsLoggedByItsMemberWithItsCauseAndChangesNothing) {
    for (const RefusalCase& c : kRefusals) {
        // The log name joins the interface prefix and the member, so DeleteFamily becomes
        // IDatabaseManager_DeleteFamily().
        const QString member = QStringLiteral("IDatabaseManager_%1()").arg(QLatin1String(c.member));
        SCOPED_TRACE(member.toStdString());
        const int version = DataVersion();
        // Each call sees the same seeded ids, since no earlier case changed them.
        EXPECT_EQ(c.call(*db, m_person, m_family, m_admin), -1);
        EXPECT_EQ(TakeFailedMembers(), QStringList{member});
        EXPECT_EQ(db->LastFailure(), c.cause);
        // An equal value shows that the manager's connection committed nothing during the call.
        EXPECT_EQ(DataVersion(), version);
    }
    // Nothing of it reached the file: the administrator, the person and the family are as they were.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM \"User\" WHERE IsAdmin=1 AND IsEnabled=1"), 1);
    // DeletePerson(999) left the one seeded person.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Person WHERE IsDeleted=0"), 1);
    // No membership, offering or expense was stored by the refused saves.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PersonToFamily") + Count("SELECT COUNT(*) FROM PersonOffering") +
                  Count("SELECT COUNT(*) FROM Expense"),
              0);
}

} // namespace
} // namespace test
