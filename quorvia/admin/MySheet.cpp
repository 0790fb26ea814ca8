// The Options command's tabbed sheet with OK and Cancel, OK the default on every page.
#include "quorvia/admin/MySheet.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/WindowLayout.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CMySheet::CMySheet(const QString& caption, QWidget* parent, int selectPage)
    : QDialog(parent), m_tabs(new QTabWidget(this)), m_selectPage(selectPage) {
    setWindowTitle(caption);
    qv::ui::setControlId(m_tabs, kTabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    qv::ui::setControlId(m_ok, kOk);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Cancel), kCancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CMySheet::onPageChanged);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
}

void CMySheet::AddPage(QWidget* page, const QString& tab, PageCalls calls) {
    m_pages.push_back({page, std::move(calls)});
    m_tabs->addTab(page, tab);
    buttonsLastInTabOrder();
}

void CMySheet::buttonsLastInTabOrder() {
    // A page's controls, and a field a page makes as it fills, join the window's Tab order after
    // the sheet's buttons; OK and Cancel go back to its end.
    qv::ui::placeLastInTabOrder(this, {m_ok, qv::ui::findControl(this, kCancel)});
}

void CMySheet::showEvent(QShowEvent* event) {
    // A focused push button would otherwise become the default while it has the focus.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    m_ok->setDefault(true);
    buttonsLastInTabOrder();
    if (m_current < 0 && !m_pages.empty()) {
        const int first = m_selectPage >= 0 && m_selectPage < static_cast<int>(m_pages.size()) ? m_selectPage : 0;
        if (m_tabs->currentIndex() == first) onPageChanged(first);
        else m_tabs->setCurrentIndex(first);
    }
    QDialog::showEvent(event);
}

bool CMySheet::leavePage(int index) {
    if (index < 0 || index >= static_cast<int>(m_pages.size())) return true;
    const auto& check = m_pages[index].calls.killActive;
    return !check || check();
}

void CMySheet::onPageChanged(int index) {
    if (m_switchingBack || index < 0) return;
    if (m_current >= 0 && m_current != index && !leavePage(m_current)) {
        m_switchingBack = true;
        m_tabs->setCurrentIndex(m_current);
        m_switchingBack = false;
        return;
    }
    m_current = index;
    m_pages[index].shown = true;
    buttonsLastInTabOrder();
}

void CMySheet::accept() {
    if (!leavePage(m_current)) return;
    for (Page& page : m_pages) {
        if (page.shown && page.calls.onOK) page.calls.onOK();
    }
    QDialog::accept();
}
