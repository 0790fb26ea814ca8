// Loading the library into the list, filling the linked fields, and what leaving the field does.
#include "quorvia/controls/PhysicianCombo.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/PersonName.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/controls/MSMask.h"
#include "quorvia/db/PhysicianLibraryList.h"
#include "platform/ui/QtText.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <stdexcept>

using qv::ui::q;

namespace {

constexpr int kDropWidth = 250;


void showText(QLineEdit* field, const QString& text) {
    if (field != nullptr) field->setText(text);
}

void lockField(QLineEdit* field, bool locked) {
    if (field != nullptr) field->setReadOnly(locked);
}

// A field shows a library entry's value locked; without an entry it is the user's. Only a value
// an entry put there is taken away, so leaving the name never empties what the user typed.
void showEntryText(QLineEdit* field, bool fromEntry, const QString& text) {
    if (field == nullptr) return;
    if (fromEntry) {
        field->setText(text);
    } else if (field->isReadOnly()) {
        field->clear();
    }
    field->setReadOnly(fromEntry);
}

// The library keeps the telephone as the field's digit places; a text the mask cannot take
// (an extension, a foreign number) is shown by its digits when they fit, else not at all.
void showTelephone(CMSMask* field, const QString& text) {
    try {
        field->SetText(text);
    } catch (const std::invalid_argument&) {
        const QString digits = QString::fromStdString(KeepDigits(text.toStdString()));
        field->SetText(digits.size() <= 10 ? digits : QString());
    }
}

}  // namespace

CPhysicianCombo::CPhysicianCombo(qv::Database& database, QWidget* parent)
    : CColorComboBox(parent), m_database(database) {
    connect(this, &QComboBox::activated, this, &CPhysicianCombo::OnSelectionChange);
}

void CPhysicianCombo::SetTypeFilter(const QString& firstType, const QString& secondType) {
    m_types = QStringList{QStringLiteral("General")};
    if (!firstType.isEmpty()) m_types.prepend(firstType);
    if (!secondType.isEmpty()) m_types.prepend(secondType);
}

void CPhysicianCombo::FillList(long recId) {
    view()->setMinimumWidth(kDropWidth);

    // Everything is read before the list changes, so a failed read leaves the list as it was.
    std::vector<std::string> types;
    for (const QString& type : m_types) types.push_back(type.toStdString());
    const std::vector<PhysicianLibraryEntry> library = LoadPhysicianLibraryList(m_database, types, recId);

    struct Loaded {
        long id;
        QString name;
        Entry entry;
    };
    std::vector<Loaded> loaded;
    for (const PhysicianLibraryEntry& libraryEntry : library) {
        Loaded row{libraryEntry.recId, q(libraryEntry.name), {}};
        const QString primaryId = q(libraryEntry.primaryIdCode);
        const QString primaryType = q(libraryEntry.primaryCodeType);
        const QString npi = q(libraryEntry.npi);
        row.entry.identifiers.push_back({primaryId, -1, primaryType});
        row.entry.identifiers.push_back({npi, -2, QStringLiteral("XX")});
        for (const PhysicianLibraryIdentifier& identifier : libraryEntry.identifiers) {
            row.entry.identifiers.push_back({q(identifier.number), identifier.payer, q(identifier.codeType)});
        }
        if (m_bKeepAddresses) {
            row.entry.address = QStringList{q(libraryEntry.address1), q(libraryEntry.address2),
                                            q(libraryEntry.city),     q(libraryEntry.state),
                                            q(libraryEntry.zip),      q(libraryEntry.telephone),
                                            q(libraryEntry.specialtyCode), primaryType,
                                            primaryId,                   npi};
        }
        loaded.push_back(std::move(row));
    }

    clear();
    m_entries.clear();
    addItem(QString(), QVariant::fromValue<qlonglong>(0));
    m_entries.push_back({});
    int selected = 0;
    for (Loaded& row : loaded) {
        if (row.id == recId) selected = count();
        addItem(row.name, QVariant::fromValue<qlonglong>(row.id));
        m_entries.push_back(std::move(row.entry));
    }
    setCurrentIndex(selected);
}

void CPhysicianCombo::SelectRecord(long recId) {
    if (recId == 0) {
        setCurrentIndex(count() > 0 ? 0 : -1);
        return;
    }
    const int index = findData(QVariant::fromValue<qlonglong>(recId));
    if (index >= 0) {
        setCurrentIndex(index);
    } else {
        FillList(recId);
    }
}

const CPhysicianCombo::Entry* CPhysicianCombo::SelectedEntry() const {
    const int index = currentIndex();
    if (index < 0 || index >= static_cast<int>(m_entries.size())) return nullptr;
    return &m_entries[static_cast<std::size_t>(index)];
}

void CPhysicianCombo::UpdateLinkedFields() {
    const int index = currentIndex();
    if (index < 0) return;
    const qlonglong recId = itemData(index).toLongLong();
    showText(m_pRecordIDField, QString::number(recId));
    const bool emptyEntry = recId == 0;
    if (emptyEntry) {
        for (QLineEdit* field : {m_pQualifierField, m_pSecondaryIDField, m_pNPIField}) showEntryText(field, false, {});
        return;
    }
    for (QLineEdit* field : {m_pQualifierField, m_pSecondaryIDField, m_pNPIField}) lockField(field, true);

    const Entry* entry = SelectedEntry();
    const std::vector<Identifier> none;
    const std::vector<Identifier>& identifiers = entry != nullptr ? entry->identifiers : none;
    if (m_pSecondaryIDField != nullptr) {
        // The last identifier that is for this payer or for all payers wins.
        const auto found = std::find_if(identifiers.rbegin(), identifiers.rend(), [this](const Identifier& id) {
            return !id.number.isEmpty() && (id.payer == m_lCurrentPayer || id.payer == 0);
        });
        const bool any = found != identifiers.rend();
        showText(m_pSecondaryIDField, any ? found->number : QString());
        showText(m_pQualifierField, any ? found->codeType : QString());
    }
    showText(m_pNPIField, identifiers.size() > 1 ? identifiers[1].number : QString());
}

QString CPhysicianCombo::GetAddressText() const {
    if (!m_bKeepAddresses) return {};
    const Entry* entry = SelectedEntry();
    if (entry == nullptr || entry->address.isEmpty()) return {};
    return entry->address.join(QLatin1Char('\t'));
}

void CPhysicianCombo::ShowAddress() {
    const bool hasAddress = !GetAddressText().isEmpty();
    const QStringList parts = hasAddress ? SelectedEntry()->address : QStringList();
    showEntryText(m_pStreetField, hasAddress, parts.value(0));
    QString city = parts.value(2);
    if (!parts.value(3).isEmpty()) city += QLatin1Char(' ') + parts.value(3);
    if (!parts.value(4).isEmpty()) city += QLatin1Char(' ') + parts.value(4);
    showEntryText(m_pCityField, hasAddress, city);
    if (m_pTelephoneField != nullptr) {
        // A disabled telephone shows an entry's number.
        if (hasAddress || !m_pTelephoneField->isEnabled()) showTelephone(m_pTelephoneField, parts.value(5));
        m_pTelephoneField->SetEnabled(!hasAddress);
    }
    showEntryText(m_pPrimaryIDField, hasAddress, parts.value(8));

    if (m_pRadioOwner == nullptr || m_nRadioOther == 0) return;
    if (hasAddress) {
        const QString type = parts.value(7);
        SelectRadio(type == QLatin1String("24")   ? m_nRadio24
                    : type == QLatin1String("34") ? m_nRadio34
                                                  : m_nRadioOther);
        EnableRadios(false);
        return;
    }
    // The user's own choice of ID type stays; an entry's, or none at all, becomes "other".
    bool userChoice = false;
    for (int id : {m_nRadio24, m_nRadio34, m_nRadioOther}) {
        const auto* button = qv::ui::findControl<QAbstractButton>(m_pRadioOwner, id);
        userChoice = userChoice || (button != nullptr && button->isEnabled() && button->isChecked());
    }
    if (!userChoice) SelectRadio(m_nRadioOther);
    EnableRadios(true);
}

void CPhysicianCombo::SelectRadio(int id) {
    if (m_pRadioOwner == nullptr) return;
    const int first = std::min({m_nRadio24, m_nRadio34, m_nRadioOther});
    const int last = std::max({m_nRadio24, m_nRadio34, m_nRadioOther});
    for (QAbstractButton* button : m_pRadioOwner->findChildren<QAbstractButton*>()) {
        const int buttonId = qv::ui::controlId(button);
        if (buttonId < first || buttonId > last || buttonId == id || !button->isChecked()) continue;
        // An exclusive radio button cannot be unchecked directly.
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(exclusive);
    }
    if (auto* chosen = qv::ui::findControl<QAbstractButton>(m_pRadioOwner, id)) chosen->setChecked(true);
}

void CPhysicianCombo::EnableRadios(bool enabled) {
    if (m_pRadioOwner == nullptr) return;
    for (int id : {m_nRadio24, m_nRadio34, m_nRadioOther}) {
        if (auto* button = qv::ui::findControl<QAbstractButton>(m_pRadioOwner, id)) button->setEnabled(enabled);
    }
}

void CPhysicianCombo::OnSelectionChange() {
    if (!m_bAddNew) ShowAddress();
    UpdateLinkedFields();
}

void CPhysicianCombo::focusInEvent(QFocusEvent* event) {
    CColorComboBox::focusInEvent(event);
    // Coming back from the dropped list or from another window is not a new visit of the field.
    if (!IsOwnPopupFocusChange(event) && event->reason() != Qt::ActiveWindowFocusReason) {
        m_textAtFocus = currentText();
    }
}

void CPhysicianCombo::keyPressEvent(QKeyEvent* event) {
    m_bCompletion = event->key() != Qt::Key_Delete && event->key() != Qt::Key_Backspace;
    CColorComboBox::keyPressEvent(event);
}

void CPhysicianCombo::focusOutEvent(QFocusEvent* event) {
    CColorComboBox::focusOutEvent(event);
    // Only the user's move to another control of the window leaves the field; switching to
    // another window or dropping the list does not.
    if (IsOwnPopupFocusChange(event) || event->reason() == Qt::ActiveWindowFocusReason) return;
    try {
        LeaveField();
    } catch (const qv::DbError& error) {
        // Nothing above an event handler could take the error: the user is told, the text stays.
        qv::messages().show({error.description(), "Quorvia", qv::MessageButtons::Ok, qv::MessageIcon::Error});
    }
}

void CPhysicianCombo::LeaveField() {
    const QString text = currentText().trimmed();
    if (text.isEmpty()) {
        setCurrentIndex(count() > 0 ? 0 : -1);
        showText(m_pRecordIDField, QStringLiteral("0"));
        ShowAddress();
        showText(m_pSecondaryIDField, QString());
    } else if (currentIndex() >= 0) {
        if (text != m_textAtFocus) UpdateLinkedFields();
    } else if (SelectString(text) >= 0) {
        if (text != m_textAtFocus) UpdateLinkedFields();
    } else if (!m_bAddNew) {
        // A free-text name: no library entry stands behind it, nor the identifiers the entry
        // chosen before put on the screen.
        showText(m_pRecordIDField, QStringLiteral("0"));
        for (QLineEdit* field : {m_pQualifierField, m_pSecondaryIDField, m_pNPIField}) showEntryText(field, false, {});
        ShowAddress();
    } else {
        if (!OfferToAdd(text)) showText(m_pRecordIDField, QStringLiteral("0"));
        showText(m_pSecondaryIDField, QString());
    }
    if (isVisible()) repaint();
    if (!m_bAddNew) ShowAddress();
}

bool CPhysicianCombo::OfferToAdd(const QString& name) {
    const qv::Message question{"'" + name.toStdString() +
                                   "' does not exist in the Physician/Facility Library, do you want to add it?",
                               "Quorvia", qv::MessageButtons::YesNo, qv::MessageIcon::None};
    if (qv::messages().show(question) != qv::MessageAnswer::Yes) return false;
    const std::optional<long> added = AddPhysicianLibraryName(m_database, name.toStdString());
    if (!added) {
        qv::messages().show({IncompletePersonNameMessage("The physician", name.toStdString()) +
                                 "  It was not added to the Physician/Facility Library.",
                             "Quorvia", qv::MessageButtons::Ok, qv::MessageIcon::Warning});
        return false;
    }
    // Chosen by its new key: a name lookup could land on an older entry that begins the same.
    FillList(*added);
    UpdateLinkedFields();
    return true;
}
