// A text field that completes what the user types from an auto-fill list (cities, employers,
// plan names), selecting the completed tail so that the next character replaces it.
#pragma once

#include <QLineEdit>
#include <string>
#include <vector>

class CAutoFillEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CAutoFillEdit(QWidget* parent = nullptr);

    // The owner keeps the list alive as long as the field exists; the field never frees it.
    // Entries are auto-fill entries (parts separated by tabs, the first part the completion),
    // tried in list order. nullptr: no completion.
    void SetList(const std::vector<std::string>* list);

    const std::vector<std::string>* m_pList = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
