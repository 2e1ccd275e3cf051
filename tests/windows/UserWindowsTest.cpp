/*
 * Widget tests for the user windows: the new-user and edit window, the user list, the
 * change-password window and the log-in window, each run against a test database. A script
 * registered with `steps.Then` for a window name acts on that window once the loader opens it.
 * Message boxes are recorded in `m_messages`, and an answer can be set before the box appears.
 * `Enter` puts text into a box by typing or pasting it. The fixture creates users directly, reads
 * stored columns, checks a log-in without a window, and drives one whole window through `Through`.
 * Together they check the order of messages, the stored rows, log-in results, and that no password
 * reaches the trace or the log.
 */
#include "common/ColumnLengths.h"
#include "common/ResourceIDs.h"
#include "platform/data/Recordset.h"
#include "tests/windows/AdminWindowTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

using namespace amb::res;
using amb::EnumWindowType;
using amb::MessageResult::Yes;

// Clicks into an empty box and pastes the text through the clipboard or types it as a person does: keys for
// what a keyboard has, an input method's commit for a Hangul syllable or an emoji.
void Enter(QDialog& dialog, const char* name, const QString& text, bool paste = false) {
    // Clicking the box first gives it the focus, so the paste shortcut and the key events below
    // land in it.
    auto* box = test::Child<QLineEdit>(dialog, name);
    test::ClickWidget(box);
    if (paste) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    // When pasting, the loop runs over an empty list, so the clipboard text is the only input.
    for (const char32_t c : paste ? QList<uint>() : text.toUcs4()) {
        QInputMethodEvent commit;
        // The commit is built from a single code point, so an emoji outside the BMP becomes a
        // surrogate pair here and arrives as one character.
        commit.setCommitString(QString::fromUcs4(&c, 1));
        // Code points below U+0100 go in as key clicks with the upper-case letter as the Qt key
        // and the character as text. For example, 'a' is sent as Qt::Key_A with the text "a".
        // Everything else, such as Hangul or an emoji, has no key and goes in as an input-method
        // commit.
        if (c < 0x100)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key(QChar::toUpper(c)), commit.commitString(), {});
        else
            QApplication::sendEvent(box, &commit);
    }
    EXPECT_EQ(box->text(), text) << name; // nothing is cut on the way in
}

// Selects the window `Through` drives. NewUser and Reset both open UserForm: NewUser with id 0 and
// Reset with an existing id. Change opens ChangePasswordForm and LogIn opens LogInForm.
enum class Road { NewUser, Reset, Change, LogIn };

// Fixture that sets up users directly in the database and drives the user windows. `m_left`
// carries the focused box from the last `Through` script back to the test.
class UserWindowsTest : public test::DatabaseWindowTest {
protected:
    // The result of `UpdateUser` for a record with ID 0 is taken as the new user's id; tests treat
    // a value above 0 as created. The stored display name is the user name plus " Kim", which
    // later checks read back.
    int32_t NewUser(const QString& name, const QString& password, bool admin, bool enabled = true) {
        return db->UpdateUser(test::Record({{"ID", 0},
                                            {"Username", name},
                                            {"Password", password},
                                            {"Name", QString(name + QStringLiteral(" Kim"))},
                                            {"EMailAddress", ""},
                                            {"IsAdmin", admin},
                                            {"IsEnabled", enabled}}));
    }
    // The user id the log-in finds, 0 for none.
    int32_t LogIn(const QString& name, const QString& password) {
        auto rs = db->GetUserByUsernameAndPassword(name, password);
        // A null recordset and an empty one both give 0.
        return rs && !rs->IsEOF() ? rs->Field("ID").ToInt() : 0;
    }
    QString Stored(int32_t id, const char* column) {
        // The column name is formatted into the statement text, so it must be a column of "User";
        // only the id is bound as a parameter.
        return Value(QStringLiteral("SELECT %1 FROM \"User\" WHERE ID=?").arg(QLatin1String(column)), {id}).ToString();
    }
    // Enters the password as a person does in the window of `road` and presses OK; the user id it gives or 0.
    int32_t Through(Road road, const QString& name, const QString& password, bool paste = false, int32_t id = 0,
                    const QString& old = {}) {
        // Reset neither types the user name nor the display name; it only fills the two password
        // boxes of an existing user's window.
        const bool change = road == Road::Change, login = road == Road::LogIn;
        test::WindowSteps steps;
        const char* window = change ? "ChangePasswordForm" : login ? "LogInForm" : "UserForm";
        // The script runs when the named window opens during the Show call below; its captures are
        // by reference, and the call returns before `Through` does.
        steps.Then(window, [&](QDialog& d) {
            // Only a new user and the log-in take a user name; for an existing user the box is
            // read-only.
            if (road == Road::NewUser || login)
                Enter(d, "txtUsername", name);
            if (road == Road::NewUser) {
                Enter(d, "txtName", "Kim Minsu");
                // A new account starts with Enabled unticked, so it is ticked here to make the
                // account usable for log-in.
                test::ClickWidget(test::Child<QCheckBox>(d, "chkIsEnabled"));
            }
            if (change)
                Enter(d, "txtOldPassword", old);
            // Only the password boxes honour `paste`; the other boxes are always typed.
            Enter(d, change ? "txtNewPassword" : "txtPassword", password, paste);
            if (!login)
                Enter(d, "txtConfirmPassword", password, paste);
            test::Click(d, "cmdOK");
            // After a successful OK the window is hidden and `m_left` is empty. After a refusal it
            // names the box the window moved the focus to.
            m_left = d.isVisible() && d.focusWidget() ? d.focusWidget()->objectName() : QString();
        });
        // The change window returns 1 on success, so the caller's `id` stands in for the user id
        // it does not give back.
        if (change)
            return m_loader->ShowChangePasswordWindow(name, "") == 1 ? id : 0;
        // Cancel or a refused save returns -1 (see the edit test), and qMax turns that into 0. A
        // positive user id passes through unchanged.
        return qMax(login ? m_loader->ShowLogInWindow() : m_loader->ShowUserWindow(id), 0);
    }
    QString m_left; // the box with the focus in a window left open at OK
    // The assertion that something was written keeps the check from passing on an empty trace.
    // Each password is searched for trimmed, so " Pa55 word " is also caught as "Pa55 word".
    void ExpectNoPasswordWritten(const QStringList& passwords) {
        const QStringList lines = m_writer->traceLines + m_writer->logLines;
        ASSERT_FALSE(lines.isEmpty());
        for (const QString& password : passwords)
            EXPECT_TRUE(lines.filter(password.trimmed()).isEmpty()) << password.toStdString();
    }
};

TEST_F(UserWindowsTest, NewUserChecksInOrderAndLogsInWithThePasswordAsTyped) {
    // An existing KIM makes the later "kim" collide, because the user name is upper-cased on
    // leaving the box.
    NewUser("KIM", "kim pw", true);
    const QString password = QStringLiteral(" Pa55 word ");
    test::WindowSteps steps;
    steps.Then("UserForm", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), Text(kTextNew) + QLatin1Char(' ') + Text(kTitleUser));
        EXPECT_EQ(test::Child<QLineEdit>(d, "txtPassword")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(test::Child<QLabel>(d, "lblPassword")->text(), Text(kLabelPassword) + "*");
        EXPECT_EQ(test::Child<QLabel>(d, "lblConfirmPassword")->text(), Text(kLabelConfirmPassword) + "*");
        // Each OK below fails on the first empty or wrong box in turn, and the expected messages
        // at the end follow that order.
        test::Click(d, "cmdOK"); // 228
        test::TypeText(d, "txtUsername", "kim");
        test::TypeText(d, "txtName", "");
        EXPECT_EQ(test::Child<QLineEdit>(d, "txtUsername")->text(), "KIM"); // upper case on leaving the box
        test::Click(d, "cmdOK");                                            // 254
        EXPECT_EQ(d.focusWidget()->objectName(), "txtUsername");
        test::TypeText(d, "txtUsername", "lee");
        // Two blanks count as no password.
        test::TypeText(d, "txtPassword", "  ");
        test::Click(d, "cmdOK"); // 223
        EXPECT_EQ(d.focusWidget()->objectName(), "txtPassword");
        test::TypeText(d, "txtPassword", password);
        test::Click(d, "cmdOK"); // 214
        EXPECT_EQ(d.focusWidget()->objectName(), "txtConfirmPassword");
        // Confirming the trimmed text does not match, so leading and trailing blanks are part of
        // the password.
        test::TypeText(d, "txtConfirmPassword", password.trimmed());
        test::Click(d, "cmdOK"); // 231: blanks count
        test::TypeText(d, "txtConfirmPassword", password);
        test::Click(d, "cmdOK"); // 219
        EXPECT_EQ(d.focusWidget()->objectName(), "txtName");
        EXPECT_TRUE(d.isVisible());
        test::TypeText(d, "txtName", "Lee Minsu");
        // A new account starts disabled.
        EXPECT_FALSE(test::Child<QCheckBox>(d, "chkIsEnabled")->isChecked());
        test::ClickWidget(test::Child<QCheckBox>(d, "chkIsEnabled"));
        test::Click(d, "cmdOK");
        EXPECT_FALSE(d.isVisible());
    });
    // Id 0 opens the window for a new user; the script above runs inside this call.
    const int32_t lee = m_loader->ShowUserWindow(0);
    ASSERT_GT(lee, 0);
    EXPECT_EQ(m_messages.Texts(),
              (QStringList{Text(kMsgEnterUserName), Text(kMsgNameExists), Text(kMsgEnterPassword),
                           Text(kMsgEnterConfirmPassword), Text(kMsgPasswordMismatch), Text(kMsgEnterName)}));
    EXPECT_EQ(Stored(lee, "Username"), "LEE");
    // The log-in finds LEE from "lee" but takes the password only with its blanks.
    EXPECT_EQ(LogIn("lee", password), lee);
    EXPECT_EQ(LogIn("lee", password.trimmed()), 0);
    ExpectNoPasswordWritten({password, "kim pw"});
}

TEST_F(UserWindowsTest, EditingWithBlankPasswordBoxesKeepsPasswordAndLastLogIn) {
    NewUser("ADMIN", "admin pw", true);
    const int32_t kim = NewUser("KIM", "old pw", false);
    // A last log-in time is set so the test can show that saving the edit window does not
    // overwrite it.
    const QDateTime login = platform::MakeDateTime(2026, 11, 2, 14, 5, 9);
    db->SetUserDateLogin(kim, login);
    test::WindowSteps steps;
    steps.Then("UserForm", [&](QDialog& d) {
        // The stored password is never loaded into the boxes.
        EXPECT_EQ(test::Child<QLineEdit>(d, "txtPassword")->text(), "");
        EXPECT_EQ(test::Child<QLineEdit>(d, "txtConfirmPassword")->text(), "");
        // A blank password keeps the stored one, so it is not marked as required.
        EXPECT_EQ(test::Child<QLabel>(d, "lblPassword")->text(), Text(kLabelPassword));
        EXPECT_EQ(test::Child<QLabel>(d, "lblConfirmPassword")->text(), Text(kLabelConfirmPassword));
        EXPECT_TRUE(test::Child<QLineEdit>(d, "txtUsername")->isReadOnly());
        EXPECT_EQ(d.windowTitle(), "KIM - " + Text(kTitleUser));
        test::TypeText(d, "txtName", "Kim Jiwoo");
        test::ClickWidget(test::Child<QCheckBox>(d, "chkIsAdmin"));
        test::Click(d, "cmdOK");
    });
    // Saving an existing user returns that user's id.
    EXPECT_EQ(m_loader->ShowUserWindow(kim), kim);
    EXPECT_TRUE(m_messages.Shown().empty());
    EXPECT_EQ(Stored(kim, "Name"), "Kim Jiwoo");
    EXPECT_TRUE(Value("SELECT IsAdmin FROM \"User\" WHERE ID=?", {kim}).ToBool());
    // With both password boxes left blank, the old password still logs in.
    EXPECT_EQ(LogIn("kim", "old pw"), kim);
    EXPECT_EQ(Value("SELECT DateLogin FROM \"User\" WHERE ID=?", {kim}).ToDateTime(), login);

    // One box typed in: both must be given alike.
    steps.Then("UserForm", [&](QDialog& d) {
        // Typing only the confirmation is refused with the same message as an empty password.
        test::TypeText(d, "txtConfirmPassword", "new pw");
        test::Click(d, "cmdOK");
        EXPECT_TRUE(d.isVisible());
        test::Click(d, "cmdCancel");
    });
    // Cancel after the refused OK returns -1 and leaves the password as it was.
    EXPECT_EQ(m_loader->ShowUserWindow(kim), -1);
    EXPECT_EQ(m_messages.Texts(), QStringList{Text(kMsgEnterPassword)});
    EXPECT_EQ(LogIn("kim", "old pw"), kim);

    // An id no row has: 255 and no window.
    EXPECT_EQ(m_loader->ShowUserWindow(4711), -1);
    EXPECT_EQ(m_messages.Texts().last(), Text(kMsgRecordNotFound));
    // The unknown id opened no window, so only the two scripts above have run.
    EXPECT_EQ(steps.Runs(), 2);
}

TEST_F(UserWindowsTest, AdminAndTheLoggedInUserKeepTheirAccountsAndRights) {
    const int32_t admin = NewUser("Admin", "a", true);
    const int32_t kim = NewUser("KIM", "k", true);
    const int32_t lee = NewUser("LEE", "l", false, false);
    db->SetUserDateLogin(lee, platform::MakeDateTime(2026, 3, 4, 21, 7, 0));
    // KIM becomes the logged-in user, which protects that row alongside the "Admin" account.
    m_hub->SetCurrentUserID(kim);
    // The date format set here shapes the last log-in column checked below; the time part comes
    // out as "9:07:00 PM".
    m_hub->SetDateFormat("yyyy-M-d");

    test::WindowSteps steps;
    steps.Then("ListForm", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), Text(kLabelUser) + QLatin1Char(' ') + Text(kTitleList));
        EXPECT_EQ(test::Column(d), (QStringList{"Admin", "KIM", "LEE"}));
        EXPECT_EQ(test::Column(d, 2), (QStringList{Text(kTextYes), Text(kTextYes), Text(kTextNo)}));
        EXPECT_EQ(test::Column(d, 3), (QStringList{Text(kTextYes), Text(kTextYes), Text(kTextNo)}));
        EXPECT_EQ(test::Column(d, 4), (QStringList{"", "", "2026-3-4 9:07:00 PM"}));
        // Both protected rows can still be edited, but the delete tool stays disabled for them.
        for (const char* locked : {"Admin", "KIM"}) {
            ASSERT_TRUE(test::ClickRow(d, locked));
            EXPECT_TRUE(test::ToolEnabled(d, "tbarListEdit")) << locked;
            EXPECT_FALSE(test::ToolEnabled(d, "tbarListDelete")) << locked;
        }
        // Sorting by the last log-in compares dates: the empty ones first.
        test::ClickHeader(d, 4);
        EXPECT_EQ(test::Column(d).last(), "LEE");
        ASSERT_TRUE(test::ClickRow(d, "LEE"));
        // Yes is set before the delete tool asks for confirmation.
        m_messages.Answer(Yes);
        test::ClickTool(d, "tbarListDelete");
        EXPECT_EQ(test::Column(d), (QStringList{"Admin", "KIM"}));
        // Editing "admin" and the current user: the rights cannot be switched.
        ASSERT_TRUE(test::ClickRow(d, "Admin", true));
        ASSERT_TRUE(test::ClickRow(d, "KIM"));
        test::ClickTool(d, "tbarListEdit");
        test::Click(d, "cmdClose");
    });
    // Two edit windows open in turn, Admin first and then KIM, and one script is queued for each.
    // The lambda copies `name`, because it runs later inside `ShowListWindow`, after this loop has
    // ended.
    for (const char* name : {"Admin", "KIM"}) {
        steps.Then("UserForm", [name](QDialog& d) {
            SCOPED_TRACE(name);
            // Both rights boxes are disabled, and Enabled stays ticked.
            EXPECT_FALSE(test::Child<QCheckBox>(d, "chkIsAdmin")->isEnabled());
            EXPECT_FALSE(test::Child<QCheckBox>(d, "chkIsEnabled")->isEnabled());
            EXPECT_TRUE(test::Child<QCheckBox>(d, "chkIsEnabled")->isChecked());
            test::Click(d, "cmdCancel");
        });
    }
    // Closing the list returns -1, and `Done` confirms that every queued script ran.
    EXPECT_EQ(m_loader->ShowListWindow(EnumWindowType::User), -1);
    EXPECT_TRUE(steps.Done());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM \"User\""), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM \"User\" WHERE ID IN (?, ?)", {admin, kim}), 2);
}

TEST_F(UserWindowsTest, NoChangeLeavesTheAccountsWithoutAnEnabledAdministrator) {
    // CHIEF is the only administrator, and the logged-in clerk is not one.
    const int32_t chief = NewUser("CHIEF", "c", true);
    const int32_t clerk = NewUser("CLERK", "k", false);
    m_hub->SetCurrentUserID(clerk);

    test::WindowSteps steps;
    // The delete is confirmed first and only then refused, so the list still shows both rows.
    steps.Then("ListForm", [&](QDialog& d) {
        ASSERT_TRUE(test::ClickRow(d, "CHIEF"));
        m_messages.Answer(Yes);
        test::ClickTool(d, "tbarListDelete");
        EXPECT_EQ(test::Column(d), (QStringList{"CHIEF", "CLERK"}));
        // Edit opens the still-selected CHIEF row.
        test::ClickTool(d, "tbarListEdit");
        test::Click(d, "cmdClose");
    });
    steps.Then("UserForm", [&](QDialog& d) {
        // Unticking Enabled is refused. Re-ticking it and unticking Administrator is refused as
        // well. With the refused delete, that makes three LastAdministrator messages.
        test::ClickWidget(test::Child<QCheckBox>(d, "chkIsEnabled"));
        test::Click(d, "cmdOK");
        EXPECT_TRUE(d.isVisible());
        test::ClickWidget(test::Child<QCheckBox>(d, "chkIsEnabled"));
        test::ClickWidget(test::Child<QCheckBox>(d, "chkIsAdmin"));
        test::Click(d, "cmdOK");
        EXPECT_TRUE(d.isVisible());
        test::Click(d, "cmdCancel");
    });
    EXPECT_EQ(m_loader->ShowListWindow(EnumWindowType::User), -1);
    EXPECT_EQ(m_messages.Texts(), (QStringList{Text(kMsgConfirmDelete), Text(kMsgLastAdministrator),
                                               Text(kMsgLastAdministrator), Text(kMsgLastAdministrator)}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM \"User\" WHERE IsAdmin=1 AND IsEnabled=1 AND ID=?", {chief}), 1);

    // The database refuses the same on its own, inside its transaction.
    EXPECT_EQ(db->DeleteUser(chief), -1);
    EXPECT_EQ(db->UpdateUser(test::Record({{"ID", chief},
                                           {"Username", "CHIEF"},
                                           {"Password", ""},
                                           {"Name", "Changed"},
                                           {"IsAdmin", true},
                                           {"IsEnabled", false}})),
              -1);
    EXPECT_EQ(Stored(chief, "Name"), "CHIEF Kim");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM \"User\""), 2);
    // With a second administrator the first may go.
    ASSERT_GT(NewUser("DEPUTY", "d", true), 0);
    EXPECT_EQ(db->DeleteUser(chief), 1);
}

TEST_F(UserWindowsTest, ChangePasswordNeedsTheCurrentOneAndTakesTheNewAsTyped) {
    NewUser("ADMIN", "a", true);
    const int32_t kim = NewUser("KIM", "Old pw", false);
    const QString fresh = QStringLiteral(" New pw ");
    test::WindowSteps steps;
    steps.Then("ChangePasswordForm", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), Text(kTitleChangePassword));
        // The change window checks its boxes in order: old, then new, then confirm. It compares
        // with the stored password only after all three are filled.
        test::Click(d, "cmdOK"); // 222
        EXPECT_EQ(d.focusWidget()->objectName(), "txtOldPassword");
        // The wrong letter case here only shows up at the stored check further down.
        test::TypeText(d, "txtOldPassword", "old pw");
        test::Click(d, "cmdOK"); // 221
        test::TypeText(d, "txtNewPassword", fresh);
        test::Click(d, "cmdOK"); // 214
        // The confirmation differs from the new password only in letter case. It is refused, and
        // the focus returns to the new password.
        test::TypeText(d, "txtConfirmPassword", " new pw ");
        test::Click(d, "cmdOK"); // 230: letter case counts
        EXPECT_EQ(d.focusWidget()->objectName(), "txtNewPassword");
        test::TypeText(d, "txtConfirmPassword", fresh);
        test::Click(d, "cmdOK"); // 350: the current password is wrong
        EXPECT_TRUE(d.isVisible());
        // While the window stays open after a wrong current password, nothing has been written.
        EXPECT_EQ(LogIn("kim", "Old pw"), kim);
        test::TypeText(d, "txtOldPassword", "Old pw");
        test::Click(d, "cmdOK");
        EXPECT_FALSE(d.isVisible());
    });
    // Only the typed current password decides; the second argument does not stand in for it.
    EXPECT_EQ(m_loader->ShowChangePasswordWindow("KIM", "ignored"), 1);
    EXPECT_EQ(m_messages.Texts(),
              (QStringList{Text(kMsgEnterOldPassword), Text(kMsgEnterNewPassword), Text(kMsgEnterConfirmPassword),
                           Text(kMsgNewPasswordMismatch), Text(kMsgWrongPassword), Text(kMsgPasswordChanged)}));
    // The last message, the confirmation of the change, carries the window's title.
    EXPECT_EQ(m_messages.Shown().back().title, Text(kTitleChangePassword));
    // The new password is stored with its blanks, so only the exact text logs in.
    EXPECT_EQ(LogIn("kim", fresh), kim);
    EXPECT_EQ(LogIn("kim", "Old pw"), 0);
    EXPECT_EQ(LogIn("kim", fresh.trimmed()), 0);
    ExpectNoPasswordWritten({fresh, "Old pw", "old pw"});

    // Cancel after a failed attempt: -1 and no confirmation.
    m_messages.Clear();
    steps.Then("ChangePasswordForm", [&](QDialog& d) {
        test::TypeText(d, "txtOldPassword", "wrong");
        test::TypeText(d, "txtNewPassword", "x");
        test::TypeText(d, "txtConfirmPassword", "x");
        test::Click(d, "cmdOK");
        test::Click(d, "cmdCancel");
    });
    EXPECT_EQ(m_loader->ShowChangePasswordWindow("KIM", ""), -1);
    EXPECT_EQ(m_messages.Texts(), QStringList{Text(kMsgWrongPassword)});
    EXPECT_EQ(LogIn("kim", fresh), kim);

    // The account deleted by another program while its user is logged in: said so, not as a wrong password.
    ASSERT_EQ(db->DeleteUser(kim), 1);
    m_messages.Clear();
    // "Kim" in mixed letters still finds the name the window asks for, and `fresh` is the current
    // password.
    EXPECT_EQ(Through(Road::Change, "Kim", "x", false, kim, fresh), 0);
    EXPECT_EQ(m_messages.Texts(), QStringList{Text(kMsgAccountGone)});
}

// A password typed or pasted in any window that takes one is stored whole or refused at OK naming the longest.
TEST_F(UserWindowsTest, APasswordIsStoredAsEnteredOrRefusedAtOk) {
    // The administrator must exist so that the created users need not be administrators.
    NewUser("CHIEF", "c", true);
    struct Row {
        QString password;
        bool paste = false, stored = true;
    };
    // Lengths count UTF-16 units. 127 'f' plus an emoji makes 129 units and is refused, while 126
    // 'g' plus the emoji makes 128 and is kept. The Hangul row is typed through input-method
    // commits.
    const Row rows[] = {{.password = QString(127, u'a')},
                        {.password = QString(amb::kPasswordLength, u'b')},
                        {.password = QString(129, u'c'), .stored = false},
                        {.password = QString(129, u'd'), .paste = true, .stored = false},
                        {.password = QString(10000, u'e'), .paste = true, .stored = false},
                        {.password = QString(127, u'f') + QStringLiteral("\U0001F600"), .stored = false},
                        {.password = QString(126, u'g') + QStringLiteral("\U0001F600"), .paste = true},
                        {.password = QStringLiteral("비밀번호한국어로")}};
    const QString old = QStringLiteral("old pw"), tooLong = Text(kMsgPasswordTooLong).arg(amb::kPasswordLength);
    // This ties the refusal message to the 128-unit limit the rows are built around.
    ASSERT_TRUE(tooLong.contains(QStringLiteral("128")));
    int n = 0;
    for (const Road road : {Road::NewUser, Road::Reset, Road::Change}) {
        for (const Row& row : rows) {
            // Each case gets its own user name, U1, U2 and so on, so no case meets a row left by
            // an earlier one.
            const QString name = QStringLiteral("U%1").arg(++n);
            SCOPED_TRACE(name.toStdString());
            // Reset and Change need an account that already holds `old`; a new user starts from
            // none.
            const int32_t existing = road == Road::NewUser ? 0 : NewUser(name, old, false);
            m_messages.Clear();
            const int32_t id = Through(road, name, row.password, row.paste, existing, old);
            const bool change = road == Road::Change;
            // A refusal gives exactly the one too-long message. A kept password gives the change
            // confirmation on Change and no message in the user window.
            EXPECT_EQ(m_messages.Texts().join(u'|'), !row.stored ? tooLong : change ? Text(kMsgPasswordChanged) : "");
            EXPECT_EQ(m_left, row.stored ? "" : change ? "txtNewPassword" : "txtPassword");
            EXPECT_EQ(id > 0, row.stored);
            // Log-in with the same input method must find the user exactly when the password was
            // kept.
            EXPECT_EQ(Through(Road::LogIn, name, row.password, row.paste), row.stored ? id : 0);
            // Missing its last unit, the password never logs in, which shows it was stored whole
            // and not cut.
            EXPECT_EQ(Through(Road::LogIn, name, row.password.chopped(1), true), 0);
            // A refused save leaves the old password working on Reset and Change.
            EXPECT_EQ(LogIn(name, old), row.stored ? 0 : existing);
            // The bool converts to 1 or 0: a refused new user leaves no row, while an existing one
            // stays.
            EXPECT_EQ(Count("SELECT COUNT(*) FROM \"User\" WHERE Username=?", {name}), existing || row.stored);
        }
    }
}

TEST_F(UserWindowsTest, TypingRightAfterOpeningAUserGoesIntoThePassword) {
    NewUser("ADMIN", "a", true);
    const int32_t kim = NewUser("KIM", "old pw", false);
    test::WindowSteps steps;
    steps.Then("UserForm", [&](QDialog& d) {
        // The user name cannot change; the cursor waits where typing does something.
        ASSERT_NE(d.focusWidget(), nullptr);
        // The keys go to whatever has the focus on opening, and the check shows that this is the
        // password box.
        QTest::keyClicks(d.focusWidget(), "new pw");
        EXPECT_EQ(test::Child<QLineEdit>(d, "txtPassword")->text(), "new pw");
        test::Click(d, "cmdCancel");
    });
    m_loader->ShowUserWindow(kim);
    EXPECT_EQ(LogIn("kim", "old pw"), kim);
}

// A user name is found from the name typed in small or capital letters of any alphabet, also as the main
// window names the logged-in user (the first letter capital), and is not stored again in other letters.
TEST_F(UserWindowsTest, AUserNameLogsInAndChangesItsPasswordInSmallOrCapitalLetters) {
    const int32_t chief = NewUser("CHIEF", "c", true);
    // Each pair is the typed name and the stored name. "straße" upper-cases to "STRASSE", and the
    // Hangul name has no letter case and stays as it is.
    const std::pair<QString, QString> rows[] = {{"josé", "JOSÉ"},      {"JOSÉ", "JOSÉ"},     {"ömer", "ÖMER"},
                                                {"straße", "STRASSE"}, {"김철수", "김철수"}, {"admin", "ADMIN"}};
    for (const auto& [typed, stored] : rows) {
        SCOPED_TRACE(typed.toStdString());
        QString password = QStringLiteral("pw 0");
        // The first password is "pw 0". Each pass of the inner loop appends '+' to it.
        const int32_t id = Through(Road::NewUser, typed, password);
        EXPECT_EQ(Stored(id, "Username"), stored);
        for (const QString& as :
             QStringList{typed.toLower(), typed.toUpper(), stored.left(1) + stored.mid(1).toLower()}) {
            SCOPED_TRACE(as.toStdString());
            EXPECT_EQ(Through(Road::LogIn, as, password), id);
            // Each change uses the current password as the old one and appends '+' for the new
            // one. The next line keeps the local copy in step.
            EXPECT_EQ(Through(Road::Change, as, password + u'+', false, id, password), id);
            password += u'+';
            // A new user under the same name in other letters is refused as existing, which adds
            // NameExists after the change's confirmation.
            EXPECT_EQ(Through(Road::NewUser, as, "pw"), 0);
            EXPECT_EQ(m_messages.Texts(), (QStringList{Text(kMsgPasswordChanged), Text(kMsgNameExists)}));
            m_messages.Clear();
        }
        EXPECT_EQ(LogIn(typed, password), id);
        ASSERT_EQ(db->DeleteUser(id), 1); // the next row may be the same name in other letters
    }
    // Two accounts stored alike before the rule: each keeps its name when saved in its window.
    const int32_t twin = NewUser("twin", "c", false);
    raw->Execute("UPDATE \"User\" SET Username='chief' WHERE ID=?", {twin});
    // With an empty name, Reset types no name, so each account saves under its own stored name and
    // returns its own id.
    for (const int32_t id : {chief, twin})
        EXPECT_EQ(Through(Road::Reset, "", "pw", false, id), id);
}

// Runs the same windows with the Korean locale selected.
class KoreanUserWindowsTest : public test::DatabaseWindowTest {
protected:
    KoreanUserWindowsTest() : DatabaseWindowTest(amb::EnumSupportedLocaleID::Korean, 1042) {}
};

TEST_F(KoreanUserWindowsTest, AMessageBoxOfAKoreanWindowHasKoreanButtons) {
    db->UpdateUser(test::Record(
        {{"ID", 0}, {"Username", "KIM"}, {"Password", "pw"}, {"Name", "김"}, {"IsAdmin", true}, {"IsEnabled", true}}));
    // The real box this time, not the scripted answers.
    amb::MessageService::SetAnswerer({});
    QStringList buttons;
    test::WindowSteps steps;
    steps.Then("ChangePasswordForm", [&](QDialog& d) {
        // The timer fires inside the message box's own event loop, which the OK click below
        // starts. It records the buttons and presses OK so that the click can return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            test::ClickWidget(box->button(QMessageBox::Ok));
        });
        // An empty current password is refused with one message.
        test::Click(d, "cmdOK"); // the current password is missing
        test::Click(d, "cmdCancel");
    });
    EXPECT_EQ(m_loader->ShowChangePasswordWindow("KIM", ""), -1);
    // The box shows only one button, and its caption comes from the Korean resource text.
    EXPECT_EQ(buttons, QStringList{Text(kCaptionOK)});
    EXPECT_EQ(Text(kCaptionOK), QStringLiteral("확인"));
}

} // namespace
