// The employee and its payroll records: add, modify and offline bodies text for text at the
// versions and editions whose gates change them, the identity number's element, the reader with
// its payroll aggregate, the modify rule and the personal-data gate, the checks, and the
// durations, accruals and earnings lines.
#include "plimbex/lists/Employee.h"
#include "plimbex/lists/tests/EntityTestSupport.h"

#include "plimbex/lists/Classes.h"
#include "plimbex/core/ListRecord.h"
#include "plimbex/lists/PayrollItemWages.h"
#include "plimbex/lists/pxTimeInterval.h"

#include <gtest/gtest.h>

namespace {

using namespace plimbex::test;
using plimbex::comNumber;

// What an accrual writes when nothing in it was set: three durations spelled out as zero and the
// reset flag as 0. There is no AccrualPeriod element here; in the bodies below it shows up,
// between HoursAvailable and HoursAccrued, once a period has been chosen.
const std::string kZeroHours = "<HoursAvailable>PT0H0M0S</HoursAvailable><HoursAccrued>PT0H0M0S</HoursAccrued>"
                               "<MaximumHours>PT0H0M0S</MaximumHours><IsResettingHoursEachNewYear>0"
                               "</IsResettingHoursEachNewYear>";
const std::string kZeroAccruals =
    "<SickHours>" + kZeroHours + "</SickHours><VacationHours>" + kZeroHours + "</VacationHours>";

// A reply holding classes and wage items the look-ups find, with the others missing.
const char* const kSavedEmployee =
    "<EmployeeRet><ListID>E1</ListID><TimeCreated>2005-01-02T10:11:12</TimeCreated><EditSequence>7</EditSequence>"
    "<Name>Ann Lee</Name><IsActive>true</IsActive><FirstName>Ann</FirstName><LastName>Lee</LastName>"
    "<EmployeeAddress><Addr1>1 Main</Addr1><City>Peoria</City><State>IL</State></EmployeeAddress>"
    "<EmployeeType>Officer</EmployeeType><Gender>Female</Gender><HiredDate>2001-03-04</HiredDate>"
    "<SSN>123-45-6789</SSN><Fax>555-0199</Fax><Notes>keeps keys</Notes>"
    "<EmployeePayrollInfo><PayPeriod>Biweekly</PayPeriod><ClassRef><ListID>C1</ListID><FullName>Office</FullName>"
    "</ClassRef><Earnings><PayrollItemWageRef><ListID>W1</ListID><FullName>Salary</FullName></PayrollItemWageRef>"
    "<Rate>1200.5</Rate></Earnings><Earnings><PayrollItemWageRef><FullName>Bonus</FullName></PayrollItemWageRef>"
    "<RatePercent>5.5%</RatePercent></Earnings><UseTimeDataToCreatePaychecks>UseTimeData"
    "</UseTimeDataToCreatePaychecks><SickHours><HoursAvailable>P1DT2H30M</HoursAvailable>"
    "<AccrualPeriod>EveryPaycheck</AccrualPeriod><IsResettingHoursEachNewYear>true</IsResettingHoursEachNewYear>"
    "</SickHours><Shoe>9</Shoe></EmployeePayrollInfo><Unknown>x</Unknown></EmployeeRet>";

// Registers a class list and a wage item list under lists, so that the setters which check a name
// can find it without a request. A name these lists do not hold is asked for through the
// processor, so a test that uses one has to queue the reply first.
class EmployeeTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        classes->IsMaster(true);
        lists->AddObject(classes, "Class");
        lists->AddObject(wages, "PayrollItemWage");
        // "Field" is the class the tests assign by name. It has a ListID, yet an assignment by
        // name is written as a FullName reference, as the add and class tests expect.
        Element known("<ClassRet><ListID>C2</ListID><Name>Field</Name></ClassRet>");
        auto fieldClass = std::make_shared<ListRecord>("Class", pwObjectTypeClass, pwListClasses, true);
        fieldClass->FromDom(known.node());
        classes->AddMember(fieldClass);
        // These names let EarningsTypes()->Add and WageItem succeed with no reply queued. "Tips"
        // and "Commission" are left out on purpose by the tests that need an unknown wage item.
        for (const char* name : {"Salary", "Hourly", "Bonus"}) {
            Element wage(std::string("<PayrollItemWageRet><Name>") + name + "</Name></PayrollItemWageRet>");
            auto item = std::make_shared<ListRecord>("PayrollItemWage", pwObjectTypePayrollItemWage,
                                                     pwListPayrollItemWages, false);
            item->FromDom(wage.node());
            wages->AddMember(item);
        }
    }
    // The look-up of a name nobody knows: the accounting program answers "not found".
    void QueueNotFound(const std::string& query) {
        // The query argument is the name of the response element, such as ClassQueryRs. Call this
        // before the setter under test, because the setter sends its look-up at once and takes the
        // queued reply.
        processor->QueueReply(Reply("<" + query + " requestID=\"1\" statusCode=\"500\" statusSeverity=\"Warn\" "
                                    "statusMessage=\"The query request has not been fully completed.\"/>"));
    }
    // Builds a fresh employee from the reply text on each call, in the Clean state that the gate
    // and modify tests start from. Reading needs no look-up: the reply names the class "Office",
    // which the fixture's class list does not hold.
    std::shared_ptr<Employee> Saved() {
        auto e = std::make_shared<Employee>();
        Element ret(kSavedEmployee);
        e->FromDom(ret.node());
        return e;
    }

    std::shared_ptr<Classes> classes = std::make_shared<Classes>();
    std::shared_ptr<PayrollItemWages> wages = std::make_shared<PayrollItemWages>();
};

struct AddCase {
    const char* version;
    // Points into one of the namespace-scope strings below through c_str(). Those strings live as
    // long as the program, so the pointer stays valid while the tests run; a temporary string
    // would leave it dangling.
    const char* expected;
};
class EmployeeAdd : public EmployeeTest, public ::testing::WithParamInterface<AddCase> {};

// Every field of the add table set, on a New employee.
TEST_P(EmployeeAdd, BodyOfAFullEmployee) {
    UseSession(GetParam().version);
    Employee e;
    e.SetName("Ann & Lee");
    e.Salutation("Ms.");
    e.FirstName("Ann");
    e.MiddleName("Q");
    // The two bytes C3 A9 are one UTF-8 letter and must leave as one numeric reference: 3 * 64 +
    // 41 = 233, so the body has L&#233;. The ampersand in the name and the @ in the e-mail check
    // the escaping too, as &amp; and &#64;.
    e.LastName("L\xC3\xA9");
    e.Address()->Line1("1 Main");
    // The expected address has Addr1, Addr2, City, State and PostalCode, written even when empty.
    // Any leak of this line or of the country would make the text comparison fail.
    e.Address()->Line3("never sent");
    e.Address()->Country("never sent");
    e.PrintAs("A. Lee");
    e.Phone("555-0100");
    // Mobile raises 0x800403ED below 3.0, so setting it for every version would end the 1.1 and
    // 2.0 cases before a body is built.
    if (plimbex::session().qbXMLVersionNumber >= plimbex::qbVersion(3)) {
        e.Mobile("555-0101");
        e.Pager("555-0102");
        e.PagerPIN("77");
        e.UseTimeDataToCreatePayChecks("DoNotUseTimeData");
    }
    e.AltPhone("555-0103");
    e.SSN("123-45-6789");
    e.Email("ann@example.com");
    e.EmployeeType(qbOfficer);
    e.Gender(Female);
    e.HiredDate(day(2001, 3, 4));
    e.ReleasedDate(day(2005, 6, 7));
    e.BirthDate(day(1970, 8, 9));
    e.AccountNumber("A-1");
    e.PayFrequency(qbPayFrequencyBiweekly);
    e.Class("Field");
    // Deliberately the opposite of the text set above. Version 2.0 sends this flag as
    // IsUsingTimeDataToCreatePaychecks true, while 3.0 sends DoNotUseTimeData, so the body shows
    // which of the two values was used.
    e.UseTimeDataForPaychecks(true);
    // Raw currency counts ten-thousandths: 12005000 is 1200.50 and 55000 is 5.50. The last
    // argument picks the element, false giving Rate and true giving RatePercent.
    e.EarningsTypes()->Add("Salary", qv::Currency::fromRaw(12005000), false);
    e.EarningsTypes()->Add("Bonus", qv::Currency::fromRaw(55000), true);
    e.SickTime()->TimeAvailable()->FromString("PT8H30M0S");
    e.SickTime()->AccraulPeriod(qbPayrollAccrualPeriodEveryPaycheck);
    EXPECT_EQ(AddRequest(e), GetParam().expected);
}

const std::string kAddHead = "<EmployeeAddRq requestID = \"1\"><EmployeeAdd>";
// Kept apart from kAddPersonal because version 3.0 puts Mobile, Pager and PagerPIN between Phone
// and AltPhone. The comparison is text for text, so element order matters as much as content.
const std::string kAddNames = "<Salutation>Ms.</Salutation><FirstName>Ann</FirstName><MiddleName>Q</MiddleName>"
                              "<LastName>L&#233;</LastName><EmployeeAddress><Addr1>1 Main</Addr1><Addr2></Addr2>"
                              "<City></City><State></State><PostalCode></PostalCode></EmployeeAddress>"
                              "<PrintAs>A. Lee</PrintAs><Phone>555-0100</Phone>";
const std::string kAddPersonal = "<AltPhone>555-0103</AltPhone><SSN>123-45-6789</SSN><Email>ann&#64;example.com</Email>"
                                 "<EmployeeType>Officer</EmployeeType><Gender>Female</Gender>"
                                 "<HiredDate>2001-03-04</HiredDate><ReleasedDate>2005-06-07</ReleasedDate>";
const std::string kEarnings =
    "<PayPeriod>Biweekly</PayPeriod><ClassRef><FullName>Field</FullName></ClassRef>"
    "<Earnings><PayrollItemWageRef><FullName>Salary</FullName></PayrollItemWageRef><Rate>1200.50</Rate></Earnings>"
    "<Earnings><PayrollItemWageRef><FullName>Bonus</FullName></PayrollItemWageRef><RatePercent>5.50</RatePercent>"
    "</Earnings>";
// PT8H30M0S comes back as it was set, and the durations nobody set go out as zero. The vacation
// accrual was never touched but is still written after the sick one.
const std::string kSick = "<SickHours><HoursAvailable>PT8H30M0S</HoursAvailable><AccrualPeriod>EveryPaycheck"
                          "</AccrualPeriod><HoursAccrued>PT0H0M0S</HoursAccrued><MaximumHours>PT0H0M0S</MaximumHours>"
                          "<IsResettingHoursEachNewYear>0</IsResettingHoursEachNewYear></SickHours>"
                          "<VacationHours>" + kZeroHours + "</VacationHours>";
// On 1.1 the birth date and all payroll data set on the New employee are accepted and then left
// out of the body without an error. On a saved employee the birth date setter raises instead, as
// the gate cases show.
const std::string kAdd11 = kAddHead + "<Name>Ann &amp; Lee</Name><IsActive>1</IsActive>" + kAddNames + kAddPersonal +
                           "<AccountNumber>A-1</AccountNumber></EmployeeAdd></EmployeeAddRq>";
const std::string kAdd20 = kAddHead + "<Name>Ann &amp; Lee</Name><IsActive>1</IsActive>" + kAddNames + kAddPersonal +
                           "<BirthDate>1970-08-09</BirthDate><AccountNumber>A-1</AccountNumber><EmployeePayrollInfo>" +
                           kEarnings + "<IsUsingTimeDataToCreatePaychecks>true</IsUsingTimeDataToCreatePaychecks>" +
                           kSick + "</EmployeePayrollInfo></EmployeeAdd></EmployeeAddRq>";
// From 3.0 the body has no Name element: it begins with IsActive and goes straight on to the parts
// of the name.
const std::string kAdd30 = kAddHead + "<IsActive>1</IsActive>" + kAddNames +
                           "<Mobile>555-0101</Mobile><Pager>555-0102</Pager><PagerPIN>77</PagerPIN>" + kAddPersonal +
                           "<BirthDate>1970-08-09</BirthDate><AccountNumber>A-1</AccountNumber><EmployeePayrollInfo>" +
                           kEarnings + "<UseTimeDataToCreatePaychecks>DoNotUseTimeData</UseTimeDataToCreatePaychecks>" +
                           kSick + "</EmployeePayrollInfo></EmployeeAdd></EmployeeAddRq>";

INSTANTIATE_TEST_SUITE_P(Versions, EmployeeAdd,
                         ::testing::Values(AddCase{"1.1", kAdd11.c_str()}, AddCase{"2.0", kAdd20.c_str()},
                                           AddCase{"3.0", kAdd30.c_str()}));

TEST_F(EmployeeTest, ANewEmployeeWithOnlyANameOnTwoPointZero) {
    UseSession("2.0");
    Employee e;
    e.SetName("Ann");
    // An add leaves out the fields nobody set, including the whole address, pay period, class and
    // earnings. The payroll aggregate still goes out on 2.0 because its time data flag and both
    // accruals are written even at their defaults.
    EXPECT_EQ(AddRequest(e), kAddHead + "<Name>Ann</Name><IsActive>1</IsActive><EmployeePayrollInfo>"
                                        "<IsUsingTimeDataToCreatePaychecks>false</IsUsingTimeDataToCreatePaychecks>" +
                                 kZeroAccruals + "</EmployeePayrollInfo></EmployeeAdd></EmployeeAddRq>");
}

struct IdentityCase {
    const char* version;
    const char* element;  // "" for none
    const char* stateTag;
};
class EmployeeIdentity : public EmployeeTest, public ::testing::WithParamInterface<IdentityCase> {};

// The prefix of the version string selects the edition, and the same two properties, SSN and
// State, travel under that edition's tags. With "CA3.0" the body must hold <SIN>AB123456C</SIN>
// and <Province>X</Province>.
TEST_P(EmployeeIdentity, TheNumberTravelsUnderTheEditionsElement) {
    UseSession(GetParam().version);
    Employee e;
    e.SSN("AB123456C");
    e.Address()->State("X");
    std::string text = AddRequest(e);
    std::string element = GetParam().element;
    if (element.empty()) {
        // No element means the number may not appear anywhere in the body, so the search is for
        // the bare value and not for a tag.
        EXPECT_EQ(text.find("AB123456C"), std::string::npos);
    } else {
        EXPECT_NE(text.find("<" + element + ">AB123456C</" + element + ">"), std::string::npos) << text;
    }
    EXPECT_NE(text.find(std::string("<") + GetParam().stateTag + ">X</"), std::string::npos) << text;
    // Looks for the tags of the other editions. For "CA3.0" the SIN tag is skipped while SSN and
    // NiNumber must be absent; for "AU3.0" the element is empty and all three are checked.
    for (const char* other : {"<SSN>", "<SIN>", "<NiNumber>"})
        if (element.empty() || other != "<" + element + ">") {
            EXPECT_EQ(text.find(other), std::string::npos) << other;
        }
}

INSTANTIATE_TEST_SUITE_P(Editions, EmployeeIdentity,
                         ::testing::Values(IdentityCase{"3.0", "SSN", "State"}, IdentityCase{"CA3.0", "SIN", "Province"},
                                           IdentityCase{"UK3.0", "NiNumber", "County"},
                                           IdentityCase{"AU3.0", "", "County"}));

TEST_F(EmployeeTest, ReadsTheReplyWithItsPayrollAggregate) {
    // The reply also holds Shoe and Unknown, which match no property. The read has to pass over
    // them without raising and still end in the Clean state.
    auto e = Saved();
    EXPECT_EQ(e->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(e->CollectionKey(), "Ann Lee");
    // The reply has no FullName element, so for an employee the full name is the plain name.
    EXPECT_EQ(e->FullName(), "Ann Lee");
    EXPECT_EQ(e->EmployeeType(), qbOfficer);
    EXPECT_EQ(e->Gender(), Female);
    EXPECT_EQ(e->HiredDate(), day(2001, 3, 4));
    EXPECT_EQ(e->Address()->City(), "Peoria");
    EXPECT_EQ(e->Address()->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(e->Notes(), "keeps keys");
    EXPECT_EQ(e->Fax(), "555-0199");
    EXPECT_EQ(e->PayFrequency(), qbPayFrequencyBiweekly);
    EXPECT_EQ(e->Class(), "Office");
    EXPECT_EQ(e->UseTimeDataToCreatePayChecks(), "UseTimeData");
    auto earnings = e->EarningsTypes();
    // An assertion that stops the test, because the lines below dereference items that must exist.
    // Items count from 1 and can also be found by wage item name without regard to case, as
    // "bonus" shows.
    ASSERT_EQ(earnings->Count(), 2);
    EXPECT_EQ(earnings->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(earnings->Item(1)->WageItem(), "Salary");
    EXPECT_EQ(earnings->Item(1)->Rate(), qv::Currency::fromRaw(12005000));
    EXPECT_FALSE(earnings->Item(1)->RateIsPercent());
    EXPECT_TRUE(earnings->Item("bonus")->RateIsPercent());
    // RatePercent arrives as "5.5%". The percent sign is dropped, the number is stored as raw
    // 55000, and the element it came in sets RateIsPercent.
    EXPECT_EQ(earnings->Item("Bonus")->Rate(), qv::Currency::fromRaw(55000));
    // One day and two and a half hours.
    EXPECT_EQ(e->SickTime()->TimeAvailable()->Hours(), 26);
    EXPECT_EQ(e->SickTime()->TimeAvailable()->Minutes(), 30);
    EXPECT_EQ(e->SickTime()->AccrualPeriod(), qbPayrollAccrualPeriodEveryPaycheck);
    EXPECT_TRUE(e->SickTime()->ResetEachYear());
    EXPECT_EQ(e->SickTime()->ObjectState(), pwObjectStateClean);
    // The reply has SickHours but no VacationHours. An accrual becomes Clean when its own element
    // is read, so this one stays New although its employee is Clean.
    EXPECT_EQ(e->VacationTime()->ObjectState(), pwObjectStateNew);
}

TEST_F(EmployeeTest, ASecondReadRebuildsTheEarningsAndKeepsAbsentAccruals) {
    auto e = Saved();
    Element again("<EmployeeRet><Name>Ann Lee</Name><EmployeePayrollInfo><Earnings><PayrollItemWageRef>"
                  "<FullName>Hourly</FullName></PayrollItemWageRef><Rate>20</Rate></Earnings></EmployeePayrollInfo>"
                  "</EmployeeRet>");
    // Earnings are replaced and not merged: Salary and Bonus go and Hourly is the single line
    // left. The second reply says nothing about sick hours, so the 26 hours of the first read must
    // survive.
    e->FromDom(again.node());
    ASSERT_EQ(e->EarningsTypes()->Count(), 1);
    EXPECT_EQ(e->EarningsTypes()->Item(1)->WageItem(), "Hourly");
    EXPECT_EQ(e->SickTime()->TimeAvailable()->Hours(), 26);
}

struct BadReplyCase {
    const char* what;
    const char* ret;
    std::uint32_t number;
};
class EmployeeBadReply : public EmployeeTest, public ::testing::WithParamInterface<BadReplyCase> {};

// Reading goes element by element with no rollback. ListID stands first in each text, so it is
// already stored when the later element fails, but the employee does not become Clean and stays
// New.
TEST_P(EmployeeBadReply, RaisesKeepsEarlierFieldsAndTheState) {
    Employee e;
    e.SetName("New");
    Element ret(GetParam().ret);
    Raised raised = RaisedBy([&] { e.FromDom(ret.node()); });
    // The raised number is cast to unsigned so that constants with the top bit set, such as
    // 0x800403F0, can be compared as written. Small numbers such as 457 pass through unchanged.
    EXPECT_EQ(static_cast<std::uint32_t>(raised.number), GetParam().number) << GetParam().what;
    EXPECT_EQ(e.ListID(), "E9") << GetParam().what;
    EXPECT_EQ(e.ObjectState(), pwObjectStateNew) << GetParam().what;
}

// "A" and "a" collide because wage item keys ignore case. 99999999999 hours is beyond 2147483647,
// the largest signed 32-bit value, and raises rather than being cut down. The accrual text
// "Monthly" and the pay period "Fortnightly" are refused with the same number.
INSTANTIATE_TEST_SUITE_P(
    Texts, EmployeeBadReply,
    ::testing::Values(
        BadReplyCase{"pay period", "<EmployeeRet><ListID>E9</ListID><EmployeePayrollInfo><PayPeriod>Fortnightly"
                                   "</PayPeriod></EmployeePayrollInfo></EmployeeRet>", 0x800403F0},
        BadReplyCase{"accrual period", "<EmployeeRet><ListID>E9</ListID><EmployeePayrollInfo><VacationHours>"
                                       "<AccrualPeriod>Monthly</AccrualPeriod></VacationHours></EmployeePayrollInfo>"
                                       "</EmployeeRet>", 0x800403F0},
        BadReplyCase{"duplicate wage line", "<EmployeeRet><ListID>E9</ListID><EmployeePayrollInfo><Earnings>"
                                            "<PayrollItemWageRef><FullName>A</FullName></PayrollItemWageRef></Earnings>"
                                            "<Earnings><PayrollItemWageRef><FullName>a</FullName></PayrollItemWageRef>"
                                            "</Earnings></EmployeePayrollInfo></EmployeeRet>", 457},
        BadReplyCase{"hours beyond range", "<EmployeeRet><ListID>E9</ListID><EmployeePayrollInfo><SickHours>"
                                           "<HoursAvailable>PT99999999999H</HoursAvailable></SickHours>"
                                           "</EmployeePayrollInfo></EmployeeRet>", 6},
        BadReplyCase{"hired date", "<EmployeeRet><ListID>E9</ListID><HiredDate>someday</HiredDate></EmployeeRet>", 13}));

struct EmployeeModCase {
    const char* version;
    const char* expected;
};
class EmployeeModify : public EmployeeTest, public ::testing::WithParamInterface<EmployeeModCase> {};

TEST_P(EmployeeModify, BodyOfASavedEmployee) {
    UseSession(GetParam().version);
    auto e = Saved();
    // The last name now equals the first name, and the expected bodies therefore hold no LastName
    // element. When the two differ the element is written, even if empty, as the test with "Bo"
    // shows.
    e->LastName("Ann");
    e->Phone("555-0100");
    EXPECT_EQ(ModRequest(*e), GetParam().expected);
}

const std::string kModHead =
    "<EmployeeModRq requestID = \"1\"><EmployeeMod><ListID>E1</ListID><EditSequence>7</EditSequence>";
// Unlike an add, a modify writes empty elements for fields without a value, such as Salutation and
// PrintAs. Dropping them would change what the text comparison expects.
const std::string kModNames = "<Salutation></Salutation><FirstName>Ann</FirstName><MiddleName></MiddleName>"
                              "<EmployeeAddress><Addr1>1 Main</Addr1><Addr2></Addr2><City>Peoria</City>"
                              "<State>IL</State><PostalCode></PostalCode></EmployeeAddress><PrintAs></PrintAs>"
                              "<Phone>555-0100</Phone>";
// A reference goes out by ListID when the reply gave one, as for C1 and W1, and by FullName
// otherwise. The Bonus line had no ListID in the reply, so its name is sent.
const std::string kModPayroll =
    "<PayPeriod>Biweekly</PayPeriod><ClassRef><ListID>C1</ListID></ClassRef><Earnings><PayrollItemWageRef><ListID>W1"
    "</ListID></PayrollItemWageRef><Rate>1200.50</Rate></Earnings><Earnings><PayrollItemWageRef><FullName>Bonus"
    "</FullName></PayrollItemWageRef><RatePercent>5.50</RatePercent></Earnings>";
// The reply's P1DT2H30M is written back as PT26H30M0S: the day is folded into the hours as 24 + 2,
// and no day part is written.
const std::string kModSick = "<SickHours><HoursAvailable>PT26H30M0S</HoursAvailable><AccrualPeriod>EveryPaycheck"
                             "</AccrualPeriod><HoursAccrued>PT0H0M0S</HoursAccrued><MaximumHours>PT0H0M0S</MaximumHours>"
                             "<IsResettingHoursEachNewYear>1</IsResettingHoursEachNewYear></SickHours><VacationHours>" +
                             kZeroHours + "</VacationHours>";
const std::string kMod11 = kModHead + kModNames + "<AltPhone></AltPhone><Email></Email></EmployeeMod></EmployeeModRq>";
// The reply's text "UseTimeData" does not switch on the separate flag that 2.0 sends, so the flag
// is false here. In a modify the aggregate is named EmployeePayrollInfoMod.
const std::string kMod20 = kModHead + kModNames + "<AltPhone></AltPhone><Email></Email><EmployeePayrollInfoMod>" +
                           kModPayroll + "<IsUsingTimeDataToCreatePaychecks>false</IsUsingTimeDataToCreatePaychecks>" +
                           kModSick + "</EmployeePayrollInfoMod></EmployeeMod></EmployeeModRq>";
// Version 3.0 adds IsActive, the mobile and pager fields and Notes. The fax and the identity
// number are held by the employee but are in none of the three bodies.
const std::string kMod30 = kModHead + "<IsActive>1</IsActive>" + kModNames +
                           "<Mobile></Mobile><Pager></Pager><PagerPIN></PagerPIN><AltPhone></AltPhone><Email></Email>"
                           "<Notes>keeps keys</Notes><EmployeePayrollInfoMod>" + kModPayroll +
                           "<UseTimeDataToCreatePaychecks>UseTimeData</UseTimeDataToCreatePaychecks>" + kModSick +
                           "</EmployeePayrollInfoMod></EmployeeMod></EmployeeModRq>";

INSTANTIATE_TEST_SUITE_P(Versions, EmployeeModify,
                         ::testing::Values(EmployeeModCase{"1.1", kMod11.c_str()}, EmployeeModCase{"2.0", kMod20.c_str()},
                                           EmployeeModCase{"3.0", kMod30.c_str()}));

TEST_F(EmployeeTest, ModifyOnThreePointZeroSaysNotSetWithoutAChoice) {
    UseSession("3.0");
    Employee e;
    Element ret("<EmployeeRet><ListID>E2</ListID><Name>Bo</Name></EmployeeRet>");
    e.FromDom(ret.node());
    e.FirstName("Bo");
    std::string text = ModRequest(e);
    // The reply had no payroll aggregate, so no choice was ever stored. The element is still
    // written, as NotSet, and SickHours follows it directly.
    EXPECT_NE(text.find("<UseTimeDataToCreatePaychecks>NotSet</UseTimeDataToCreatePaychecks><SickHours>"),
              std::string::npos) << text;
    EXPECT_NE(text.find("<LastName></LastName>"), std::string::npos);
    EXPECT_EQ(text.find("<Earnings>"), std::string::npos);
}

TEST_F(EmployeeTest, OfflineBodyCarriesNoPersonalOrPayrollData) {
    UseSession("3.0");
    auto e = Saved();
    e->UserData(std::string("row 4"));
    // The saved employee holds an SSN, notes, a fax, earnings and sick hours, and none of them may
    // appear here. Dates without a value are written as None, and TimeCreated loses its time of
    // day, leaving 2005-01-02.
    EXPECT_EQ(RetResponse(*e),
              "<EmployeeQueryRs requestID = \"1\"><EmployeeRet><ListID>E1</ListID><TimeCreated>2005-01-02</TimeCreated><TimeModified>None</TimeModified>"
              "<EditSequence>7</EditSequence><Name>Ann Lee</Name><IsActive>1</IsActive><Salutation></Salutation>"
              "<FirstName>Ann</FirstName><MiddleName></MiddleName><LastName>Lee</LastName><Suffix></Suffix>"
              "<EmployeeAddress><Addr1>1 Main</Addr1><Addr2></Addr2><City>Peoria</City><State>IL</State>"
              "<PostalCode></PostalCode></EmployeeAddress><PrintAs></PrintAs><Phone></Phone><AltPhone></AltPhone>"
              "<Email></Email><EmployeeType>Officer</EmployeeType><Gender>Female</Gender>"
              "<HiredDate>2001-03-04</HiredDate><ReleasedDate>None</ReleasedDate><AccountNumber></AccountNumber>"
              "<UserData>row 4</UserData></EmployeeRet></EmployeeQueryRs>");
}

struct EmployeeGateCase {
    const char* what;
    const char* version;
    std::function<void(Employee&)> set;
    std::uint32_t raised;  // 0: stored and Dirty
};
class EmployeeGates : public EmployeeTest, public ::testing::WithParamInterface<EmployeeGateCase> {};

TEST_P(EmployeeGates, OnASavedEmployee) {
    UseSession(GetParam().version);
    auto e = Saved();
    // The setter runs inside RaisedBy, so a refusal is caught and can be compared, and a case that
    // expects 0 fails if anything is raised.
    Raised raised = RaisedBy([&] { GetParam().set(*e); });
    EXPECT_EQ(static_cast<std::uint32_t>(raised.number), GetParam().raised) << GetParam().what << ": " << raised.text;
    if (GetParam().raised != 0) {
        // 0x800403EA must name "Employee" as its source. For the other numbers raised.source
        // stands on both sides, so nothing is required of it.
        EXPECT_EQ(raised.source, GetParam().raised == 0x800403EA ? "Employee" : raised.source);
        // A refused setter must not mark the employee as changed, or a later commit would have a
        // modify to send for nothing.
        EXPECT_EQ(e->ObjectState(), pwObjectStateClean) << GetParam().what;
    } else {
        EXPECT_EQ(e->ObjectState(), pwObjectStateDirty) << GetParam().what;
    }
}

// The cases also fix which check comes first. Fax on 2.1 gives the version error 0x800403ED
// although a saved employee would refuse it anyway with 0x800403EA. SSN on 2.0 gives the personal
// data error 0x800403EE first, while 1.1 does not ask about personal data and goes on to
// 0x800403EA.
INSTANTIATE_TEST_SUITE_P(
    Rules, EmployeeGates,
    ::testing::Values(
        EmployeeGateCase{"first name on 1.1", "1.1", [](Employee& e) { e.FirstName("x"); }, 0},
        EmployeeGateCase{"active on 2.0", "2.0", [](Employee& e) { e.IsActive(false); }, 0x800403EA},
        EmployeeGateCase{"active on 3.0", "3.0", [](Employee& e) { e.IsActive(false); }, 0},
        EmployeeGateCase{"birth date on 1.1", "1.1", [](Employee& e) { e.BirthDate(day(1970, 1, 1)); }, 0x800403EA},
        EmployeeGateCase{"pay period on 2.0", "2.0", [](Employee& e) { e.PayFrequency(qbPayFrequencyWeekly); }, 0},
        EmployeeGateCase{"gender only while new", "6.0", [](Employee& e) { e.Gender(Male); }, 0x800403EA},
        EmployeeGateCase{"hired date only while new", "6.0", [](Employee& e) { e.HiredDate(day(2002, 1, 1)); }, 0x800403EA},
        EmployeeGateCase{"mobile below 3.0", "2.1", [](Employee& e) { e.Mobile("1"); }, 0x800403ED},
        EmployeeGateCase{"mobile on 3.0", "3.0", [](Employee& e) { e.Mobile("1"); }, 0},
        EmployeeGateCase{"fax below 3.0", "2.1", [](Employee& e) { e.Fax("1"); }, 0x800403ED},
        // No request carries the fax: a saved employee refuses it rather than losing it.
        EmployeeGateCase{"fax on a saved employee", "6.0", [](Employee& e) { e.Fax("1"); }, 0x800403EA},
        EmployeeGateCase{"SSN, personal data denied", "2.0", [](Employee& e) { e.SSN("1"); }, 0x800403EE},
        EmployeeGateCase{"SSN on 1.1", "1.1", [](Employee& e) { e.SSN("1"); }, 0x800403EA}));

TEST_F(EmployeeTest, FaxAndIdentityNumberAreTakenWhileNew) {
    UseSession("3.0");
    Employee e;
    e.Fax("555-0199");
    // Stored without personalDataAccessAllowed being turned on in this test: a New employee takes
    // the number that a saved one refuses.
    e.SSN("987");
    EXPECT_EQ(e.Fax(), "555-0199");
    EXPECT_EQ(e.ObjectState(), pwObjectStateNew);
}

TEST_F(EmployeeTest, PersonalDataGateOnReadingTheNumber) {
    UseSession("2.0");
    auto e = Saved();
    EXPECT_EQ(static_cast<std::uint32_t>(RaisedBy([&] { (void)e->SSN(); }).number), 0x800403EEu);
    plimbex::session().personalDataAccessAllowed = true;
    EXPECT_EQ(e->SSN(), "123-45-6789");
    // With access granted the first check passes and the second one shows: the number of a saved
    // employee can be read but not changed.
    EXPECT_EQ(static_cast<std::uint32_t>(RaisedBy([&] { e->SSN("1"); }).number), 0x800403EAu);
    UseSession("1.1");
    plimbex::session().personalDataAccessAllowed = false;
    // Version 1.1 has no personal data check on reading, so the same employee gives the number
    // although access is denied again.
    EXPECT_EQ(e->SSN(), "123-45-6789");
}

TEST_F(EmployeeTest, UseTimeDataTakesOnlyItsThreeTexts) {
    UseSession("3.0");
    Employee e;
    e.UseTimeDataToCreatePayChecks("UseTimeData");
    // A text in the wrong case is ignored without an error and the earlier choice stays. The empty
    // text is accepted and clears the choice.
    e.UseTimeDataToCreatePayChecks("usetimedata");
    EXPECT_EQ(e.UseTimeDataToCreatePayChecks(), "UseTimeData");
    e.UseTimeDataToCreatePayChecks("");
    EXPECT_EQ(e.UseTimeDataToCreatePayChecks(), "");
}

TEST_F(EmployeeTest, ClassMustExist) {
    UseSession("3.0");
    auto e = Saved();
    QueueNotFound("ClassQueryRs");
    Raised raised = RaisedBy([&] { e->Class("Nowhere"); });
    EXPECT_EQ(static_cast<std::uint32_t>(raised.number), 0x800407DDu);
    EXPECT_EQ(raised.source, "Employee");
    EXPECT_EQ(raised.text, "Class code does not exist");
    // The look-up runs before the value is stored, so a failed assignment leaves the old class in
    // place.
    EXPECT_EQ(e->Class(), "Office");
    e->Class("Field");
    // The new class replaces the whole reference. The ListID C1 from the reply must not remain
    // beside the new name, or the request would point at the old class.
    std::string text = ModRequest(*e);
    EXPECT_NE(text.find("<ClassRef><FullName>Field</FullName></ClassRef>"), std::string::npos);
    // An empty name needs no look-up, since no reply is queued for it, and it removes the
    // reference from the body.
    e->Class("");
    EXPECT_EQ(ModRequest(*e).find("ClassRef"), std::string::npos);
}

struct EmployeeCheckCase {
    const char* what;
    std::function<void(Employee&)> set;
    // ErrorLines gives each error as number, field and text joined by bars. The order counts,
    // because the whole vector is compared.
    std::vector<std::string> errors;
};
class EmployeeChecks : public EmployeeTest, public ::testing::WithParamInterface<EmployeeCheckCase> {};

TEST_P(EmployeeChecks, ErrorsInOrder) {
    // The employee must be New for the checks to run, since Validate accepts a Clean one whatever
    // it holds. The three names are valid, so each case adds just its own errors.
    Employee e;
    e.SetName("Ann");
    e.FirstName("Ann");
    e.LastName("Lee");
    GetParam().set(e);
    EXPECT_EQ(e.Validate(), GetParam().errors.empty());
    EXPECT_EQ(ErrorLines(*e.Errors()), GetParam().errors) << GetParam().what;
}

const std::string k41(41, 'n');
// Two empty names count as the same name and give the same error as "Ann" and "Ann". In the 42
// letters case the last letter takes two bytes, so the name is 43 bytes long and over the limit by
// either count.
INSTANTIATE_TEST_SUITE_P(
    Fields, EmployeeChecks,
    ::testing::Values(
        EmployeeCheckCase{"valid, 41 letters", [](Employee& e) { e.SetName(k41); }, {}},
        EmployeeCheckCase{"no name, long name", [](Employee& e) { e.SetName(""); }, {"800403F4|Name|Name cannot be null"}},
        EmployeeCheckCase{"42 letters", [](Employee& e) { e.SetName(k41 + "\xC3\xA9"); },
                  {"800403F5|Name|Name cannot exceed 41 characters"}},
        EmployeeCheckCase{"same first and last", [](Employee& e) { e.LastName("Ann"); },
                  {"800405E5|Last Name|Last Name cannot be the same as First Name"}},
        EmployeeCheckCase{"both empty", [](Employee& e) { e.FirstName(""); e.LastName(""); },
                  {"800405E5|Last Name|Last Name cannot be the same as First Name"}},
        EmployeeCheckCase{"every limit",
                  [](Employee& e) {
                      e.Salutation(std::string(16, 's'));
                      e.FirstName(std::string(26, 'f'));
                      e.MiddleName("Middle");
                      // Also equal to the first name, yet the expected list has just the length
                      // error for it and not the one for equal names.
                      e.LastName(std::string(26, 'f'));
                      // An address line that is too long is reported once for the whole address,
                      // as "Address error", without saying which line it was.
                      e.Address()->Line1(std::string(42, 'a'));
                      e.PrintAs(std::string(42, 'p'));
                      e.Phone(std::string(22, '1'));
                      e.AltPhone(std::string(22, '2'));
                      e.SSN(std::string(16, '9'));
                      e.Email(std::string(100, 'e'));
                      e.AccountNumber(std::string(100, 'a'));
                  },
                  {"800405DD|Salutation|Salutation cannot exceed 15 characters",
                   "800405DE|First Name|First/Last name cannot exceed 25 characters",
                   "800405DF|Middle Name|Middle name cannot exceed 5 characters",
                   "800405DE|Last Name|First/Last name cannot exceed 25 characters",
                   "800404B1|Employee Address|Address error",
                   "80040834|Print As|Print As value cannot exceed 41 characters",
                   "800405E0|Phone|Phone numbers cannot exceed 21 characters",
                   "800405E0|Alt Phone|Phone numbers cannot exceed 21 characters",
                   "80040835|SSN|Social Security Number (SSN) cannot exceed 15 characters",
                   "800405E1|Email|Email cannot exceed 99 characters",
                   "800405E3|Account Number|Account number cannot exceed 99 characters"}}));

TEST_F(EmployeeTest, ACleanEmployeeIsValidWhateverItHolds) {
    Employee e;
    Element ret("<EmployeeRet><Name></Name></EmployeeRet>");
    // An empty name fails on a New employee, but the read has made this one Clean, and Validate
    // then passes without looking at the fields.
    e.FromDom(ret.node());
    EXPECT_TRUE(e.Validate());
}

// Durations ---------------------------------------------------------------------------------

struct DurationCase {
    const char* text;
    std::int32_t hours, minutes, seconds;
    const char* written;
};
class Durations : public ::testing::TestWithParam<DurationCase> {};

TEST_P(Durations, ReadAndWrittenBack) {
    pxTimeInterval t;
    t.FromString(GetParam().text);
    EXPECT_EQ(t.Hours(), GetParam().hours) << GetParam().text;
    EXPECT_EQ(t.Minutes(), GetParam().minutes) << GetParam().text;
    EXPECT_EQ(t.Seconds(), GetParam().seconds) << GetParam().text;
    EXPECT_EQ(t.ToQBString(), GetParam().written);
    EXPECT_EQ(t.ObjectState(), pwObjectStateNew);
}

// Fractions round to the nearest whole number with halves going to the even one: 1.5 becomes 2 and
// 2.5 also becomes 2. Parts are not carried over, so 90 minutes stay 90 and -5 seconds keep their
// sign. Days are the exception, each adding 24 hours. Text that cannot be read gives zero and
// raises nothing.
INSTANTIATE_TEST_SUITE_P(Texts, Durations,
                         ::testing::Values(DurationCase{"PT8H30M0S", 8, 30, 0, "PT8H30M0S"},
                                           DurationCase{"PT30M", 0, 30, 0, "PT0H30M0S"},
                                           DurationCase{"pt2h", 2, 0, 0, "PT2H0M0S"},
                                           DurationCase{"", 0, 0, 0, "PT0H0M0S"},
                                           DurationCase{"PT1.5H2.5M", 2, 2, 0, "PT2H2M0S"},
                                           DurationCase{"PT90M-5S", 0, 90, -5, "PT0H90M-5S"},
                                           DurationCase{"P1DT2H", 26, 0, 0, "PT26H0M0S"},
                                           DurationCase{"P2D", 48, 0, 0, "PT48H0M0S"},
                                           DurationCase{"P1DT0H45M", 24, 45, 0, "PT24H45M0S"},
                                           DurationCase{"nonsense", 0, 0, 0, "PT0H0M0S"}));

TEST(DurationZero, EachFieldCounts) {
    pxTimeInterval t;
    EXPECT_TRUE(t.IsZero());
    t.Hours(1);
    // One hour and minus sixty minutes add up to nothing, but IsZero looks at the fields and not
    // at their sum.
    t.Minutes(-60);
    EXPECT_FALSE(t.IsZero());
}

// Accruals and earnings lines ----------------------------------------------------------------

TEST_F(EmployeeTest, AccruedTimeRulesAfterARead) {
    auto sick = Saved()->SickTime();
    sick->TimeAvailable()->Hours(3);
    sick->ResetEachYear(false);
    // Changing the hours through the nested interval, or the reset flag, leaves the accrual Clean.
    // Code that relies on its state will not see these edits.
    EXPECT_EQ(sick->ObjectState(), pwObjectStateClean);
    Raised raised = RaisedBy([&] { sick->AccraulPeriod(qbPayrollAccrualPeriodBeginningOfYear); });
    EXPECT_EQ(static_cast<std::uint32_t>(raised.number), 0x800403EAu);
    EXPECT_EQ(raised.source, "empAccruedTime");
    EXPECT_EQ(sick->AccrualPeriod(), qbPayrollAccrualPeriodEveryPaycheck);
}

TEST_F(EmployeeTest, EarningsLinesOfASavedEmployee) {
    auto e = Saved();
    auto earnings = e->EarningsTypes();
    auto line = earnings->Item(1);
    // "Hourly" is a known wage item, so the refusal comes from the line being saved. The unknown
    // name below gives 0x80040B0E instead, which shows that the look-up runs before that check.
    EXPECT_EQ(static_cast<std::uint32_t>(RaisedBy([&] { line->WageItem("Hourly"); }).number), 0x800403EAu);
    QueueNotFound("PayrollItemWageQueryRs");
    Raised unknown = RaisedBy([&] { line->WageItem("Commission"); });
    EXPECT_EQ(static_cast<std::uint32_t>(unknown.number), 0x80040B0Eu);
    EXPECT_EQ(unknown.source, "empEarningsType");
    EXPECT_EQ(unknown.text, "Invalid payroll wage item specified.");
    EXPECT_EQ(static_cast<std::uint32_t>(RaisedBy([&] { earnings->Remove(1); }).number), 0x800403EAu);
    EXPECT_EQ(earnings->Count(), 2);

    // Raw 13000000 is 1300.00. The rate is what a saved line lets change, and the change passes up
    // from the line to its collection.
    line->Rate(qv::Currency::fromRaw(13000000));
    EXPECT_EQ(line->ObjectState(), pwObjectStateDirty);
    EXPECT_EQ(earnings->ObjectState(), pwObjectStateDirty);
    // The employee's own state stays: its collection sends the modify for the earnings.
    EXPECT_EQ(e->ObjectState(), pwObjectStateClean);
}

TEST_F(EmployeeTest, AddingAnEarningsLine) {
    auto e = Saved();
    auto earnings = e->EarningsTypes();
    QueueNotFound("PayrollItemWageQueryRs");
    // The failed add leaves the count at 2 but the collection is Dirty afterwards, so it is marked
    // before the wage item is checked.
    EXPECT_EQ(static_cast<std::uint32_t>(RaisedBy([&] { earnings->Add("Tips"); }).number), 0x80040B0Eu);
    EXPECT_EQ(earnings->Count(), 2);
    EXPECT_EQ(earnings->ObjectState(), pwObjectStateDirty);
    auto added = earnings->Add("Hourly", qv::Currency::fromRaw(200000));
    EXPECT_EQ(added->ObjectState(), pwObjectStateNew);
    // "hourly" is found in the wage list without regard to case, and then collides with the line
    // just added under the same key.
    EXPECT_EQ(static_cast<std::uint32_t>(RaisedBy([&] { earnings->Add("hourly"); }).number), 457u);
    // Clear empties the collection even though it holds saved lines, which Remove refuses to take
    // out one at a time.
    earnings->Clear();
    EXPECT_EQ(earnings->Count(), 0);
    EXPECT_FALSE(earnings->ItemExists(1));
}

}  // namespace
