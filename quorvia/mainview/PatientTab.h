// The small sub-pages of the payer page, each a few columns of the patient row: Notes (dialog
// 203), ID Numbers (205) and Indicators (206). Esc puts the row's values back; Enter moves on.
#pragma once

#include <QWidget>

#include <vector>

class CPatientSet;
class QFormLayout;

class CPatientTab : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Edit, MultiLine, Check, Hidden };
    struct Field {
        int id;
        const char* label;
        const char* column;
        int limit;   // characters; 0: none
        Kind kind;
    };

    CPatientTab(int dialogId, std::vector<Field> fields, QWidget* parent = nullptr);

    void SetPatientSet(CPatientSet* patients) { patients_ = patients; }
    // Load (false) shows the row; save (true) writes the controls into it. A value the column
    // cannot take is shown with its column's name and answers false.
    virtual bool UpdateData(bool save);
    bool IsModified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    virtual void SetReadOnly(bool readOnly);
    // The field that takes the focus when the sub-page is shown.
    QWidget* FirstField() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void markChanged();

    CPatientSet* patients_ = nullptr;
    QFormLayout* form_ = nullptr;
    bool loading_ = false;

private:
    std::vector<Field> fields_;
    bool modified_ = false;
};

class CNotesTab : public CPatientTab {
    Q_OBJECT
public:
    static constexpr int IDD = 203;
    explicit CNotesTab(QWidget* parent = nullptr);
};

class CIDNumbersTab : public CPatientTab {
    Q_OBJECT
public:
    static constexpr int IDD = 205;
    explicit CIDNumbersTab(QWidget* parent = nullptr);
};

class CIndicatorsTab : public CPatientTab {
    Q_OBJECT
public:
    static constexpr int IDD = 206;
    explicit CIndicatorsTab(QWidget* parent = nullptr);
};
