// The customer linking screen: the accounting customers of a name range beside the billing
// patients of a group (or all payers), and the buttons that link, unlink and copy between them.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTreeWidget;

class frmCustomers : public QDialog {
    Q_OBJECT
public:
    explicit frmCustomers(QWidget* parent = nullptr);

    void Form_Load();
    void LoadQvGroupList();
    void LoadQvPatientList();
    void LoadQvPayerList();
    void LoadQBCustomerList();
    void cmdButton_Click(int index);
    void optList_Click(int index);
    void lvQBCustomers_ColumnClick(int column);
    void cmdSelectAll(std::int16_t which);
    void cmdClearQvChecks();
    void cmdClearQBChecks();

private:
    bool Patients() const;
    // The patients of the chosen group or all payers, as the option says.
    void ReloadBillingList();
    // Runs a procedure under its own error handler: "frmCustomers: <name>: <description>".
    void Guarded(const char* procedure, const std::function<void()>& body);
    void cmdLink();
    void cmdUnlinkRecords();
    void cmdAutoLink();
    void cmdCopyQvtoQB();
    void cmdCopyQBtoQv();

    QTabBar* tabStrip_ = nullptr;
    QTreeWidget* lvQBCustomers_ = nullptr;
    QTreeWidget* lvQvPatients_ = nullptr;
    std::array<QPushButton*, 10> cmdButton_{};
    std::array<QRadioButton*, 2> optList_{};
    QLabel* lblGroupName_ = nullptr;
    QComboBox* cmbPatientGroup_ = nullptr;
    int sortColumn_ = 0;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
