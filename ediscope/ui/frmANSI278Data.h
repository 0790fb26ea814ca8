// The authorization results window: every requested service of the 278 analyzed last, saved
// as a workbook beside the file and imported into the billing database on request.
#pragma once

#include "ediscope/engine/modUtilities.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QTableWidget;

class frmANSI278Data : public QDialog {
public:
    // One grid row: the 14 cells, null for an empty value.
    using Row = std::array<modUtilities::Variant, 14>;

    explicit frmANSI278Data(QWidget* parent = nullptr);

    static void ShowModal();
    // What "&Import Auths into Quorvia" runs: true when the import went through. Returns the
    // one it replaces; without one the window says the import is not available.
    using AuthorizationImport = std::function<bool()>;
    static AuthorizationImport SetAuthorizationImport(AuthorizationImport import);

    // The rows filled from the program's 278 model, in file order.
    const std::vector<Row>& Rows() const { return rows_; }
    // The path the workbook is saved under.
    static std::string WorkbookPath();

private:
    void Write278RecordsToArray(std::vector<Row>& rows);
    void Form_Load();
    void cmdExportToExcel_Click();
    void cmdImportAuths_Click();
    void saveWorkbook(const std::string& path) const;

    std::vector<Row> rows_;
    QTableWidget* fg_ = nullptr;
};
