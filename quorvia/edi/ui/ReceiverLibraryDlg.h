// "Submitter/Receiver Library" (dialog 316): the named submitter/receiver entries whose values
// go into a claim file's envelope, submitter and receiver names, with the export format and the
// strip and zip choices of each.
#pragma once

#include <QDialog>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QListWidget;

class CReceiverLibraryDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 316;
    static constexpr int IDC_ENTRY_NAME = 1996;
    static constexpr int IDC_FORMAT = 2006;
    static constexpr int IDC_SUBMITTER_TYPE = 1973;
    static constexpr int IDC_FIRST_NAME = 1985;
    static constexpr int IDC_PASSWORD = 2000;
    static constexpr int IDC_ID = 2003;
    static constexpr int IDC_LIST = 1979;
    static constexpr int IDC_NEW = 1992;
    static constexpr int IDC_DELETE = 1994;

    explicit CReceiverLibraryDlg(QWidget* parent = nullptr);
    // The entry the opener has selected; -1 for none.
    void SetPreselect(long entryId) { preselect_ = entryId; }
    void OnInitDialog();

    void LoadList(const std::string& idText);
    void LoadEntry();
    void NewEntry();
    // False when the caller must not go on (Cancel, or the entry could not be saved).
    bool SaveEntry(bool ask);
    void UpdateFirstNameState();
    // Asked when a stored entry is saved under another name: Yes renames it, No (the answer of
    // Enter) saves a new entry.
    static std::string RenameQuestion(const std::string& stored, const std::string& typed);
    // Told when the name typed for a new entry, or over a stored one, is another entry's: names
    // that entry as it is stored and listed.
    static std::string NameTakenMessage(const std::string& stored);
    bool Changed() const { return changed_; }
    QListWidget* List() const { return list_; }

    void accept() override;   // Save
    void reject() override;   // Close and Esc

private:
    // The steps of building the window.
    void createFieldControls();
    QGroupBox* createFieldGroup(const char* title, std::initializer_list<std::initializer_list<int>> rows,
                                bool captionsAbove);
    QHBoxLayout* createButtons();
    void layOut();

    std::string fieldText(int id) const;
    // What refuses saving the fields as they stand: no name, or a name that would make a second
    // entry of a name the library holds; empty when they can be saved. Tells nothing; a failing
    // look-up throws qv::DbError.
    std::string saveRefusal(const std::string& name) const;
    void fitListToEntries();
    // Puts the list's highlight on the entry the fields hold, or on none.
    void showListRow(int row);
    void onDelete();
    void onNew();
    void onListSelection();
    void markChanged() { changed_ = true; }
    int selectedRow() const;
    long selectedListId() const;

    std::map<int, QWidget*> fields_;   // the entry's controls by id
    std::vector<QWidget*> tabOrder_;
    QListWidget* list_ = nullptr;
    QComboBox* format_ = nullptr;
    QLineEdit* idText_ = nullptr;
    long preselect_ = -1;
    std::string loadedName_;   // the stored name of the entry the fields hold
    bool changed_ = false;
    bool loading_ = false;
    int shownRow_ = -1;   // the list row whose entry the fields hold
};
