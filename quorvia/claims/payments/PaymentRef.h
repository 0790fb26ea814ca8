// "Payment Reference Lookup" (dialog 260): the payments found by a typed Reference 1 or
// Reference 2, totalled by the first column (regrouped by dragging headings); a double-click
// gives the payment's claim, patient and line to the caller.
#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class CVSFlexGrid;
class QLineEdit;

namespace qv {
class Database;
}

class PaymentRef : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 260;
    static constexpr int kRef1 = 1340, kRef2 = 1341, kGrid = 1342;

    // Searches read through a private connection to database's file.
    explicit PaymentRef(qv::Database& database, QWidget* parent = nullptr);

    // Read after OK; empty until a row is double-clicked.
    QString m_strClaimID, m_strPatientID, m_strLineGuid;

    // A search by the first (1) or second (2) reference, as leaving its edit runs it.
    void Search(int reference);
    // The field order shown, as indexes into the query's seven fields.
    const std::vector<int>& ColumnOrder() const { return order_; }
    // Moves the shown column from to position to, as a drag of its heading does.
    void MoveColumn(int from, int to);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillGrid();
    void groupTotals();

    qv::Database& database_;
    CVSFlexGrid* grid_;
    QLineEdit* ref1_;
    QLineEdit* ref2_;
    // The last search's rows, each field as text in the query's order.
    std::vector<std::vector<QString>> rows_;
    std::vector<int> order_{0, 1, 2, 3, 4, 5, 6};
};
