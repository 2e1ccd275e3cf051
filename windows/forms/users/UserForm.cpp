/*
 * An editing window for one user account. An ID of 0 means a new user; any other ID makes
 * UpdateForm read that user's row, fill the boxes (never the passwords), keep the row in m_stored
 * and lock the rights boxes for the admin account or the logged-in user. OK validates the name,
 * its uniqueness, the passwords and the display name, refuses a change that would leave no
 * administrator, then saves through UpdateRecord. SetID must come before UpdateForm, since both
 * the captions and the loading depend on m_id.
 */
#include "windows/forms/users/UserForm.h"

#include "common/ColumnLengths.h"
#include "common/ResourceIDs.h"
#include "common/StandardModule.h"
#include "common/widgets/ControlHelpers.h"
#include "common/widgets/TextLength.h"
#include "heading/FormHeading.h"
#include "platform/data/Dictionary.h"
#include "platform/data/Recordset.h"
#include "windows/forms/edit/ControlFactory.h"
#include "windows/forms/users/Administrators.h"
#include "windows/forms/users/PasswordLength.h"

#include <QEvent>
#include <QGridLayout>

namespace amb::windows {

UserForm::UserForm(QWidget* parent)
    : EditForm(QStringLiteral("UserForm"), parent), fhMain(new orv::FormHeading(this)),
      lblUsername(controls::Label(this, "lblUsername")), txtUsername(controls::TextBox(this, "txtUsername")),
      lblPassword(controls::Label(this, "lblPassword")), txtPassword(controls::TextBox(this, "txtPassword", true)),
      lblConfirmPassword(controls::Label(this, "lblConfirmPassword")),
      txtConfirmPassword(controls::TextBox(this, "txtConfirmPassword", true)),
      lblName(controls::Label(this, "lblName")), txtName(controls::TextBox(this, "txtName")),
      lblEMailAddress(controls::Label(this, "lblEMailAddress")),
      txtEMailAddress(controls::TextBox(this, "txtEMailAddress")), chkIsAdmin(controls::CheckBox(this, "chkIsAdmin")),
      chkIsEnabled(controls::CheckBox(this, "chkIsEnabled")), cmdOK(controls::Button(this, "cmdOK")),
      cmdCancel(controls::Button(this, "cmdCancel")) {
    fhMain->setObjectName(QStringLiteral("fhMain"));
    // The response stays None until OK or Cancel sets it.
    SetResponse(FormResponse::None);
    QGridLayout* fields = controls::FieldGrid({{lblUsername, txtUsername},
                                               {lblPassword, txtPassword},
                                               {lblConfirmPassword, txtConfirmPassword},
                                               {lblName, txtName},
                                               {lblEMailAddress, txtEMailAddress}});
    // The five field pairs fill rows 0 to 4, so the two check boxes go in rows 5 and 6 of the box
    // column, below the e-mail box.
    fields->addWidget(chkIsAdmin, 5, 1);
    fields->addWidget(chkIsEnabled, 6, 1);
    controls::StandardLayout(this, fhMain, fields, {cmdOK, cmdCancel});
    // The password boxes have no length: a password too long is refused at OK (PasswordFits).
    const std::pair<QWidget*, int> limits[] = {{txtUsername, TextLimit("User", "Username")},
                                               {txtName, TextLimit("User", "Name")},
                                               {txtEMailAddress, TextLimit("User", "EMailAddress")}};
    // The name and e-mail boxes are limited to the lengths of their columns in the User table.
    for (const auto& [box, length] : limits)
        LimitLength(box, length);
    // Focus selects the box's text, as in every editing window.
    for (QLineEdit* box : {txtUsername, txtPassword, txtConfirmPassword, txtName, txtEMailAddress})
        OnFocusIn(box, [this, box] {
            Handle(box->objectName() + QStringLiteral("_GotFocus()"), [&] { SelectAllText(box); });
        });

    SetDialogButtons(cmdOK, cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// The user name is validated whenever it loses the focus, changed or not.
bool UserForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtUsername && event->type() == QEvent::FocusOut)
        txtUsername_Validate();
    // Passing the event on to FormBase means the upper-casing does not swallow the focus-out.
    return FormBase::eventFilter(watched, event);
}

UserForm::~UserForm() = default;

int32_t UserForm::ID() {
    return Member(QStringLiteral("Get_ID()"), int32_t{0}, [&] { return m_id; });
}

void UserForm::SetID(int32_t value) {
    Member(QStringLiteral("Let_ID()"), 0, [&] { return m_id = value; });
}

int32_t UserForm::UpdateForm() {
    return Member(QStringLiteral("UpdateForm()"), int32_t{-1}, [&] {
        SetControlCaption();
        const QString word = Text(res::kTitleUser);
        setWindowTitle(word);
        fhMain->SetHeading(word);
        // QString::replace changes every '?' in the template to the record word.
        fhMain->SetDescription(Text(res::kDescRecordTemplate).replace(QLatin1Char('?'), word));
        // A new user reads nothing. The title gets the "new" word in front, the name stays
        // editable, and Cancel replaces the Close caption that SetControlCaption just set.
        if (m_id == 0) {
            setWindowTitle(Text(res::kTextNew) + QLatin1Char(' ') + word);
            txtUsername->setReadOnly(false);
            cmdCancel->setText(Text(res::kCaptionCancel));
            return int32_t{1};
        }
        platform::RecordsetPtr user = Database()->GetUserByID(m_id);
        // A null or empty result means the user is gone: the message is shown and -1 is returned
        // with the boxes unfilled.
        if (!user || user->IsEOF()) {
            Support().ShowNothingRead(res::kMsgRecordNotFound);
            return int32_t{-1};
        }
        txtUsername->setText(AsString(user->Field(QStringLiteral("Username"))));
        // An existing account's name is read-only, so the uniqueness check in IsFormValid only
        // ever meets its own name.
        txtUsername->setReadOnly(true);
        // The name cannot change, so the window opens with the cursor in the password instead.
        txtPassword->setFocus();
        // The password boxes stay empty: a stored password is never shown or loaded.
        txtName->setText(AsString(user->Field(QStringLiteral("Name"))));
        txtEMailAddress->setText(AsString(user->Field(QStringLiteral("EMailAddress"))));
        chkIsAdmin->setChecked(AsBoolean(user->Field(QStringLiteral("IsAdmin"))));
        chkIsEnabled->setChecked(AsBoolean(user->Field(QStringLiteral("IsEnabled"))));
        // The row is taken before Close, while it is still readable. UpdateRecord later attaches
        // it to the record it sends.
        m_stored.Take(user);
        user->Close();
        // Neither "admin" nor the logged-in user can lose the rights that keep the accounts managed.
        if (txtUsername->text().toLower() == QStringLiteral("admin") || m_id == Hub()->CurrentUserID()) {
            chkIsAdmin->setEnabled(false);
            chkIsEnabled->setEnabled(false);
        }
        // The title becomes the user name followed by " - " and the record word.
        SetCaptionFromName();
        return int32_t{1};
    });
}

void UserForm::SetControlCaption() {
    Trace(QStringLiteral("SetControlCaption()"));
    lblUsername->setText(RequiredText(res::kLabelUserName));
    // An existing user's blank password means "unchanged", so only a new user must give one.
    const bool newUser = m_id == 0;
    lblPassword->setText(newUser ? RequiredText(res::kLabelPassword) : Text(res::kLabelPassword));
    lblConfirmPassword->setText(newUser ? RequiredText(res::kLabelConfirmPassword) : Text(res::kLabelConfirmPassword));
    lblName->setText(RequiredText(res::kLabelName));
    lblEMailAddress->setText(Text(res::kLabelEMailAddress));
    chkIsAdmin->setText(Text(res::kCheckAdministrator));
    chkIsEnabled->setText(Text(res::kCheckEnabled));
    cmdOK->setText(Text(res::kCaptionOK));
    // Existing users get Close. UpdateForm switches a new user's caption back to Cancel.
    cmdCancel->setText(Text(res::kCaptionClose));
}

void UserForm::SetCaptionFromName() {
    setWindowTitle(txtUsername->text() + QStringLiteral(" - ") + Text(res::kTitleUser));
}

bool UserForm::IsFormValid() {
    Trace(QStringLiteral("IsFormValid()"));
    const QString userName = txtUsername->text().trimmed();
    if (userName.isEmpty())
        return Refuse(res::kMsgEnterUserName, txtUsername);
    // For an existing user the name is read-only, so this is mainly a check on new users.
    if (RecordExistsAlready(userName))
        return Refuse(res::kMsgNameExists, txtUsername);
    // An existing user's blank boxes keep the stored password; otherwise both must be given alike.
    const bool passwordGiven =
        !txtPassword->text().trimmed().isEmpty() || !txtConfirmPassword->text().trimmed().isEmpty();
    // For example, an existing user with both password boxes blank skips all of this; filling
    // either box requires both, with equal text.
    if (m_id == 0 || passwordGiven) {
        if (txtPassword->text().trimmed().isEmpty())
            return Refuse(res::kMsgEnterPassword, txtPassword);
        if (!PasswordFits(Support(), txtPassword))
            return false;
        if (txtConfirmPassword->text().trimmed().isEmpty())
            return Refuse(res::kMsgEnterConfirmPassword, txtConfirmPassword);
        // The untrimmed texts are compared, so trailing blanks count.
        if (txtPassword->text() != txtConfirmPassword->text())
            return Refuse(res::kMsgPasswordMismatch, txtPassword);
    }
    if (txtName->text().trimmed().isEmpty())
        return Refuse(res::kMsgEnterName, txtName);
    return true;
}

bool UserForm::RecordExistsAlready(const QString& userName) {
    Trace(QStringLiteral("RecordExistsAlready()"));
    platform::RecordsetPtr user = Database()->GetUserByUsername(userName);
    // When no row has the name, it is free.
    if (!user || user->IsEOF())
        return false;
    // A user keeps its own name, also where an older account has it in other letters.
    bool own = false;
    // Every row is scanned. When editing ID 7 and the rows found have IDs 3 and 7, own becomes
    // true and the name is not a duplicate; with rows 3 and 5 it is.
    for (; !user->IsEOF(); user->MoveNext())
        own = own || AsLong(user->Field(QStringLiteral("ID"))) == m_id;
    user->Close();
    return !own;
}

int32_t UserForm::UpdateRecord() {
    return Member(QStringLiteral("UpdateRecord()"), int32_t{-1}, [&] {
        // The password is sent even when blank, and DateLogin is always sent as null.
        auto record =
            std::make_shared<platform::Dictionary>(std::initializer_list<std::pair<QString, platform::Variant>>{
                {QStringLiteral("ID"), m_id},
                {QStringLiteral("Username"), txtUsername->text()},
                {QStringLiteral("Password"), txtPassword->text()},
                {QStringLiteral("Name"), txtName->text()},
                {QStringLiteral("EMailAddress"), txtEMailAddress->text()},
                {QStringLiteral("IsAdmin"), chkIsAdmin->isChecked()},
                {QStringLiteral("IsEnabled"), chkIsEnabled->isChecked()},
                {QStringLiteral("DateLogin"), platform::Variant::Null()}});
        // For a new user nothing was taken into m_stored, because Take only runs when an existing
        // user is loaded.
        m_stored.AttachTo(*record);
        const int32_t result = Database()->UpdateUser(record);
        // The record, including the password text, is emptied once UpdateUser has returned.
        record->RemoveAll();
        SetCaptionFromName();
        return result;
    });
}

void UserForm::cmdOK_Click() {
    Handle(QStringLiteral("cmdOK_Click()"), [&] {
        // The response is Cancel until the save succeeds, so every early return reports Cancel.
        SetResponse(FormResponse::Cancel);
        if (!IsFormValid())
            return;
        // The new rights count only when the account would be both administrator and enabled. The
        // check runs before anything is saved, and the focus goes to the administrator box.
        if (LeavesNoAdministrator(*Database(), m_id, chkIsAdmin->isChecked() && chkIsEnabled->isChecked())) {
            ShowMessage(res::kMsgLastAdministrator);
            chkIsAdmin->setFocus();
            return;
        }
        // If the save fails the window stays open with the response Cancel.
        if (!Save([&] { return UpdateRecord(); }, m_id))
            return;
        SetCaptionFromName();
        SetResponse(FormResponse::OK);
        HideForm();
    });
}

void UserForm::txtUsername_Validate() {
    // The name is upper-cased each time its box loses the focus, so a typed "jsmith" is checked
    // and saved as "JSMITH".
    Handle(QStringLiteral("txtUsername_Validate()"), [&] { txtUsername->setText(txtUsername->text().toUpper()); });
}

} // namespace amb::windows
