/*
 * Runs the person window's box for the relationship or position in the family or group the window
 * was opened from. Fill reads the look-up and the person's membership row, and keeps that row in
 * m_storedLink. For someone already a member, Attach adds the edited membership to the person's
 * record under kMembershipKey. Link writes a new membership after the person is saved and, for a
 * family, copies its address and phone number. TakeLink then rereads the row and records in
 * m_otherRole a role differing from what was typed. Forget drops the family or group, so the next
 * save covers the person alone.
 */
#include "windows/forms/member/PersonMembership.h"

#include "windows/base/ReadCheck.h"
#include "windows/base/SaveFailure.h"
#include "windows/forms/NamedControl.h"

#include "common/ColumnLengths.h"
#include "common/ResourceIDs.h"
#include "common/StandardModule.h"
#include "common/widgets/ComboBoxHelpers.h"
#include "common/widgets/TextLength.h"
#include "platform/data/Dictionary.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace amb::windows {

namespace {

using platform::Variant;

// The membership row of a person: its ID (0 for a new one), the person, the family or group, and the
// relationship or position.
platform::DictionaryPtr MembershipRecord(bool family, int32_t id, int32_t personId, int32_t familyGroupId,
                                         const QString& text) {
    // A family uses the FamilyID and Relationship columns, and anything else uses GroupID and
    // Position. A blank text is stored as null.
    auto link = std::make_shared<platform::Dictionary>();
    link->SetItem(QStringLiteral("ID"), Variant(id));
    link->SetItem(QStringLiteral("PersonID"), Variant(personId));
    link->SetItem(family ? QStringLiteral("FamilyID") : QStringLiteral("GroupID"), Variant(familyGroupId));
    link->SetItem(family ? QStringLiteral("Relationship") : QStringLiteral("Position"), NullIfBlank(Variant(text)));
    return link;
}

} // namespace

// The same box serves families and groups, so its length is capped at the smaller of the two
// column limits.
PersonMembership::PersonMembership(QWidget* area, const PersonContext& context, std::function<void(int32_t)> refill)
    : m_context(context), m_refill(std::move(refill)) {
    cboFamilyGroup = MakeCombo(area, "cboFamilyGroup", true);
    lblFamilyGroup = NamedLabel(area, "lblFamilyGroup", cboFamilyGroup);
    cmdFamilyGroup = MakeLookUpButton(area, "cmdFamilyGroup");
    // The family relationship or the group position, as the window was opened from.
    LimitLength(cboFamilyGroup,
                std::min(TextLimit("PersonToFamily", "Relationship"), TextLimit("PersonToGroup", "Position")));
    connect(cmdFamilyGroup, &QPushButton::clicked, this, [this] { cmdFamilyGroup_Click(); });
}

void PersonMembership::PlaceIn(QGridLayout* grid, int row) const {
    grid->addWidget(lblFamilyGroup, row, 4);
    grid->addWidget(cboFamilyGroup, row, 5);
    grid->addWidget(cmdFamilyGroup, row, 6);
}

void PersonMembership::SetCaptions() {
    lblFamilyGroup->setText(m_context.support.Text(res::kLabelFamilyAndGroup));
    cmdFamilyGroup->setAccessibleName(lblFamilyGroup->text());
}

void PersonMembership::ShowBox(bool shown) {
    for (QWidget* control : {static_cast<QWidget*>(cboFamilyGroup), static_cast<QWidget*>(lblFamilyGroup),
                             static_cast<QWidget*>(cmdFamilyGroup)}) {
        control->setEnabled(shown);
        control->setVisible(shown);
    }
}

// The box stays hidden unless a family or group ID is set. Only values 16 and 31 read the look-up
// and the membership row. Any other value shows the box with what it already held.
void PersonMembership::Fill(const IDatabaseManagerPtr& database, int32_t value, int32_t personId) {
    ShowBox(false);
    if (m_familyGroupId <= 0)
        return;
    if (value == 16 || value == 31) {
        constexpr auto kBlank = EnumLookupOption::IncludeBlank;
        // Every read goes through read, and Tell is called once after the reads.
        ReadCheck read(m_context.support);
        platform::RecordsetPtr link;
        if (m_parentForm == EnumFamilyGroup::Family) {
            lblFamilyGroup->setText(m_context.support.Text(res::kLabelRelationship));
            FillLookUp(cboFamilyGroup, read(database->GetLookupFamilyRelationshipName(kBlank)));
            link = read(database->GetPersonToFamilyByFamilyIDAndPersonID(m_familyGroupId, personId));
        } else if (m_parentForm == EnumFamilyGroup::Group) {
            lblFamilyGroup->setText(m_context.support.Text(res::kLabelPosition));
            FillLookUp(cboFamilyGroup, read(database->GetLookupGroupPositionName(kBlank)));
            link = read(database->GetPersonToGroupByGroupIDAndPersonID(m_familyGroupId, personId));
        }
        read.Tell();
        // The row is taken even when none was found. This is how Attach later knows the person was
        // no member.
        m_storedLink.Take(link);
        if (link && !link->IsEOF()) {
            const char* column = m_parentForm == EnumFamilyGroup::Family ? "Relationship" : "Position";
            SelectOrTypeComboText(cboFamilyGroup, AsString(link->Field(QString::fromLatin1(column))));
            link->Close();
        }
    }
    ShowBox(true);
}

// Compared with the membership row as this window read it, so that one changed elsewhere meanwhile
// refuses the save instead of being overwritten. A person who was no member when the window opened
// has none to save.
void PersonMembership::Attach(platform::Dictionary& record, int32_t personId) const {
    // Nothing is attached for an unsaved person, a missing family or group, a person with no
    // stored row, or a parent form that is neither Family nor Group.
    const bool family = m_parentForm == EnumFamilyGroup::Family;
    if (personId <= 0 || m_familyGroupId <= 0 || m_storedLink.Id() <= 0 ||
        (!family && m_parentForm != EnumFamilyGroup::Group))
        return;
    const platform::DictionaryPtr link =
        MembershipRecord(family, m_storedLink.Id(), personId, m_familyGroupId, cboFamilyGroup->currentText());
    m_storedLink.AttachTo(*link);
    record.SetItem(IDatabaseManager::kMembershipKey, Variant(platform::ObjectPtr(link)));
}

// Returns 0 on success, or when the window has no family or group parent form. Otherwise it
// returns a phrase resource from MembershipCausePhrase. m_missing records the step still owed:
// Link when the write failed, Copy while a family's copy is pending or has failed, and None when
// done. For example, if a family link is saved but the copy returns 0, m_missing stays Copy and
// the cause phrase is returned.
int32_t PersonMembership::Link(const IDatabaseManagerPtr& database, int32_t personId) {
    const bool family = m_parentForm == EnumFamilyGroup::Family;
    if (!family && m_parentForm != EnumFamilyGroup::Group) {
        m_missing = Step::None;
        return 0;
    }
    // A row that an earlier OK or another program wrote meanwhile is taken, not written again.
    const QString typed = cboFamilyGroup->currentText();
    const platform::DictionaryPtr link = MembershipRecord(family, 0, personId, m_familyGroupId, typed);
    // ID 0 marks the row as new, and a result below 1 means the write was refused.
    const int32_t saved = family ? database->UpdatePersonToFamily(link) : database->UpdatePersonToGroup(link);
    if (saved < 1) {
        m_missing = Step::Link;
        return MembershipCausePhrase(database->LastFailure());
    }
    m_missing = family ? Step::Copy : Step::None;
    // TakeLink runs before the address copy, so the stored row and any differing role are known
    // even if the copy fails.
    TakeLink(database, personId, typed);
    // The family's address belongs to its members only.
    if (family) {
        if (database->CopyFamilyAddressAndPhoneNumber(personId, m_familyGroupId) < 1)
            return MembershipCausePhrase(database->LastFailure());
        m_missing = Step::None;
    }
    return 0;
}

void PersonMembership::TakeLink(const IDatabaseManagerPtr& database, int32_t personId, const QString& typed) {
    const bool family = m_parentForm == EnumFamilyGroup::Family;
    const platform::RecordsetPtr row = family
                                           ? database->GetPersonToFamilyByFamilyIDAndPersonID(m_familyGroupId, personId)
                                           : database->GetPersonToGroupByGroupIDAndPersonID(m_familyGroupId, personId);
    m_storedLink.Take(row);
    if (!row || row->IsEOF())
        return;
    const QString column = family ? QStringLiteral("Relationship") : QStringLiteral("Position");
    const Variant stored = row->Field(column);
    row->Close();
    // A stored role that compares alike with the typed one changes nothing. Otherwise the stored
    // role is put in the box and both are kept for the message.
    if (ShownAlike(column, stored, Variant(typed)))
        return;
    // Another program's row: the user is told, and the box shows what the row holds.
    m_otherRole = OtherRole{.stored = AsString(stored), .typed = typed.trimmed()};
    SelectOrTypeComboText(cboFamilyGroup, m_otherRole->stored);
}

// With the ID at 0 and the row cleared, a later Fill or Attach leaves the membership alone.
void PersonMembership::Forget() {
    m_familyGroupId = 0;
    m_storedLink = StoredRow();
    m_missing = Step::None;
    ShowBox(false);
}

// Opens the family relationship names or, for anything else, the group position names. Afterwards
// it asks the window to refill with value 16, which includes this box.
void PersonMembership::cmdFamilyGroup_Click() {
    const LookUpButton button = {.procedure = "cmdFamilyGroup_Click()",
                                 .type = m_parentForm == EnumFamilyGroup::Family
                                             ? EnumWindowType::FamilyRelationshipName
                                             : EnumWindowType::GroupPositionName,
                                 .box = cboFamilyGroup,
                                 .byId = false};
    LookUpButton_Click(m_context, button, [this] { m_refill(16); });
}

} // namespace amb::windows
