/*
 * Tests the window that starts a new family or group, through the FamilyGroupTest fixture. m_steps
 * maps a window's object name to what the test does once that window is open, m_shown lists the
 * windows in the order they opened, m_pick names the person the search window chooses, and
 * m_messages collects the message boxes. Each test opens the add window through ShowFamilyWindow
 * or ShowGroupWindow with 0. It then checks the ID returned (-1 when nothing was made), the
 * windows seen, the messages and the database rows.
 */
#include "common/ResourceIDs.h"
#include "tests/windows/FamilyGroupSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using namespace amb::res;
using test::Child;

class AddOptionFormTest : public test::FamilyGroupTest {
protected:
    // Fills the add window: the name, then the existing person the search picks, then OK.
    void FillExisting(QDialog& add, const QString& name, const QString& head) {
        test::TypeText(add, "txtName", name);
        // Set before Search is clicked, so the search window it opens chooses this person.
        m_pick = head;
        test::ClickWidget(Child<QRadioButton>(add, "optAddOption0"));
        // Ticking the existing-person option must move the focus to Search.
        EXPECT_EQ(add.focusWidget()->objectName(), "cmdSearch");
        test::Click(add, "cmdSearch");
        test::Click(add, "cmdOK");
    }
    // The same with a new person as head: the new-person option, or no option picked at all.
    void FillNew(QDialog& add, const QString& name, bool pickOption) {
        test::TypeText(add, "txtName", name);
        // With pickOption false neither option is ticked, which OK must treat as a new person.
        if (pickOption)
            test::ClickWidget(Child<QRadioButton>(add, "optAddOption1"));
        test::Click(add, "cmdOK");
    }
};

TEST_F(AddOptionFormTest, ExistingPersonBecomesHeadOfTheNewFamilyOrGroup) {
    const int32_t ann = NewPerson("Kim", "Ann");
    int32_t shownID = 0;
    m_steps["AddOptionForm"] = [&](QDialog& add) {
        EXPECT_EQ(add.windowTitle(), Text(kTitleNewFamily));
        EXPECT_EQ(add.focusWidget()->objectName(), "txtName");
        EXPECT_FALSE(Child<QRadioButton>(add, "optAddOption0")->isChecked());
        // The name is typed with spaces around it; the family is stored as "Kims", trimmed.
        FillExisting(add, "  Kims ", "Kim, Ann");
        EXPECT_EQ(Child<QLineEdit>(add, "txtMember")->text(), "Kim, Ann");
    };
    m_steps["FamilyGroupForm"] = [&](QDialog& dialog) {
        // Read while the family window is still open, to compare with the ID returned once it
        // closes.
        shownID = Value("SELECT MAX(ID) FROM Family").ToInt();
        EXPECT_EQ(dialog.windowTitle(), QString("Kims - " + Text(kTitleFamily)));
        EXPECT_EQ(test::GridRows(dialog), QStringList{"*Kim, Ann||"});
        test::Click(dialog, "cmdCancel");
    };
    const int32_t family = m_loader->ShowFamilyWindow(0);
    EXPECT_GT(family, 0);
    EXPECT_EQ(shownID, family);
    // The search window opened between the two, once, from FillExisting.
    EXPECT_EQ(m_shown, (QStringList{"AddOptionForm", "SearchForm", "FamilyGroupForm"}));
    EXPECT_EQ(Value("SELECT Name FROM Family WHERE ID=?", {family}).ToString(), "Kims");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Family"), 1);
    // The chosen person joins as head, with no relationship set.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PersonToFamily WHERE FamilyID=? AND PersonID=? AND IsHeadOfFamily=1 "
                    "AND Relationship IS NULL",
                    {family, ann}),
              1);
    EXPECT_EQ(Members(family), 1);
    EXPECT_TRUE(m_messages.Shown().empty());

    m_steps.remove("FamilyGroupForm");
    // The same person may head a group as well as a family; the group window now has no step of
    // its own.
    m_steps["AddOptionForm"] = [&](QDialog& add) {
        EXPECT_EQ(add.windowTitle(), Text(kTitleNewGroup));
        FillExisting(add, "Choir", "Kim, Ann");
    };
    const int32_t group = m_loader->ShowGroupWindow(0);
    EXPECT_GT(group, 0);
    EXPECT_EQ(Value("SELECT GroupTypeID FROM \"Group\" WHERE ID=?", {group}).ToInt(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PersonToGroup WHERE GroupID=? AND PersonID=? AND IsHeadOfGroup=1 "
                    "AND \"Position\" IS NULL",
                    {group, ann}),
              1);
}

// Choosing a person with Search, without first ticking the existing-person option, makes that person
// the head: OK must not go on to an empty new-person window.
TEST_F(AddOptionFormTest, APersonFoundBySearchAloneBecomesTheHead) {
    const int32_t ann = NewPerson("Kim", "Ann");
    m_steps["AddOptionForm"] = [&](QDialog& add) {
        test::TypeText(add, "txtName", "Kims");
        m_pick = "Kim, Ann";
        test::Click(add, "cmdSearch");
        // Picking a person through Search ticks the existing-person option by itself.
        EXPECT_TRUE(Child<QRadioButton>(add, "optAddOption0")->isChecked());
        test::Click(add, "cmdOK");
    };
    const int32_t family = m_loader->ShowFamilyWindow(0);
    EXPECT_GT(family, 0);
    EXPECT_EQ(m_shown, (QStringList{"AddOptionForm", "SearchForm", "FamilyGroupForm"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PersonToFamily WHERE FamilyID=? AND PersonID=? AND IsHeadOfFamily=1",
                    {family, ann}),
              1);
    // No person is added; the existing one is used.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Person"), 1);
}

TEST_F(AddOptionFormTest, NameAndPersonChecksKeepTheWindowOpen) {
    const int32_t ann = NewPerson("Kim", "Ann");
    NewFamily("O'Neil", ann);
    NewGroup("Ushers", ann);
    m_steps["AddOptionForm"] = [&](QDialog& add) {
        // A name of spaces only is refused with the enter-name message, and the focus goes back to
        // the name.
        test::TypeText(add, "txtName", "   ");
        test::Click(add, "cmdOK");
        EXPECT_EQ(add.focusWidget()->objectName(), "txtName");
        // Names already taken are compared regardless of case, so "o'NEIL" is refused like
        // "O'Neil".
        for (const QString taken : {"O'Neil", "o'NEIL"}) {
            test::TypeText(add, "txtName", taken);
            test::Click(add, "cmdOK");
        }
        // The existing-person option without a person found.
        test::TypeText(add, "txtName", "Neils");
        test::ClickWidget(Child<QRadioButton>(add, "optAddOption0"));
        test::Click(add, "cmdOK");
        // With no person found, OK is refused and the focus is sent to Search.
        EXPECT_EQ(add.focusWidget()->objectName(), "cmdSearch");
        // A found person is dropped again by the new-person option.
        m_pick = "Kim, Ann";
        test::Click(add, "cmdSearch");
        EXPECT_EQ(Child<QLineEdit>(add, "txtMember")->text(), "Kim, Ann");
        test::ClickWidget(Child<QRadioButton>(add, "optAddOption1"));
        EXPECT_EQ(Child<QLineEdit>(add, "txtMember")->text(), "");
        // Ticking the new-person option clears the found person and disables the member field.
        EXPECT_FALSE(Child<QLineEdit>(add, "txtMember")->isEnabled());
        EXPECT_TRUE(add.isVisible());
        test::Click(add, "cmdCancel");
    };
    // Cancel returns -1 and creates no family.
    EXPECT_EQ(m_loader->ShowFamilyWindow(0), -1);
    EXPECT_EQ(m_messages.Texts(), (QStringList{Text(kMsgEnterName), Text(kMsgNameExists), Text(kMsgNameExists),
                                               Text(kMsgSelectExistingMember)}));
    // The message boxes carry the add window's title.
    EXPECT_EQ(m_messages.Shown()[0].title, Text(kTitleNewFamily));

    m_messages.Clear();
    m_steps["AddOptionForm"] = [&](QDialog& add) {
        // Group names are checked against groups: "USHERS" matches the group "Ushers".
        test::TypeText(add, "txtName", "USHERS");
        test::Click(add, "cmdOK");
        test::Click(add, "cmdCancel");
    };
    EXPECT_EQ(m_loader->ShowGroupWindow(0), -1);
    EXPECT_EQ(m_messages.Texts(), QStringList{Text(kMsgNameExists)});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Family"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM \"Group\""), 1);
    // m_shown is not cleared between the two calls, so it holds the family run's windows followed
    // by the group run's add window.
    EXPECT_EQ(m_shown, (QStringList{"AddOptionForm", "SearchForm", "AddOptionForm"}));
}

TEST_F(AddOptionFormTest, ANewPersonAsHeadIsEnteredInThePersonWindow) {
    // No option picked counts as a new person; closing the person window without a save writes nothing.
    for (const bool pickOption : {true, false}) {
        m_steps["AddOptionForm"] = [&](QDialog& add) { FillNew(add, "Parks", pickOption); };
        // The person window has no step here; it closes without a save, so the call returns -1.
        EXPECT_EQ(m_loader->ShowFamilyWindow(0), -1);
    }
    EXPECT_EQ(m_shown, (QStringList{"AddOptionForm", "MemberForm", "AddOptionForm", "MemberForm"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Family"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Person"), 0);

    // Entered and saved: the new person heads the new group, which the window then shows.
    m_shown.clear();
    m_steps["AddOptionForm"] = [&](QDialog& add) { FillNew(add, "Youth", true); };
    // Saving the person makes that person the head and opens the group's window.
    m_steps["MemberForm"] = [](QDialog& person) { test::EnterPerson(person, "Park", "Eun"); };
    QStringList heads;
    m_steps["FamilyGroupForm"] = [&](QDialog& dialog) {
        heads << Child<QLabel>(dialog, "lblHeadPerson")->text();
        test::Click(dialog, "cmdCancel");
    };
    const int32_t group = m_loader->ShowGroupWindow(0);
    EXPECT_GT(group, 0);
    EXPECT_EQ(m_shown, (QStringList{"AddOptionForm", "MemberForm", "FamilyGroupForm"}));
    EXPECT_EQ(heads, QStringList{"Park, Eun"});
    const int32_t eun = Value("SELECT ID FROM Person WHERE FirstName='Eun'").ToInt();
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM PersonToGroup WHERE GroupID=? AND PersonID=? AND IsHeadOfGroup=1", {group, eun}),
        1);
    // The new head's row is the only membership in the table.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PersonToGroup"), 1);
    EXPECT_EQ(Value("SELECT GroupTypeID FROM \"Group\" WHERE ID=?", {group}).ToInt(), 1);
}

TEST_F(AddOptionFormTest, AHeadRowThatCannotBeSavedTakesTheNewRecordBack) {
    const int32_t ann = NewPerson("Kim", "Ann");
    // Both membership tables refuse inserts, so each new record must be taken back after its head
    // row fails.
    FailWrites("PersonToFamily");
    FailWrites("PersonToGroup");
    m_steps["AddOptionForm"] = [&](QDialog& add) { FillExisting(add, "Kims", "Kim, Ann"); };
    EXPECT_EQ(m_loader->ShowFamilyWindow(0), -1);
    EXPECT_EQ(m_loader->ShowGroupWindow(0), -1);
    ASSERT_EQ(m_messages.Shown().size(), 2);
    // The save-failed message followed by the cause, joined by one space.
    const QString refused = Text(kMsgSaveFailed) + ' ' + Text(kCauseOther);
    EXPECT_EQ(m_messages.Shown()[0].text, refused);
    EXPECT_EQ(m_messages.Shown()[0].title, Text(kTitleNewFamily));
    EXPECT_EQ(m_messages.Shown()[1].title, Text(kTitleNewGroup));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Family"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM \"Group\""), 0);
    // The existing person is kept; only the new family or group is taken back.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Person WHERE ID=?", {ann}), 1);
    EXPECT_EQ(m_shown, (QStringList{"AddOptionForm", "SearchForm", "AddOptionForm", "SearchForm"}));

    // The record itself refused: the same message, nothing left.
    raw->Execute("DROP TRIGGER fail_insert_PersonToFamily");
    // Now the family insert itself fails, before any membership row is attempted.
    FailWrites("Family");
    m_messages.Clear();
    EXPECT_EQ(m_loader->ShowFamilyWindow(0), -1);
    EXPECT_EQ(m_messages.Texts(), QStringList{refused});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PersonToFamily"), 0);
}

// A new person as head who cannot join (a family's refused, a group's held past the wait by another
// program): told once that the person was saved, the window keeps the name and takes the person as
// head, and its next OK makes the family or group with that person.
TEST_F(AddOptionFormTest, ANewHeadWhoCouldNotJoinIsTheHeadOfTheNextOK) {
    // A short busy timeout and no write wait make a lock held by raw fail the program's statements
    // within about 30 ms instead of blocking.
    platform::SqliteConnection::SetBusyTimeout(std::chrono::milliseconds(30));
    platform::SqliteTransaction::SetWriteWait(std::chrono::milliseconds(0));
    for (const bool group : {false, true}) {
        SCOPED_TRACE(group);
        const QString kind = group ? "Group" : "Family", first = group ? "Hana" : "Eun";
        // The family pass makes the membership insert fail; the group pass uses a lock taken after
        // the person is saved.
        if (!group)
            FailWrites("PersonToFamily", true, false);
        m_steps["MemberForm"] = [&](QDialog& person) {
            test::TypeText(person, "txtLastName", "Park");
            test::TypeText(person, "txtFirstName", first);
            for (const char* box : {"cboSex", "cboMemberStatus"}) {
                Child<QComboBox>(person, box)->setFocus();
                QTest::keyClick(person.focusWidget(), Qt::Key_Down);
            }
            test::Click(person, "cmdOK");
            // An exclusive transaction on the test's own connection, once the person is saved,
            // locks out the program's membership insert and the reads that follow it.
            if (group)
                raw->ExecuteScript("BEGIN EXCLUSIVE");
            test::Click(person, "cmdCancel");
        };
        m_steps["AddOptionForm"] = [&](QDialog& add) {
            FillNew(add, "Parks", true);
            // One message: the person was saved without a family or group, with the cause that
            // stopped the join.
            const QStringList told{Text(kMsgHeadWithoutFamily).arg(Text(group ? kCauseDatabaseInUse : kCauseOther))};
            EXPECT_EQ(m_messages.Texts(), told);
            // A second OK with the cause still there names it again (the lock, at the name's check).
            m_messages.Clear();
            test::Click(add, "cmdOK");
            // With the lock still held, the second OK already fails on the name check, with the
            // busy-read message.
            EXPECT_EQ(m_messages.Texts(), group ? QStringList{Text(kMsgDatabaseBusyRead)} : told);
            EXPECT_TRUE(add.isVisible());
            EXPECT_EQ(Child<QLineEdit>(add, "txtName")->text(), "Parks");
            // The lock keeps the name from being read as well.
            EXPECT_EQ(Child<QLineEdit>(add, "txtMember")->text(), group ? QString() : "Park, " + first);
            // Removes the cause, so the third OK makes the family or group.
            raw->ExecuteScript(group ? "ROLLBACK" : "DROP TRIGGER fail_insert_PersonToFamily");
            m_messages.Clear();
            test::Click(add, "cmdOK");
        };
        EXPECT_GT(group ? m_loader->ShowGroupWindow(0) : m_loader->ShowFamilyWindow(0), 0);
        EXPECT_TRUE(m_messages.Shown().empty());
        // One person, one family or group, one membership: the person's, as head.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Person WHERE FirstName=?", {first}), 1);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(kind)), 1);
        const QString links = QStringLiteral(
            "SELECT group_concat(FirstName || IsHeadOf%1) FROM PersonTo%1 JOIN Person ON Person.ID=PersonID");
        // One membership row gives, for example, "Eun1": the first name followed by an IsHeadOf
        // value of 1. A second row would add a comma and another entry.
        EXPECT_EQ(Value(links.arg(kind)).ToString(), first + "1");
    }
    // Set back to the longer waits, so later tests in this process are not cut short by the values
    // above.
    platform::SqliteTransaction::SetWriteWait(std::chrono::seconds(30));
    platform::SqliteConnection::SetBusyTimeout(std::chrono::seconds(5));
}

} // namespace
