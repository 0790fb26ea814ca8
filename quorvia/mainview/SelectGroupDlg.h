// The group chooser (dialog 185): the patient groups by name, the current one marked; it also
// adds a group and deletes a group with all its patients.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QListWidget;
class QPushButton;

class CSelectGroupDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 185;
    static constexpr int IDC_LIST = 1300;
    static constexpr int IDC_NEW = 1297;
    static constexpr int IDC_DELETE = 1298;
    static constexpr int IDC_HELP = 1299;

    explicit CSelectGroupDlg(QWidget* parent = nullptr);
    // Empty gives "Group List".
    void SetCaption(const QString& caption) { caption_ = caption; }
    // The name prompt of "&New"; without one CNameInputDlg runs. Nothing on Cancel.
    void SetNameAsker(std::function<std::optional<std::string>()> ask) { askName_ = std::move(ask); }
    // Loads the list and selects the first group; the caption is set.
    void Prepare();
    std::string GetSelectedContractID() const { return std::to_string(chosen_); }
    QListWidget* List() const { return list_; }

    void accept() override;
    // After a delete a group must be chosen: leaving otherwise is refused.
    void reject() override;
    void OnNew();
    void OnDelete();

private:
    void LoadListBox();

    QString caption_;
    std::function<std::optional<std::string>()> askName_;
    long chosen_ = 0;
    QListWidget* list_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
