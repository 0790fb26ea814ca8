// The Tip of the Day dialog: one tip at a time from "tips.txt" beside the program, continuing
// where the last showing stopped, with the choice to show itself at every start.
// Its settings are in the profile's section "Tip": StartUp, FilePos, TimeStamp.
#pragma once

#include <QDialog>
#include <QString>

#include <cstdio>
#include <filesystem>

class QCheckBox;
class QLabel;
class QPushButton;

class CTipOfDayDlg : public QDialog {
    Q_OBJECT

public:
    // Control identifiers of the dialog.
    static constexpr int kClose = 1;
    static constexpr int kHeading = 1000;
    static constexpr int kShowAtStartup = 1001;
    static constexpr int kNextTip = 1002;
    static constexpr int kTipText = 1004;
    // The light-bulb picture drawn in the heading (":/quorvia/bitmaps/105.png").
    static constexpr int kBulbBitmap = 105;
    // A longer line is shown as several tips.
    static constexpr int kMaxTipLength = 999;

    // Reads "tips.txt" from the program folder.
    explicit CTipOfDayDlg(QWidget* parent = nullptr);
    // Reads the given tips file (tests).
    CTipOfDayDlg(QWidget* parent, const std::filesystem::path& tipsFile);
    // Stores the position after the last tip read in "FilePos" (when the file was open).
    ~CTipOfDayDlg() override;

    // Reads the next tip line into `text`, going round to the first after the last.
    void ReadNextTip(QString& text);

    // The "Show Tips on StartUp" check box; the start-up check reads it.
    bool m_bStartup = false;
    // The tip shown, with its line end.
    QString m_strTip;

public slots:
    // "Close": stores the check box in "StartUp" (0 = show at start-up).
    void accept() override;

private slots:
    void OnNextTip();

private:
    void Prepare(const std::filesystem::path& tipsFile);
    void BuildControls();

    std::FILE* m_pStream = nullptr;
    // False once a whole round of the file found no tip line.
    bool m_bHasTips = true;
    QCheckBox* m_startupBox = nullptr;
    QLabel* m_tipLabel = nullptr;
    QPushButton* m_nextButton = nullptr;
};
