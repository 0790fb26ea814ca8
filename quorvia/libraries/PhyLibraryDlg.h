// "Physician/Facility Library" (dialog 250): the providers and facilities claims name, with
// their further ID numbers per payer in a grid, the NPI registry link, the usage-checked delete
// and the two provider reports.
#pragma once

#include "quorvia/libraries/io/PhysicianStore.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <map>

class CHyperlinkStatic;
class CTextGridComboBox;
class CVSFlexGrid;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;

// The NPI registry's search page for the typed names, always over https, the names encoded.
QString BuildNpiLink(const QString& host, bool person, const QString& lastName, const QString& firstName,
                     const QString& state);

class CPhyLibraryDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 250;
    static constexpr int IDC_LIST = 1801;
    static constexpr int IDC_PERSON = 1802;
    static constexpr int IDC_NON_PERSON = 1803;
    static constexpr int IDC_LAST_NAME = 1804;
    static constexpr int IDC_FIRST_NAME = 1805;
    static constexpr int IDC_MIDDLE = 1806;
    static constexpr int IDC_TAX_ID_TYPE = 1807;
    static constexpr int IDC_TAX_ID = 1808;
    static constexpr int IDC_ADDRESS1 = 1809;
    static constexpr int IDC_ADDRESS2 = 1810;
    static constexpr int IDC_CITY = 1811;
    static constexpr int IDC_STATE = 1812;
    static constexpr int IDC_ZIP = 1813;
    static constexpr int IDC_FULL_NAME = 1814;
    static constexpr int IDC_SPECIALTY = 1815;
    static constexpr int IDC_EMAIL = 1816;
    static constexpr int IDC_FAX = 1817;
    static constexpr int IDC_TELEPHONE = 1818;
    static constexpr int IDC_CLASSIFICATION = 1819;
    static constexpr int IDC_NOTES = 1820;
    static constexpr int IDC_NPI = 1821;
    static constexpr int IDC_NPI_LINK = 1822;
    static constexpr int IDC_GRID = 1823;
    static constexpr int IDC_NEW = 1824;
    static constexpr int IDC_DELETE = 1172;
    static constexpr int IDC_USAGE_REPORT = 1825;
    static constexpr int IDC_LIST_REPORT = 1826;

    // Grid columns.
    enum { ColDel = 0, ColPayer = 1, ColType = 2, ColNumber = 3, ColRecId = 4 };

    explicit CPhyLibraryDlg(QWidget* parent = nullptr);
    ~CPhyLibraryDlg() override;

    void LoadListBox();
    void StartNewRecord();
    // A line of the entry list chosen.
    void OnSelchangePhylist(int row);
    // False when the entry could not be saved (or its ID rows were refused): the dialog stays on it.
    bool SaveIfDirty(bool ask);
    void OnSave();
    void OnNew();
    void OnPhydeletebutton();
    void UpdateNPILink();
    // A press in the grid's "Del" column.
    void OnGridDelete(long row);

    std::int64_t CurrentId() const { return currentId_; }
    bool Changed() const { return changed_; }
    CVSFlexGrid* Grid() const { return grid_; }

    void reject() override;

private:
    // The window's parts, built in the order Tab walks them.
    QGroupBox* buildEntryList();
    QGroupBox* buildProviderGroup();
    QGroupBox* buildAddressGroup();
    QGroupBox* buildIdentifierGroup();
    QGroupBox* buildLegacyIdGroup();
    QGroupBox* buildNotesGroup();
    QHBoxLayout* buildButtons();
    // An entry field of the given id and length (0: any) that marks the entry changed when typed in.
    // An edit stored in the column of the physician library, taking at most limit characters.
    QLineEdit* newEdit(int id, const char* column, int limit, QWidget* parent);
    void fillTaxIdTypes();
    void fillClassifications();
    void setUpIdGrid();
    void connectEntryControls();
    void connectGridCells();

    PhysicianEntry entryFromControls() const;
    // For a person whose first and last name are both empty: the name parts split from the full
    // name (SplitPersonName, as every screen splits a typed name) into their boxes, as the full
    // name is left, so the clerk sees them before the save.
    void splitFullNameIntoParts();
    // A person's first and last name, split from the full name when both are empty (and shown);
    // false, with the clerk told and the empty field focused, when one is still missing.
    bool completePersonName(PhysicianEntry& entry);
    void showEntry(const PhysicianEntry& entry);
    void applyEntityType();
    void LoadIDListBox(std::int64_t id);
    bool SaveIDNumbers();
    void onCellEdited(long row);
    void markChanged();

    std::int64_t currentId_ = 0;
    bool changed_ = false;
    bool loading_ = false;
    std::map<int, QLineEdit*> edits_;
    QListWidget* list_ = nullptr;
    QRadioButton* person_ = nullptr;
    QRadioButton* nonPerson_ = nullptr;
    CTextGridComboBox* taxType_ = nullptr;
    QComboBox* classification_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    CHyperlinkStatic* npiLink_ = nullptr;
    CVSFlexGrid* grid_ = nullptr;
};
