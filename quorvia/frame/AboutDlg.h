// The About box: program, release, contacts and the database in use, and the button that shows
// the database-location log.
#pragma once

#include <QDialog>
#include <string>

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 100;
    static constexpr int IDC_VERSION_TEXT = 1331;
    static constexpr int IDC_DB_LOCATION_LOG = 2011;

    explicit CAboutDlg(QWidget* parent = nullptr);

    // The whole text of static 1331 for the current settings.
    static std::string VersionText();
};
