// Every window of QvLink (the options tab by tab), shown offscreen at the size it opens with and at
// its minimum size and audited for cut texts and titles, identifier captions, overlapping controls,
// a jumping Tab order, Alt letters two controls share or a control lacks, and lists wider than
// they show.
#include "qvlink/core/tests/ClaimListData.h"
#include "qvlink/core/tests/QvLinkFixture.h"
#include "qvlink/ui/frmCustomers.h"
#include "qvlink/ui/frmInvoices.h"
#include "qvlink/ui/frmMain.h"
#include "qvlink/ui/frmOptions.h"
#include "qvlink/ui/frmSplash.h"

#include "platform/uitesting/WindowAudit.h"

#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

class QvLinkWindowAudit : public qvlink::test::QvLinkFixture {
protected:
    void expectWhole(QWidget& window, const char* name) {
        const QStringList findings = qv::ui::auditEveryCheck(&window, QString::fromLatin1(name));
        EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(QvLinkWindowAudit, EveryWindowReadsWhole) {
    MakeBillingDatabase();
    qvlink::test::WriteClaimListData(databasePath);
    auto company = std::make_shared<plimbex::test::CompanyResponder>();
    company->accounts = {{"Income", "Income"}, {"Accounts Receivable", "AccountsReceivable"}, {"Checking", "Bank"}};
    company->items = {{"Office Visit", "ItemService"}, {"Check", "ItemPayment"}};
    company->AddCustomer("Baker, Bob");
    ConnectTo(company);

    frmSplash splash;
    expectWhole(splash, "Splash");
    frmMain main;
    expectWhole(main, "Main window");
    frmOptions options;
    // Each tab shows controls of its own, with letters of their own.
    auto* tabs = options.findChild<QTabWidget*>(QStringLiteral("tabOptions"));
    ASSERT_NE(tabs, nullptr);
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        expectWhole(options, QStringLiteral("Options, tab \"%1\"").arg(tabs->tabText(tab).remove(QLatin1Char('&'))).toUtf8().constData());
    }
    frmCustomers customers;
    expectWhole(customers, "Customers");
    frmInvoices invoices;
    invoices.reportFolder = QV_SHIPPED_REPORTS;
    expectWhole(invoices, "Claim list");
}

}  // namespace
