// The picker of a physician, organization or facility from the Physician/Facility Library.
// Choosing an entry fills the screen's linked fields with its data and locks them, so provider
// data is changed only in the library; with the add-new flag a typed name can become a new entry.
#pragma once

#include "quorvia/controls/ColorComboBox.h"

#include <QString>
#include <QStringList>
#include <vector>

class CMSMask;
class QLineEdit;

namespace qv {
class Database;
}

class CPhysicianCombo : public CColorComboBox {
    Q_OBJECT

public:
    // The library is read from, and new entries written to, database, which must outlive the combo.
    explicit CPhysicianCombo(qv::Database& database, QWidget* parent = nullptr);

    // The list shows entries of type "General" and, when given, of the first and the second type.
    void SetTypeFilter(const QString& firstType, const QString& secondType);
    // Loads the entries the type filter admits, and entry recId even when it does not, sorted by
    // name; the first item is always the empty entry (item data 0). Selects entry recId, or the
    // empty entry. Database errors are passed on as qv::DbError.
    void FillList(long recId);
    // 0 selects the empty entry; another id selects its item, loading the entry when the list
    // does not hold it.
    void SelectRecord(long recId);
    // Record id, secondary ID for the current payer, its qualifier and the NPI of the selection.
    void UpdateLinkedFields();
    // Street, city line, telephone, primary ID and tax-ID type of the selection: shown and locked
    // when the entry has address data, emptied and unlocked otherwise.
    void ShowAddress();
    // Ten tab-separated parts: address lines 1 and 2, city, state, zip, telephone, specialty,
    // primary code type, primary ID, NPI. "" when addresses are not kept or nothing is selected.
    QString GetAddressText() const;

    // Linked controls and settings, set by the owner right after construction; any may be left out.
    QLineEdit* m_pStreetField = nullptr;
    QLineEdit* m_pCityField = nullptr;
    CMSMask* m_pTelephoneField = nullptr;
    QLineEdit* m_pPrimaryIDField = nullptr;
    QWidget* m_pRadioOwner = nullptr;   // holds the tax-ID type radio buttons
    int m_nRadio24 = 0;                 // selected for primary code type "24"
    int m_nRadio34 = 0;                 // for "34"
    int m_nRadioOther = 0;              // for any other type
    long m_lCurrentPayer = 0;           // the [Payer Table] key whose secondary ID is shown
    QLineEdit* m_pRecordIDField = nullptr;
    QLineEdit* m_pQualifierField = nullptr;
    QLineEdit* m_pNPIField = nullptr;
    QLineEdit* m_pSecondaryIDField = nullptr;
    bool m_bKeepAddresses = false;      // load address data and show it
    bool m_bAddNew = false;             // offer to add a typed name that is not in the library

protected:
    bool CompletionEnabled() const override { return m_bCompletion; }
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // One identifier of an entry: payer -1 marks the primary ID, -2 the NPI, 0 all payers.
    struct Identifier {
        QString number;
        long payer = 0;
        QString codeType;
    };
    struct Entry {
        std::vector<Identifier> identifiers;
        QStringList address;   // the ten parts; empty when addresses are not kept
    };

    void OnSelectionChange();
    void LeaveField();
    // Adds the typed name to the library when the user agrees; true when it was added.
    bool OfferToAdd(const QString& name);
    const Entry* SelectedEntry() const;
    void SelectRadio(int id);
    void EnableRadios(bool enabled);

    qv::Database& m_database;
    std::vector<Entry> m_entries;   // one per list item
    QStringList m_types{QStringLiteral("General")};
    QString m_textAtFocus;
    bool m_bCompletion = true;
};
