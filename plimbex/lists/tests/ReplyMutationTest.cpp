// Seeded mutations of the reply fixtures: whatever a damaged reply holds, reading it into the
// records, or a commit's answers into its members, either works or raises the library's error,
// never crashes (the sanitizer pass runs it too).
#include "plimbex/lists/Customer.h"
#include "plimbex/lists/DateDrivenTerm.h"
#include "plimbex/lists/Employee.h"
#include "plimbex/lists/JobType.h"
#include "plimbex/lists/OtherName.h"
#include "plimbex/lists/PayrollItemWage.h"
#include "plimbex/lists/ShipMethods.h"
#include "plimbex/lists/Vendor.h"
#include "plimbex/lists/tests/EntityTestSupport.h"
#include "plimbex/testing/ReplyMutator.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

namespace {

using namespace plimbex::test;

// The position in this array picks the record class in the test below, so the two orders must
// agree. The last branch there is a plain else, so an eighth fixture without a branch of its own
// would be read as a wage item. The values mix amounts, percentages, dates, a duration and
// enumeration words, so that damage reaches many kinds of parsing.
const char* const kFixtures[] = {
    "<CustomerRet><ListID>1</ListID><Name>Ann</Name><IsActive>true</IsActive><Sublevel>1</Sublevel>"
    "<ParentRef><FullName>Acme</FullName></ParentRef><BillAddress><Addr1>1 Main</Addr1><State>IL</State>"
    "</BillAddress><Balance>12.50</Balance><CreditLimit>5%</CreditLimit><JobStatus>Closed</JobStatus>"
    "<JobEndDate>2005-04-01</JobEndDate><DeliveryMethod>Fax</DeliveryMethod><CreditCardInfo>"
    "<ExpirationMonth>7</ExpirationMonth></CreditCardInfo><TimeCreated>2005-01-02T10:11:12</TimeCreated>"
    "<DataExtRet><OwnerID>0</OwnerID><DataExtName>Color</DataExtName><DataExtValue>Red</DataExtValue></DataExtRet>"
    "</CustomerRet>",
    "<VendorRet><ListID>V</ListID><Name>Acme</Name><IsVendorEligibleFor1099>1</IsVendorEligibleFor1099>"
    "<VendorAddress><City>Peoria</City></VendorAddress><Balance>3.50</Balance><CreditLimit>1</CreditLimit>"
    "<OpenBalanceDate>2005-01-01</OpenBalanceDate><TermsRef><ListID>T</ListID></TermsRef></VendorRet>",
    "<EmployeeRet><ListID>E</ListID><Name>Ann</Name><Gender>Female</Gender><HiredDate>2001-03-04</HiredDate>"
    "<EmployeePayrollInfo><PayPeriod>Weekly</PayPeriod><Earnings><PayrollItemWageRef><FullName>Salary</FullName>"
    "</PayrollItemWageRef><RatePercent>5.5%</RatePercent></Earnings><SickHours><HoursAvailable>P1DT2H30M"
    "</HoursAvailable><AccrualPeriod>EveryPaycheck</AccrualPeriod></SickHours></EmployeePayrollInfo></EmployeeRet>",
    "<OtherNameRet><ListID>O</ListID><Name>Pat</Name><IsActive>false</IsActive><OtherNameAddress><Addr1>5 Elm"
    "</Addr1></OtherNameAddress><TimeCreated>2005-01-02</TimeCreated></OtherNameRet>",
    "<JobTypeRet><ListID>J</ListID><Name>Small</Name><IsActive>1</IsActive><ParentRef><FullName>Trucks</FullName>"
    "</ParentRef><Sublevel>1</Sublevel></JobTypeRet>",
    "<DateDrivenTermsRet><Name>EOM</Name><DayOfMonthDue>31</DayOfMonthDue><DiscountPct>2%</DiscountPct>"
    "</DateDrivenTermsRet>",
    "<PayrollItemWageRet><Name>W</Name><WageType>HourlyRegular</WageType><ExpenseAccountRef><ListID>A</ListID>"
    "</ExpenseAccountRef></PayrollItemWageRet>",
};

class ReplyMutation : public EntityTest {};

TEST_F(ReplyMutation, DamagedRepliesRaiseOrReadButNeverCrash) {
    // The seed is fixed, so each run makes the same mutations and a failing round can be repeated.
    std::mt19937 random(20050307);
    // The mutator is given markup characters, digits, the letters of true, False and None, the two
    // bytes of a UTF-8 letter as separate characters, and a control character that XML 1.0 does
    // not allow.
    const std::string alphabet = "<>/&;\"'0123456789.-%TtrueFalsNoe \xC3\xA9\x01";
    int raised = 0;
    for (int round = 0; round < 7000; ++round) {
        // Rounds go through the fixtures in turn: round 0 takes the customer, round 6 the wage
        // item and round 7 the customer again, which makes 1000 rounds for each of the seven.
        const std::size_t kind = static_cast<std::size_t>(round) % std::size(kFixtures);
        const std::string text = MutatedText(kFixtures[kind], random, alphabet);
        // Built outside the try, so an exception from here would fail the test instead of being
        // counted.
        Element element(text);
        try {
            // Each branch reads the record and then writes a body from it, so a damaged value that
            // the reader lets through also has to get past the writer.
            if (kind == 0) {
                Customer c;
                c.FromDom(element.node());
                (void)AddRequest(c);
            } else if (kind == 1) {
                Vendor v;
                v.FromDom(element.node());
                (void)ModRequest(v);
            } else if (kind == 2) {
                Employee e;
                e.FromDom(element.node());
                (void)ModRequest(e);
            } else if (kind == 3) {
                OtherName o;
                o.FromDom(element.node());
                (void)RetResponse(o);
            } else if (kind == 4) {
                JobType j;
                j.FromDom(element.node());
                (void)RetResponse(j);
            } else if (kind == 5) {
                // The term also works out a due date, which takes a damaged day number into the
                // date arithmetic before the body is written.
                DateDrivenTerm t;
                t.FromDom(element.node());
                (void)t.CalculateDueDate(*qv::DateValue::fromParts(2005, 3, 5));
                (void)AddRequest(t);
            } else {
                PayrollItemWage w;
                w.FromDom(element.node());
                (void)RetResponse(w);
            }
        } catch (const plimbex::ComError&) {
            // ComError is the one type caught. Any other exception leaves the loop and fails the
            // test.
            ++raised;
        }
    }
    // Guards against an empty pass: if no mutation ever led to an error, the loop would prove
    // little.
    EXPECT_GT(raised, 0);
}

TEST_F(ReplyMutation, DamagedCommitRepliesRaiseOrReadButNeverCrash) {
    std::mt19937 random(20050308);
    const std::string alphabet = "<>/&;\"'0123456789 =AaRrSs\x01";
    // The answers come out of order, 2 before 1 and 3, so they have to be matched by requestID and
    // not by position. Request 1 answers for Air and 3 for Sea, which leaves the error, status
    // 3100, to Ground.
    const std::string reply =
        "<ShipMethodAddRs requestID=\"2\" statusCode=\"3100\" statusSeverity=\"Error\" statusMessage=\"In use\"/>"
        "<ShipMethodAddRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\">"
        "<ShipMethodRet><ListID>S1</ListID><Name>Air</Name><IsActive>true</IsActive></ShipMethodRet></ShipMethodAddRs>"
        "<ShipMethodAddRs requestID=\"3\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\">"
        "<ShipMethodRet><ListID>S3</ListID><Name>Sea</Name></ShipMethodRet></ShipMethodAddRs>";
    plimbex::session().errorMode = false;
    int answered = 0;
    for (int round = 0; round < 2000; ++round) {
        const std::string text = MutatedText(reply, random, alphabet);
        // A fresh collection each round keeps whatever a damaged answer left in the members from
        // reaching the next round.
        ShipMethods methods;
        methods.IsMaster(true);
        for (const char* name : {"Air", "Ground", "Sea"}) methods.Add(name);
        processor->QueueReply(Reply(text));
        try {
            // The result is not looked at: a commit that reports errors through its return value
            // still counts as answered, and one that raises does not.
            methods.Commit();
            ++answered;
        } catch (const plimbex::ComError&) {
        }
        // Placed after the try, so the recorded requests are dropped whether the commit returned
        // or raised. Otherwise they would pile up over 2000 rounds.
        processor->requests.clear();
    }
    // At least one commit must get through without raising, or the loop would have tested nothing
    // but the failure path.
    EXPECT_GT(answered, 0);
}

}  // namespace
