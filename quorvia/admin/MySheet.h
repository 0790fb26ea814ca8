// The property sheet of the Options command: tabbed pages with OK and Cancel and no Apply. OK
// stays the default button on every page, so Enter anywhere closes the sheet with OK.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QPushButton;
class QTabWidget;

class CMySheet : public QDialog {
    Q_OBJECT

public:
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;
    static constexpr int kTabs = 12320;

    // What the sheet asks of a page; either may be left out.
    struct PageCalls {
        // Before the page is left or the sheet closes with OK; false keeps the page on screen.
        std::function<bool()> killActive;
        // When the sheet closes with OK, for each page that was shown in this run.
        std::function<void()> onOK;
    };

    CMySheet(const QString& caption, QWidget* parent = nullptr, int selectPage = 0);

    // The page's tab shows `tab`, its window title with the tab's Alt letter; the sheet owns the page.
    void AddPage(QWidget* page, const QString& tab, PageCalls calls = {});
    QTabWidget* tabs() const { return m_tabs; }
    QPushButton* okButton() const { return m_ok; }

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Page {
        QWidget* widget;
        PageCalls calls;
        bool shown = false;
    };

    void onPageChanged(int index);
    void buttonsLastInTabOrder();
    bool leavePage(int index);

    QTabWidget* m_tabs;
    QPushButton* m_ok;
    std::vector<Page> m_pages;
    int m_selectPage;
    int m_current = -1;
    bool m_switchingBack = false;
};
