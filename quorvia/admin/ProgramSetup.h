// The first run's wizard: a welcome page, then Provider Information for the current group.
#pragma once

#include <QDialog>
#include <QWidget>

class CCompanyPropPage;
class QPushButton;
class QStackedWidget;

// The welcome page: what the next page is for and where to find it later.
class CProgramSetup : public QWidget {
    Q_OBJECT

public:
    static constexpr int IDD = 195;
    explicit CProgramSetup(QWidget* parent = nullptr);
};

class CProgramSetupWizard : public QDialog {
    Q_OBJECT

public:
    static constexpr int kCancel = 2;
    static constexpr int kPages = 12320;
    static constexpr int kBack = 12323;
    static constexpr int kNext = 12324;
    static constexpr int kFinish = 12325;

    // Titled with the program's title; opens on the welcome page.
    explicit CProgramSetupWizard(QWidget* parent = nullptr);

    QWidget* currentPage() const;
    CCompanyPropPage* providerPage() const { return m_provider; }

public slots:
    // Finish: the provider page writes the group's row, says what electronic claims still need of
    // the chosen library entries, and the wizard closes.
    void accept() override;

private:
    void showPage(int index);

    QStackedWidget* m_pages;
    CCompanyPropPage* m_provider;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_finish = nullptr;
};

// Runs the wizard; true after Finish. Cancel writes nothing.
bool RunProgramSetup(QWidget* parent);
