// The check: its amount in words, its account and number checks, its add request and the modify
// it refuses.
#include "plimbex/transactions/AmountWords.h"
#include "plimbex/transactions/Check.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

namespace plimbex::test {
namespace {

struct WordsCase {
    std::int64_t raw;  // ten-thousandths
    const char* words;
};

class AmountWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(AmountWords, SpellsTheAmountForTheCheckFace) {
    EXPECT_EQ(AmountInWords(qv::Currency::fromRaw(GetParam().raw)), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, AmountWords,
    ::testing::Values(WordsCase{0, "Zero and 0/100"}, WordsCase{500, "Zero and 5/100"},
                      WordsCase{152500, "Fifteen and 25/100"}, WordsCase{401000, "Forty  and 10/100"},
                      WordsCase{1000000, "One Hundred  and 0/100"}, WordsCase{9900, "Zero and 99/100"},
                      WordsCase{12345600, "One thousand Two Hundred Thirty Four and 56/100"},
                      WordsCase{10000050000, "One million Five and 0/100"},
                      WordsCase{123456789000, "Twelve million Three Hundred Forty Five thousand Six Hundred Seventy Eight and 90/100"},
                      WordsCase{9999999900, "Nine Hundred Ninety Nine thousand Nine Hundred Ninety Nine and 99/100"},
                      WordsCase{130000, "Thirteen and 0/100"}, WordsCase{3050000, "Three Hundred Five and 0/100"},
                      // Cents first: 40.9999 is forty-one dollars, halves go to the even cent.
                      WordsCase{409999, "Forty One and 0/100"}, WordsCase{10050, "One and 0/100"},
                      WordsCase{10150, "One and 2/100"},
                      WordsCase{9999999999900, "Nine Hundred Ninety Nine million Nine Hundred Ninety Nine thousand "
                                               "Nine Hundred Ninety Nine and 99/100"},
                      WordsCase{12340000000000, "Twelve Hundred Thirty Four million and 0/100"},
                      WordsCase{20999999999900, "Twenty Hundred Ninety Nine million Nine Hundred Ninety Nine thousand "
                                                "Nine Hundred Ninety Nine and 99/100"}));

TEST(AmountWordsLimits, NoWordsBelowZeroOrFromTwoThousandOneHundredMillion) {
    // 2,099,999,999.9999 is 2,100 million once taken to the cent.
    for (std::int64_t raw : {std::int64_t{-1}, std::int64_t{-10000}, std::int64_t{21000000000000},
                             std::int64_t{20999999999999}}) {
        EXPECT_EQ(RaisedBy([&] { AmountInWords(qv::Currency::fromRaw(raw)); }).number, 5) << raw;
    }
}

using CheckTest = InvoiceTest;

TEST_F(CheckTest, TheAccountMustBeABankAndAPrintedCheckHasNoNumber) {
    ::Check check;
    EXPECT_EQ(RaisedBy([&] { check.Account("Freight"); }).number, comNumber(0x800407E3));
    EXPECT_EQ(RaisedBy([&] { check.Account(""); }).number, comNumber(0x800407E3));
    check.Account("Checking");
    check.ItemLines()->Add("Consult");
    check.RefNumber("1001");
    check.IsToBePrinted(true);
    EXPECT_FALSE(check.Validate());
    EXPECT_EQ(ErrorLines(*check.Errors()),
              std::vector<std::string>{"800408FC|Check|You cannot specify a check number for a check to be printed"});
    check.IsToBePrinted(false);
    EXPECT_TRUE(check.Validate());
}

TEST_F(CheckTest, TheAmountFollowsTheLinesAndIsSpelled) {
    ::Check check;
    check.ItemLines()->Add("Consult")->Amount(Cents(1000));
    check.ItemLines()->Add("Consult")->Amount(Cents(1000));
    check.ExpenseLines()->Add("Freight", Cents(550));
    EXPECT_EQ(check.Amount(), Cents(2550));
    EXPECT_EQ(check.AmountAsString(), "Twenty Five and 50/100");
    check.Amount(Cents(-1));
    EXPECT_EQ(RaisedBy([&] { check.AmountAsString(); }).number, 5);
}

TEST_F(CheckTest, TheAddRequestAndTheRefusedModify) {
    UseSession("6.0");
    ::Check check;
    check.Account("Checking");
    check.PayeeEntity("Anyone & Co");
    check.TxnDate(Day(2006, 1, 3));
    check.ExpenseLines()->Add("Freight", Cents(725));
    EXPECT_EQ(AddRequest(check),
              "<CheckAddRq requestID = \"1\"><CheckAdd><AccountRef><FullName>Checking</FullName></AccountRef>"
              "<PayeeEntityRef><FullName>Anyone &amp; Co</FullName></PayeeEntityRef><TxnDate>2006-01-03</TxnDate><Memo>"
              "</Memo><Address><Addr1></Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4><Addr5></Addr5><City>"
              "</City><State></State><PostalCode></PostalCode><Country></Country></Address><IsToBePrinted>0"
              "</IsToBePrinted><ExpenseLineAdd><AccountRef><FullName>Freight</FullName></AccountRef><Amount>7.25"
              "</Amount><Memo></Memo></ExpenseLineAdd></CheckAdd></CheckAddRq>");
    Element element("<CheckRet><TxnID>K-1</TxnID><AccountRef><FullName>Gone</FullName></AccountRef><Amount>12.00"
                    "</Amount><Tax1Total>1.00</Tax1Total><ExpenseLineRet><TxnLineID>1</TxnLineID></ExpenseLineRet>"
                    "</CheckRet>");
    check.FromDom(element.node());
    EXPECT_EQ(RaisedBy([&] { check.Memo("x"); }).number, comNumber(0x800403EA));
    EXPECT_EQ(RaisedBy([&] { ModRequest(check); }).text, "ModRq not supported");
    // A Clean check still has its account checked; its lines are not looked at.
    QueueNotFound("AccountQueryRs");
    EXPECT_FALSE(check.Validate());
    EXPECT_EQ(ErrorLines(*check.Errors()), std::vector<std::string>{"800403F6|Check|Invalid account specified"});
}

}  // namespace
}  // namespace plimbex::test
