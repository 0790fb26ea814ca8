// The Recurring Claims dialog (300): the schedule rows not entered yet, checked ones entered as
// new claims or deleted. A row of a date entered already is listed, never ticked, said at
// opening and refused by the entry: it is left for the clerk to delete. The caller holds the
// recurring-claims lock while it runs.
#pragma once

#include <QDialog>

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv {
class Database;
}

class CRecurringClaims : public QDialog {
public:
    static constexpr int IDD = 300;
    static constexpr int IDC_LIST = 1000;
    static constexpr int IDC_SHOW_ALL = 1001;
    static constexpr int IDC_COPY_ADJUSTMENTS = 1002;
    static constexpr int IDC_SELECT_ALL = 1003;
    static constexpr int IDC_DESELECT_ALL = 1004;
    static constexpr int IDC_DELETE = 1005;
    static constexpr int IDC_REPORT = 1006;
    enum Column { NameColumn, OriginalDateColumn, NewDateColumn, ClaimIdColumn, RecurringIdColumn };

    CRecurringClaims(qv::Database& database, QWidget* parent = nullptr);

    // Fills the list from the database; the new rows are not checked.
    void LoadList();
    QTreeWidget* List() const { return list_; }

private:
    // Every row checked or unchecked; a row of a date entered already is never checked by it.
    void checkAll(bool checked);
    static long enteredAs(const QTreeWidgetItem* item);
    void tellRowsOfEnteredDates();
    void enterSelected();
    void deleteSelected();
    void sortBy(int column);

    qv::Database& database_;
    QTreeWidget* list_ = nullptr;
    QCheckBox* showAll_ = nullptr;
    QCheckBox* copyAdjustments_ = nullptr;
    int sortColumn_ = -1;
    bool ascending_ = true;
};
