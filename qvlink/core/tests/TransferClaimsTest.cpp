#include "qvlink/core/TransferMarks.h"
#include "qvlink/core/tests/TransferFixture.h"

#include <gtest/gtest.h>

namespace {

using qvlink::ClaimListRow;
using qvlink::test::TransferFixture;

class TransferRun : public TransferFixture {};

TEST_F(TransferRun, OneInvoicePerClaimSendsItsLinesAndMarksTheClaim) {
    Option("ItemCodePrefix", "Proc");
    const auto patient = Patient("O'Brien", "Zoë & Al");
    const auto claim = Claim(patient);
    Line(claim, patient, {.fromDate = "2024-03-01", .cpt = "99213", .chargesCents = 10000, .days = 2,
                          .productCode = "a1"});
    Line(claim, patient, {.fromDate = "2024-03-02", .cpt = std::nullopt, .chargesCents = 3333, .days = std::nullopt});
    Execute("INSERT INTO \"Procedure Code Library\" (\"ProcCode\", \"ProcProductCode\", \"ProcDescription\", "
            "\"ProcContractID\") VALUES ('99213', 'A1', 'Office visit', 0)");

    Run({ClaimRow(claim, patient, "O'Brien, Zoë & Al")});

    ASSERT_EQ(company->invoices.size(), 1u);
    const auto& invoice = LastInvoice();
    EXPECT_EQ(invoice.customer, "O'Brien, Zoë & Al");
    EXPECT_EQ(invoice.refNumber, "1001");
    EXPECT_EQ(invoice.txnDate, "2024-03-05");
    EXPECT_EQ(invoice.arAccount, "Accounts Receivable");
    EXPECT_EQ(invoice.memo, "3/1/2024: First Date Of Service");
    ASSERT_EQ(invoice.lines.size(), 2u);
    EXPECT_EQ(invoice.lines[0].item, "Proc:99213");
    EXPECT_EQ(invoice.lines[0].description, "3/1/2024 - 99213 - Office visit");
    EXPECT_EQ(std::stod(invoice.lines[0].quantity), 2.0);
    EXPECT_EQ(std::stod(invoice.lines[0].rate), 50.0);
    EXPECT_EQ(invoice.lines[0].amount, "100.00");
    EXPECT_EQ(invoice.lines[0].serviceDate, "2024-03-01");
    EXPECT_EQ(invoice.lines[1].item, "Proc:Procedure");
    EXPECT_EQ(invoice.lines[1].description, "3/2/2024 - Procedure");
    EXPECT_EQ(std::stod(invoice.lines[1].quantity), 1.0);
    EXPECT_EQ(invoice.lines[1].amount, "33.33");
    EXPECT_EQ(invoice.balanceCents, 10000 + 3333);
    // The prefix item and the code items were made, the code items under the prefix.
    std::vector<std::string> items;
    for (const auto& item : company->items) items.push_back(item.name);
    EXPECT_EQ(items, (std::vector<std::string>{"Proc", "Proc:99213", "Proc:Procedure"}));

    EXPECT_EQ(Text("SELECT \"ClaimQBInvoiceNumber\" FROM \"Claim Form Table\""), "1001");
    EXPECT_TRUE(Text("SELECT \"ClaimQBTransferred\" FROM \"Claim Form Table\" WHERE \"ClaimQBTransferred\" LIKE '____-__-__ __:__:__'"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM \"Billing Item Table\" WHERE \"ServiceQBInvoiceNumber\" = '1001'"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM \"Billing Item Table\" WHERE \"ServiceQBTransferred\" IS NULL"), 2);
    EXPECT_EQ(view.unchecked, (std::vector<int>{1}));
    EXPECT_EQ(view.progressMaximum, 2);
    EXPECT_EQ(view.progressValues, (std::vector<int>{1, 2}));
    EXPECT_EQ(view.loads, 1);
    EXPECT_EQ(view.statuses.back(), "Ready");
    EXPECT_NE(LogText().find(" - 1 Claims and 0 payments transferred to QuickBooks.\r\n"), std::string::npos);
    EXPECT_FALSE(ViewerOpened());
}

}  // namespace
