// The one window of Fennick and of Brenlow: duplicates check-marked in the upper list, the
// entry that replaces them selected in the lower list, Find and Replace merging each after a
// question. Controls are named as the programs name them (lblDatabaseFile, ListView1, Label1,
// ListView2, Label2, chkDelete, cmdCombine, cmdClose), so code and tests find them by name.
#pragma once

#include "shared/ui/ListViewEnh.h"
#include "utilities/merge/core/MergeKinds.h"

#include <QCheckBox>
#include <QLabel>
#include <QTreeWidget>
#include <QWidget>

#include <string>

struct MergeWindowSetup {
    const merge::MergeKind* kind;
    std::string title;             // the program's title: "Fennick" or "Brenlow"
    std::string designCaption;     // "Payer Library Clean Up Utility" ...
    std::string version;           // major.minor.revision
    std::vector<int> columnTwips;  // starting widths of the columns of both lists
    bool titleCaption = false;     // the caption shown is "<title> - Version <version>"
};

// The two programs' windows.
MergeWindowSetup FennickWindow();
MergeWindowSetup BrenlowWindow();

class frmMerge : public QWidget {
    Q_OBJECT
public:
    explicit frmMerge(MergeWindowSetup setup, QWidget* parent = nullptr);

    // Fills both lists from the list query and selects again what was selected.
    void LoadLists();
    void cmdCombine_Click();
    void ListView1_Click();
    void SetDatabaseFile(const std::string& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    MergeWindowSetup setup_;
    QLabel* lblDatabaseFile_ = nullptr;
    QTreeWidget* listView1_ = nullptr;
    QTreeWidget* listView2_ = nullptr;
    QCheckBox* chkDelete_ = nullptr;
    CListViewEnh enh1_;
    CListViewEnh enh2_;
};
