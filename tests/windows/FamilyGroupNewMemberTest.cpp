// What the family and group windows say when a new member cannot join, or a list fails after a save.

#include "common/ResourceIDs.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/FailingFiles.h"
#include "tests/windows/FamilyGroupSupport.h"

#include <QRadioButton>

#include <sqlite3.h>

#include <optional>

namespace test {
namespace {

using namespace amb::res;

// Runs `act` once, between a new person's save and its membership's: at the next statement outside a transaction.
struct AfterPersonSaved {
    // Hooks the connection twice, with `this` as each hook's context. The object must stay in
    // place while the hooks are set, which `std::optional::emplace` gives. `sqlite3_update_hook`
    // takes the place of any update hook already on that connection.
    AfterPersonSaved(sqlite3* db, std::function<void()> act) : db(db), act(std::move(act)) {
        sqlite3_update_hook(db, &Inserted, this);
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &Statement, this);
    }
    // Removes both hooks. Resetting the optional therefore disarms the seam before a fault is
    // undone.
    ~AfterPersonSaved() {
        sqlite3_update_hook(db, nullptr, nullptr);
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
    }
    // Marks `saved` once any INSERT into the Person table is seen. The `|=` keeps it true for
    // later rows.
    static void Inserted(void* me, int op, const char*, const char* table, sqlite3_int64) {
        static_cast<AfterPersonSaved*>(me)->saved |= op == SQLITE_INSERT && qstrcmp(table, "Person") == 0;
    }
    // Called as each statement starts. It acts only after a Person insert and only while the
    // connection is in autocommit. So the fault falls after the person's transaction has committed
    // and before the membership's statement runs.
    static int Statement(unsigned, void* p, void*, void*) {
        auto* me = static_cast<AfterPersonSaved*>(p);
        if (me->saved && me->act && sqlite3_get_autocommit(me->db))
            std::exchange(me->act, nullptr)();
        return 0;
    }
    sqlite3* db;
    std::function<void()> act;
    bool saved = false;
};

// Chooses between family and group: the membership table and the owner table. "Group" is quoted
// because GROUP is an SQL keyword.
struct Kind {
    bool family;
    const char* link;
    const char* table;
};
constexpr Kind kFamily{.family = true, .link = "PersonToFamily", .table = "Family"};
constexpr Kind kGroup{.family = false, .link = "PersonToGroup", .table = "\"Group\""};

class FamilyGroupNewMemberTest : public FamilyGroupTest {
protected:
    // Puts the write wait and busy timeout back to 30 s and 5 s after tests that shorten them.
    ~FamilyGroupNewMemberTest() override {
        platform::SqliteTransaction::SetWriteWait(std::chrono::seconds(30));
        platform::SqliteConnection::SetBusyTimeout(std::chrono::seconds(5));
    }
    // The head "Han" lives at 7 Elm St, the address that `Stored` checks a new member against.
    // Returns the new family's or group's id.
    int32_t NewOwner(const Kind& kind, const QString& name) {
        const int32_t head = NewPerson("Han");
        SetContacts(head, "7 Elm St", "Springfield", "555-0700", "han@example.org");
        return kind.family ? NewFamily(name, head) : NewGroup(name, head);
    }
    int32_t Open(const Kind& kind, int32_t owner) {
        return kind.family ? m_loader->ShowFamilyWindow(owner) : m_loader->ShowGroupWindow(owner);
    }
    // Each person of that first name as "relationships or positions ('?' when blank)/has the head's address".
    QString Stored(const Kind& kind, const QString& first) {
        // For each person of that first name, gives the inner group_concat of the memberships, or
        // '' when there are none, then '/', then 0 or 1. For example, a person saved with no link
        // and no copied address yields "/0", and a family daughter who got the head's address
        // yields "Daughter/1".
        const QString sql = QStringLiteral(
            "SELECT group_concat(ifnull((SELECT group_concat(ifnull(%2, '?')) FROM %1 WHERE PersonID=P.ID), '') || '/' "
            "|| EXISTS (SELECT 1 FROM PersonAddress WHERE PersonID=P.ID AND AddressPart1='7 Elm St')) "
            "FROM Person P WHERE FirstName=?");
        // %1 is the membership table and %2 its role column, quoted for groups because POSITION is
        // also a keyword.
        return Value(sql.arg(kind.link, kind.family ? "Relationship" : "\"Position\""), {first}).ToString();
    }
    // Add, New person, and a new member typed as a person does, around its OK.
    void AddNewMember(const QString& first, std::function<void()> beforeOK, std::function<void(QDialog&)> afterOK) {
        // Each step is keyed by a window's object name and runs when that window opens. The family
        // or group window starts the add.
        m_steps["FamilyGroupForm"] = [](QDialog& window) { Click(window, "tbarMemberAdd"); };
        m_steps["AddOptionForm"] = [](QDialog& add) {
            ClickWidget(Child<QRadioButton>(add, "optAddOption1"));
            Click(add, "cmdOK");
        };
        // Captures by value because the step runs long after this call returns.
        m_steps["MemberForm"] = [=](QDialog& person) {
            TypeText(person, "txtLastName", "Park");
            TypeText(person, "txtFirstName", first);
            // Key_Down moves each combo to its next entry, giving the window the sex and member
            // status it needs to save.
            for (const char* box : {"cboSex", "cboMemberStatus"}) {
                Child<QComboBox>(person, box)->setFocus();
                QTest::keyClick(person.focusWidget(), Qt::Key_Down);
            }
            Child<QComboBox>(person, "cboFamilyGroup")->setFocus();
            QTest::keyClicks(person.focusWidget(), "Daughter");
            // `beforeOK` arms the fault. `afterOK` sees the first OK's outcome while the person
            // window is still open.
            beforeOK();
            Click(person, "cmdOK");
            afterOK(person);
        };
    }
};

TEST_F(FamilyGroupNewMemberTest, ANewMemberWhoseMembershipFailsIsToldKeptAndJoinsOnceOnTheNextSave) {
    // With a 30 ms busy timeout and no write wait, a held write lock fails at once instead of
    // blocking the save.
    platform::SqliteConnection::SetBusyTimeout(std::chrono::milliseconds(30));
    platform::SqliteTransaction::SetWriteWait(std::chrono::milliseconds(0));
    FailingFiles files(FailingFiles::Fault::None);
    // Setting the same connection string again makes the next connection open through the failing
    // file layer.
    db->SetConnectionString(db->ConnectionString()); // the next call opens through the failing layer
    // A fault with a `cause` is fired by the seam. One without a cause deletes the owner before
    // OK. One without an `undo` leaves the person saved alone.
    const struct {
        const char* what;
        int32_t phrase;
        std::function<void()> cause = {}, undo = {}; // none: the family or group is deleted, for good
    } faults[] = {
        {.what = "write lock held past the wait",
         .phrase = kCauseDatabaseInUse,
         .cause = [&] { raw->ExecuteScript("BEGIN IMMEDIATE"); },
         .undo = [&] { raw->ExecuteScript("ROLLBACK"); }},
        {.what = "disk full at the membership",
         .phrase = kCauseDiskFull,
         .cause = [&] { files.Set(FailingFiles::Fault::DiskFull); },
         .undo = [&] { files.Set(FailingFiles::Fault::None); }},
        {.what = "deleted by another program", .phrase = kMsgFamilyGroupGone},
    };
    // Numbering the names Mina1 to Mina6 keeps each case's `Stored` to its own person.
    int run = 0;
    for (const Kind& kind : {kFamily, kGroup}) {
        for (const auto& f : faults) {
            SCOPED_TRACE(std::string(kind.link) + ": " + f.what);
            const QString first = QStringLiteral("Mina%1").arg(++run);
            const int32_t owner = NewOwner(kind, first);
            // The one message expected is the not-linked text with the fault's cause phrase filled
            // in.
            const QStringList told{Text(kMsgMemberNotLinked).arg(Text(f.phrase))};
            // Declared outside the step so it outlives `failNext` until `afterOK` resets it.
            std::optional<AfterPersonSaved> seam;
            // Runs just before the first OK. Clearing the messages leaves only what that OK
            // reports.
            const auto failNext = [&] {
                if (f.cause)
                    seam.emplace(db->OpenConnection().Handle(), f.cause);
                else
                    raw->Execute(QStringLiteral("DELETE FROM %1 WHERE ID=?").arg(kind.table), {owner});
                m_messages.Clear();
            };
            // After the failed OK there is one message, and the person is stored with no
            // membership and no copied address ("/0").
            AddNewMember(first, failNext, [&](QDialog& person) {
                EXPECT_EQ(m_messages.Texts(), told);
                EXPECT_EQ(Stored(kind, first), "/0");
                // The cause is gone: the next OK joins the person once, or saves the person alone.
                seam.reset();
                if (f.undo)
                    f.undo();
                m_messages.Clear();
                Click(person, "cmdOK");
            });
            // The whole scripted add, both OKs included, runs inside this call.
            Open(kind, owner);
            EXPECT_EQ(m_messages.Texts(), QStringList());
            // A deleted owner leaves "/0". A family join copies the head's address ("Daughter/1"),
            // and a group join does not ("Daughter/0").
            EXPECT_EQ(Stored(kind, first), !f.undo ? "/0" : kind.family ? "Daughter/1" : "Daughter/0");
        }
    }
}

// A link refused, then the home rows typed or another program's link before the next OK; or the
// family's address alone refused. Each person of that first name as "memberships/home addresses/home phones".
TEST_F(FamilyGroupNewMemberTest, ARetriedLinkKeepsWhatWasTypedJoinsOnceAndTellsARefusedCopy) {
    m_hub->SetDefaultAddressFormat(amb::EnumAddressFormat::UnknownFormat);
    QString first;
    int32_t owner = 0;
    // printf turns the NULLs from the LEFT JOINs into empty parts, so a person with nothing stored
    // reads "//".
    const auto home = [&] {
        return Value("SELECT group_concat(printf('%s/%s/%s', L.Relationship, A.AddressPart1, N.PhoneNumber)) FROM "
                     "Person P LEFT JOIN PersonToFamily L ON L.PersonID=P.ID LEFT JOIN PersonAddress A ON "
                     "A.PersonID=P.ID AND A.IsHomeAddress=1 LEFT JOIN PersonPhoneNumber N ON N.PersonID=P.ID AND "
                     "N.IsHomePhoneNumber=1 WHERE P.FirstName=?",
                     {first})
            .ToString();
    };
    // Double-clicks the home row of a contact page and types `value` into the row's window.
    const auto enterHome = [&](QDialog& person, int page, const char* list, const char* window, const char* box,
                               const QString& value) {
        // The row window's step is registered before the double-click opens that window.
        m_steps[window] = [=](QDialog& row) {
            ClickWidget(Child<QLineEdit>(row, box));
            QTest::keyClicks(row.focusWidget(), value);
            Click(row, "cmdOK");
        };
        ClickTab(person, "tabMain", page);
        auto* rows = Child<QTreeWidget>(person, list);
        // `value(0)` gives a null item when no row reads "Home".
        const QPoint at = rows->visualItemRect(rows->findItems("Home", Qt::MatchExactly).value(0)).center();
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, at);
    };
    // `copyFails` chooses which write is refused. `between` runs after its trigger is dropped and
    // before the second OK. `told` lists the messages expected when the family is reopened.
    const struct {
        const char* what;
        bool copyFails = false; // otherwise the membership's insert is refused
        std::function<void(QDialog&)> between = [](QDialog&) {};
        const char* stored;
        QStringList told = {};
    } cases[] = {
        {.what = "the member's own address and phone typed",
         .between =
             [&](QDialog& person) {
                 enterHome(person, 0, "lstvwAddress", "AddressForm", "txtAddressPart1", "9 Own Street");
                 enterHome(person, 1, "lstvwPhoneNumber", "PhoneNumberForm", "txtPhoneNumber", "555-0900");
             },
         .stored = "Daughter/9 Own Street/555-0900"},
        {.what = "linked by another program meanwhile",
         .between =
             [&](QDialog&) {
                 raw->Execute("INSERT INTO PersonToFamily (PersonID, FamilyID, Relationship) "
                              "SELECT ID, ?, 'Niece' FROM Person WHERE FirstName=?",
                              {owner, first});
             },
         .stored = "Niece/7 Elm St/555-0700",
         .told = {Text(kMsgOtherRoleStored).arg("Niece", "Daughter")}},
        {.what = "nothing typed", .stored = "Daughter/7 Elm St/555-0700"},
        {.what = "the address copy refused on its own", .copyFails = true, .stored = "Daughter/7 Elm St/555-0700"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // `&c - cases` is the case's index, giving Nari0 to Nari3.
        first = QStringLiteral("Nari%1").arg(&c - cases);
        owner = NewOwner(kFamily, first);
        // The copy is the one update of the person's home address in the save.
        const QString refused = c.copyFails ? "PersonAddress" : "PersonToFamily";
        const auto failNext = [&] {
            // Refuses the membership's insert or the address's update, matching the trigger that
            // is dropped after the first OK.
            FailWrites(refused, !c.copyFails, c.copyFails);
            m_messages.Clear();
        };
        AddNewMember(first, failNext, [&](QDialog& person) {
            EXPECT_EQ(m_messages.Texts(),
                      QStringList{Text(c.copyFails ? kMsgAddressNotCopied : kMsgMemberNotLinked).arg(Text(kCauseOther))});
            // If the copy was refused, the membership is stored without the address and phone
            // ("Daughter//"). If the link was refused, nothing is stored ("//").
            EXPECT_EQ(home(), c.copyFails ? "Daughter//" : "//");
            // Dropping the trigger lets the second OK succeed.
            raw->Execute(QStringLiteral("DROP TRIGGER fail_%1_%2").arg(c.copyFails ? "update" : "insert", refused));
            c.between(person);
            m_messages.Clear();
            Click(person, "cmdOK");
        });
        Open(kFamily, owner);
        // Only the case linked by another program is told anything: its "Niece" is kept over the
        // typed "Daughter", along with the head's address and phone.
        EXPECT_EQ(m_messages.Texts(), c.told);
        EXPECT_EQ(home(), c.stored);
    }
}

TEST_F(FamilyGroupNewMemberTest, AFamilyDeletedMeanwhileTakesNoMemberAndIsNamedAsDeleted) {
    NewPerson("Yoo", "Bo");
    // The name the search picks, which is Bo, created just above.
    m_pick = "Yoo, Bo";
    const int32_t family = NewOwner(kFamily, "Yoos");
    // The family is deleted after its window opens and before the add, so the add meets a missing
    // family.
    m_steps["FamilyGroupForm"] = [&](QDialog& window) {
        raw->Execute("DELETE FROM Family WHERE ID=?", {family});
        Click(window, "tbarMemberAdd");
    };
    m_steps["AddOptionForm"] = [](QDialog& add) {
        Click(add, "cmdSearch");
        Click(add, "cmdOK");
    };
    Open(kFamily, family);
    EXPECT_EQ(m_messages.Texts(), QStringList{Text(kMsgFamilyGroupGone)});
    EXPECT_EQ(Stored(kFamily, "Bo"), "/0");

    // A member's window open while another program deletes the family: OK says so, the next saves the person.
    m_messages.Clear();
    // Su's sex and member status are set directly so the person window can save her.
    const int32_t su = NewPerson("Yoo", "Su");
    raw->Execute("UPDATE Person SET SexID=1, MemberStatusID=1 WHERE ID=?", {su});
    const int32_t other = NewOwner(kFamily, "Other Yoos");
    AddMemberRow(su, other, "Son");
    m_steps["FamilyGroupForm"] = [](QDialog& window) { ClickRow(window, "Yoo, Su", true); };
    // The links are removed before the family so that the family's delete is not blocked by its
    // members.
    m_steps["MemberForm"] = [&](QDialog& person) {
        raw->Execute("DELETE FROM PersonToFamily WHERE FamilyID=?", {other});
        raw->Execute("DELETE FROM Family WHERE ID=?", {other});
        TypeText(person, "txtOccupation", "Baker");
        Click(person, "cmdOK");
        // The first OK reports the family gone and keeps the window open. The second saves the
        // person alone and closes it.
        EXPECT_EQ(m_messages.Texts(), QStringList{Text(kMsgFamilyGroupGone)});
        Click(person, "cmdOK");
        EXPECT_FALSE(person.isVisible());
    };
    Open(kFamily, other);
    // Still exactly one message: the second OK and the close add none.
    EXPECT_EQ(m_messages.Texts(), QStringList{Text(kMsgFamilyGroupGone)});
    EXPECT_EQ(Value("SELECT Occupation FROM Person WHERE ID=?", {su}).ToString(), "Baker");
}

// A new member is saved, then the person window's own lists, or the family window's, fail: the one message
// says that the change was saved, and why the list was not read.
TEST_F(FamilyGroupNewMemberTest, AListThatFailsAfterASaveSaysTheChangeWasSaved) {
    // A 30 ms busy timeout makes the list reads fail fast while `raw` holds the exclusive lock.
    platform::SqliteConnection::SetBusyTimeout(std::chrono::milliseconds(30));
    const auto sql = [&](const char* script) { return [=, this] { raw->ExecuteScript(script); }; };
    // Damages the root page of the named index in the database file at `m_path`.
    const auto damage = [&](const char* index) {
        return [=, this] { ASSERT_TRUE(DamageTableRootPageUnderProgram(m_path, index, QStringLiteral("index"))); };
    };
    const struct {
        const char* first;
        int32_t told;
        std::function<void()> beforeOK = [] {}, afterOK = [] {}, undo = [] {};
        const Kind* kind = &kFamily;
    } cases[] = {
        {.first = "Ara", .told = kMsgSavedListBusy, .afterOK = sql("BEGIN EXCLUSIVE"), .undo = sql("ROLLBACK")},
        // Damaged for good, and last: the second damages an index that a family membership writes.
        {.first = "Dana", .told = kMsgSavedListUnreadable, .afterOK = damage("PersonToFamilyFamily")},
        {.first = "Eun", .told = kMsgSavedListUnreadable, .beforeOK = damage("PersonToFamilyPerson"), .kind = &kGroup},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const int32_t owner = NewOwner(*c.kind, c.first);
        AddNewMember(c.first, c.beforeOK, [&](QDialog&) { c.afterOK(); });
        // Drops the messages left over from setting up the owner.
        m_messages.Clear();
        Open(*c.kind, owner);
        // Released only after `Open`, so the lock covers the whole window. The rollback also frees
        // `raw` for the checks below.
        c.undo();
        EXPECT_EQ(m_messages.Texts(), QStringList{Text(c.told)});
        // The member is saved even though the list failed, with the address copied only for a
        // family.
        EXPECT_EQ(Stored(*c.kind, c.first), c.kind->family ? "Daughter/1" : "Daughter/0");
    }
}

} // namespace
} // namespace test
