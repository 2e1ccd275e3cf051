/*
 * Prepares and drives the person window. UpdateForm fills the look-ups, then either loads the
 * stored person for m_id or sets up a new person with only the note page usable. OK validates,
 * saves through UpdateRecord and reports the membership step. After that a new person stays open
 * with Close in place of Cancel, while an existing one closes with OK. A refused save shows its
 * cause and, when the person itself was deleted meanwhile, turns off each writing control. The
 * parts share m_context and m_host, whose lambdas read the window's current state.
 */
#include "windows/forms/member/MemberForm.h"

#include "common/GlobalModule.h"
#include "common/ResourceIDs.h"
#include "common/StandardModule.h"
#include "contracts/IDatabaseManager.h"
#include "contracts/IReportPrinter.h"
#include "heading/FormHeading.h"
#include "platform/data/Dictionary.h"
#include "platform/data/Recordset.h"
#include "windows/base/ActionScope.h"
#include "windows/forms/member/PersonContactPages.h"
#include "windows/forms/member/PersonDetails.h"
#include "windows/forms/member/PersonFamilyGroupPages.h"
#include "windows/forms/member/PersonLists.h"
#include "windows/forms/member/PersonMembership.h"
#include "windows/forms/member/PersonNamePages.h"
#include "windows/forms/member/PersonNotePage.h"
#include "windows/forms/member/PersonOfferingsPage.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTabWidget>

#include <utility>

namespace amb::windows {

// The lambdas capture this, so a part that keeps m_context or m_host always sees the current m_id
// and database, not values copied at construction. m_host refers to m_context, which the member
// order builds first.
MemberForm::MemberForm(QWidget* parent)
    : FormBase(QStringLiteral("MemberForm"), parent),
      m_context{.support = Support(), .database = [this] { return Database(); }, .loader = [this] { return HubLoader(); }},
      m_host{.context = m_context,
             .window = *this,
             .personId = [this] { return m_id; },
             .refresh = [this](int32_t mask) { RefreshGrids(mask); },
             .enableButtons = [this](int32_t mask) { EnableToolbarButtons(mask); },
             .notSaved = [this] { DropWritesIfPersonGone(); }} {
    CreateLayout();
    ConnectControls();
}

MemberForm::~MemberForm() = default;

int32_t MemberForm::ID() {
    return Member(QStringLiteral("Get_ID"), int32_t{0}, [&] { return m_id; });
}

void MemberForm::SetID(int32_t value) {
    Member(QStringLiteral("Let_ID()"), 0, [&] { return m_id = value; });
}

int32_t MemberForm::FamilyGroupID() {
    // The family or group ID is kept by the membership part, not by the window.
    return Member(QStringLiteral("Get_FamilyGroupID"), int32_t{0}, [&] { return m_membership->FamilyGroupID(); });
}

void MemberForm::SetFamilyGroupID(int32_t value) {
    Member(QStringLiteral("Let_FamilyGroupID()"), 0, [&] {
        m_membership->SetFamilyGroupID(value);
        return 0;
    });
}

EnumFamilyGroup MemberForm::ParentForm() {
    return Member(QStringLiteral("Get_ParentForm()"), EnumFamilyGroup::None, [&] { return m_membership->ParentForm(); });
}

// The parent form goes to both the membership box and the family-and-group pages.
void MemberForm::SetParentForm(EnumFamilyGroup value) {
    Member(QStringLiteral("Let_ParentForm()"), 0, [&] {
        m_membership->SetParentForm(value);
        m_familiesGroups->SetOpens(value);
        return 0;
    });
}

// Returns 1 when the window is ready and -1 when the stored person could not be read. The opener
// runs the window only on a positive result.
int32_t MemberForm::UpdateForm() {
    return Member(QStringLiteral("UpdateForm()"), int32_t{-1}, [&] {
        ConfigureGrid(kAllLists);
        SetControlCaption();
        const QString record = Text(res::kTitleMember);
        setWindowTitle(record);
        fhMain->SetHeading(record);
        fhMain->SetDescription(Text(res::kDescRecordTemplate).replace(QLatin1Char('?'), record));
        m_details->ShowEnvelopCode(std::nullopt);
        m_name->ShowLocale(Hub()->NameLocaleID() == EnumSupportedLocaleID::English);

        InitializeComboBoxes(31);
        m_details->ApplyDateFormat(Hub()->DateFormat());

        // Existing person: every tab opens and the caption shows the person's name. A failed read
        // returns -1 before any tab is enabled.
        if (m_id != 0) {
            if (!LoadPerson())
                return int32_t{-1};
            EnableTabs(true);
            tabMain->setCurrentIndex(0);
            setWindowTitle(SavedCaption());
            RefreshGrids(kAllLists);
            return int32_t{1};
        }
        // New person: OK reads Save, Print stays off, and only the note page is usable until the
        // first save gives the person an ID.
        cmdOK->setText(Text(res::kCaptionSave));
        cmdPrint->setEnabled(false);
        m_details->ShowNew();
        EnableTabs(false);
        tabMain->setTabEnabled(kNotePage, true);
        tabMain->setCurrentIndex(kNotePage);
        RefreshGrids(kAllLists);
        setWindowTitle(Text(res::kTitleNewMember));
        cmdCancel->setText(Text(res::kCaptionCancel));
        return int32_t{1};
    });
}

// Shows the stored person; false (after text 255) when no row has the window's ID.
bool MemberForm::LoadPerson() {
    const IDatabaseManagerPtr database = Database();
    platform::RecordsetPtr person = database->GetPersonByID(m_id);
    if (!person || person->IsEOF()) {
        Support().ShowNothingRead(res::kMsgRecordNotFound);
        return false;
    }
    // Each part reads its columns through this accessor. m_stored takes the row before the
    // recordset is closed.
    const PersonField field = [&](const char* name) { return person->Field(QString::fromLatin1(name)); };
    m_details->ShowEnvelopCode(AsString(field("EnvelopCode")));
    m_details->Load(field, database);
    m_name->Load(field);
    m_note->Load(field);
    m_stored.Take(person);
    person->Close();
    return true;
}

// With 31 the offering types are filled as well. The membership box gets the same value and fills
// only for 16 or 31.
void MemberForm::InitializeComboBoxes(int32_t value) {
    Trace(QStringLiteral("InitializeComboBoxes()"));
    const IDatabaseManagerPtr database = Database();
    m_details->FillLookUps(database, value);
    if (value == 31)
        m_offerings->FillTypes(database);
    m_membership->Fill(database, value, m_id);
}

// Dates are checked first. Then the first missing entry refuses the OK, with the details checked
// before the name pages.
bool MemberForm::IsFormValid() {
    Trace(QStringLiteral("IsFormValid()"));
    if (!Support().CheckDates())
        return false;
    const bool english = Hub()->NameLocaleID() == EnumSupportedLocaleID::English;
    for (const std::optional<MissingEntry>& missing : {m_details->FirstMissing(), m_name->FirstMissing(english)})
        if (missing)
            return Refuse(missing->text, missing->box);
    return true;
}

// Gives, for example, "<name> - <member title>", where the name takes the form the name locale
// calls for.
QString MemberForm::SavedCaption() const {
    return m_name->CaptionName(Hub()->NameLocaleID() == EnumSupportedLocaleID::English) + QStringLiteral(" - ") +
           Text(res::kTitleMember);
}

// The response starts as Cancel, so any early return (invalid entries or a refused save) leaves
// the window open and reporting no save.
void MemberForm::cmdOK_Click() {
    Handle(QStringLiteral("cmdOK_Click()"), [&] {
        SetResponse(FormResponse::Cancel);
        const bool isNew = m_id == 0;
        if (!IsFormValid())
            return;
        WindowBusy busy(this);
        // UpdateRecord gives the person's ID, or a negative number when the save was refused. busy
        // is ended before any message is shown.
        const int32_t result = UpdateRecord();
        if (result < 0) {
            busy.End();
            // The family or group was deleted elsewhere, or the membership removed: the next OK saves the
            // person alone.
            const EnumDatabaseFailure failure = Database()->LastFailure();
            if (failure == EnumDatabaseFailure::FamilyGroupGone || failure == EnumDatabaseFailure::MembershipGone)
                m_membership->Forget();
            ShowSaveFailure();
            DropWritesIfPersonGone();
            return;
        }
        // The window now holds the person's ID, so the next OK updates this person instead of
        // adding another.
        m_id = result;
        setWindowTitle(SavedCaption());
        // The person is stored: a list that cannot be read again now must not say that nothing was.
        ActionScope::MarkSaved(this);
        if (TellMembershipStep(busy)) {
            // One message for the one OK: a list failing after it stays quiet.
            ActionScope::MarkReadFailureTold(this);
            // The window stays with what was typed, so that the next OK adds the membership (or copies
            // the address into the rows still blank), or with the membership as another program stored it.
            if (!isNew)
                return;
        }
        // A newly saved person stays open. The lists refresh now that the person has an ID, Cancel
        // becomes Close, and cmdCancel_Click will answer OK because m_id > 0.
        if (isNew) {
            RefreshGrids(kAllLists);
            cmdCancel->setText(Text(res::kCaptionClose));
            return;
        }
        // An existing person with nothing to tell closes with OK.
        busy.End();
        SetResponse(FormResponse::OK);
        HideForm();
    });
}

// std::exchange clears m_linkFailure, so each failure is told once. LinkMissing chooses whether
// the sentence is about the link or the address copy. For example, a link refused because the
// family was deleted gives kMsgMemberNotLinked filled with kMsgFamilyGroupGone, and the membership
// is forgotten.
bool MemberForm::TellMembershipStep(WindowBusy& busy) {
    bool told = false;
    if (const int32_t cause = std::exchange(m_linkFailure, 0); cause != 0) {
        busy.End();
        const int32_t text = m_membership->LinkMissing() ? res::kMsgMemberNotLinked : res::kMsgAddressNotCopied;
        Support().ShowMessageText(Text(text).arg(Text(cause)), MessageStyle::Exclamation);
        // Nobody joins a family or group deleted meanwhile: the next OK saves the person alone.
        if (cause == res::kMsgFamilyGroupGone)
            m_membership->Forget();
        told = true;
    }
    // Both checks always run, so one OK can show two messages.
    if (const std::optional<PersonMembership::OtherRole> other = m_membership->TakeOtherRole()) {
        busy.End();
        Support().ShowMessageText(Text(res::kMsgOtherRoleStored).arg(other->stored, other->typed),
                                  MessageStyle::Exclamation);
        told = true;
    }
    return told;
}

// Acts only after RecordGone for a person who is already stored. It rereads the person: a missing
// row, or one marked IsDeleted, turns the writing controls off, while a live row leaves everything
// as it was.
void MemberForm::DropWritesIfPersonGone() {
    const IDatabaseManagerPtr database = Database();
    if (m_id == 0 || database->LastFailure() != EnumDatabaseFailure::RecordGone)
        return;
    // The record refused may be another (a membership or contact row deleted meanwhile).
    const platform::RecordsetPtr person = database->GetPersonByID(m_id);
    if (person && !person->IsEOF() && !AsBoolean(person->Field(QStringLiteral("IsDeleted"))))
        return;
    cmdOK->setEnabled(false);
    for (const PersonListPages* pages : ListPages())
        pages->DropWrites();
}

// A person saved while the window was open answers OK even through Cancel, so the opener still
// gets the ID.
void MemberForm::cmdCancel_Click() {
    Handle(QStringLiteral("cmdCancel_Click()"), [&] {
        SetResponse(m_id > 0 ? FormResponse::OK : FormResponse::Cancel);
        HideForm();
    });
}

void MemberForm::closeEvent(QCloseEvent* event) {
    // A busy window drops its close box (see BusyScope); otherwise the close box is Cancel.
    event->ignore();
    if (!IsBusy(this))
        cmdCancel_Click();
}

// Prints the "Member Details" report with the person's ID as its only parameter. It uses no viewer
// and does not print to a file.
void MemberForm::cmdPrint_Click() {
    Handle(QStringLiteral("cmdPrint_Click()"), [&] {
        WindowBusy busy(this);
        const IReportPrinterPtr printer = Printer();
        auto parameters = std::make_shared<platform::Dictionary>();
        printer->Clear();
        printer->SetReportName(QStringLiteral("Member Details"));
        printer->SetReportViewer(platform::ObjectPtr());
        printer->SetPrintToFile(false);
        parameters->SetItem(QStringLiteral("ID"), platform::Variant(m_id));
        const EnumReportError result = printer->PrintReport(parameters);
        busy.End();
        if (result != EnumReportError::Success) {
            // A result without a text of its own (0, a report the printer does not know) would show an empty box.
            const QString text = GetReportErrorMessage(Hub(), result);
            Support().ShowMessageText(text.isEmpty() ? Text(res::kMsgReportSystemError) : text);
        }
    });
}

} // namespace amb::windows
