// The other name: its bodies text for text (the address always, Addr5 from 6.0, the modify's
// left-out fields), its reader, the let rule that never refuses, and its checks.
#include "plimbex/lists/OtherName.h"
#include "plimbex/lists/tests/EntityTestSupport.h"

#include "plimbex/core/DataExtensions.h"

#include <gtest/gtest.h>

namespace {

using namespace plimbex::test;

// The reply most tests here read from. FirstName and LastName are both "Pat", so the modify test
// can show what happens to an equal last name. The name holds a UTF-8 letter and an escaped
// ampersand, to follow both through reading and writing. Vehicle and the DataExtRet block appear
// in none of the expected bodies, and Phone is absent, so it is written back empty.
const char* const kSaved =
    "<OtherNameRet><ListID>O1</ListID><TimeCreated>2005-01-02</TimeCreated><EditSequence>4</EditSequence>"
    "<Name>Dr. \xC3\x89mile &amp; Co</Name><IsActive>false</IsActive><FirstName>Pat</FirstName><LastName>Pat</LastName>"
    "<Suffix>Jr.</Suffix><OtherNameAddress><Addr1>5 Elm</Addr1><City>Ames</City></OtherNameAddress>"
    "<Mobile>555-1</Mobile><Pager>555-2</Pager><Fax>555-3</Fax><Vehicle>van</Vehicle>"
    "<DataExtRet><OwnerID>0</OwnerID><DataExtName>Color</DataExtName><DataExtType>STR255TYPE</DataExtType>"
    "<DataExtValue>Red</DataExtValue></DataExtRet></OtherNameRet>";

class OtherNameTest : public EntityTest {
protected:
    // Fills the record through FromDom instead of the setters, so it starts out clean and holds
    // the ListID and EditSequence that open a modify body. Each call builds a new record, so a
    // test may change its own freely.
    std::shared_ptr<OtherName> Saved() {
        auto o = std::make_shared<OtherName>();
        Element ret(kSaved);
        o->FromDom(ret.node());
        return o;
    }
};

// The address is the exact text expected between the OtherNameAddress tags under that session
// version.
struct OtherNameAddCase {
    const char* version;
    const char* address;
};
class OtherNameAdd : public OtherNameTest, public ::testing::WithParamInterface<OtherNameAddCase> {};

// The record never touches its address, yet the body carries the whole block with empty lines.
// Other unset fields, such as FirstName or Phone, are left out of an add altogether, unlike in the
// modify body below, which writes them empty.
TEST_P(OtherNameAdd, AlwaysCarriesTheAddress) {
    // The version has to be in place before the body is written, since it decides which address
    // lines appear.
    UseSession(GetParam().version);
    OtherName o;
    o.SetName("Acme <Rentals>");
    o.CompanyName("Acme");
    o.LastName("Doe");
    o.Fax("555");
    o.AccountNumber("9");
    EXPECT_EQ(AddRequest(o), std::string("<OtherNameAddRq requestID = \"1\"><OtherNameAdd><Name>Acme &lt;Rentals&gt;"
                                         "</Name><IsActive>true</IsActive><CompanyName>Acme</CompanyName>"
                                         "<LastName>Doe</LastName><OtherNameAddress>") +
                                 GetParam().address +
                                 "</OtherNameAddress><Fax>555</Fax><AccountNumber>9</AccountNumber></OtherNameAdd>"
                                 "</OtherNameAddRq>");
}

// Version 4.0 has four address lines, 6.0 puts Addr5 between Addr4 and City, and UK3.0 writes
// County where the others write State. The order of the lines is part of the expected text.
INSTANTIATE_TEST_SUITE_P(
    Versions, OtherNameAdd,
    ::testing::Values(OtherNameAddCase{"4.0", "<Addr1></Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4><City></City>"
                                     "<State></State><PostalCode></PostalCode><Country></Country>"},
                      OtherNameAddCase{"6.0", "<Addr1></Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4><Addr5></Addr5>"
                                     "<City></City><State></State><PostalCode></PostalCode><Country></Country>"},
                      OtherNameAddCase{"UK3.0", "<Addr1></Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4><City></City>"
                                       "<County></County><PostalCode></PostalCode><Country></Country>"}));

// One changed field still sends the whole record: CompanyName and AltPhone go out as empty
// elements beside the new Phone. The saved record holds Suffix "Jr.", Mobile "555-1", Pager
// "555-2" and an inactive flag, and none of them is written. LastName "Pat" is dropped because it
// equals FirstName "Pat". The accented letter goes out as the character reference &#201;.
TEST_F(OtherNameTest, ModifyLeavesOutActiveSuffixMobilePagerAndAnEqualLastName) {
    auto o = Saved();
    o->Phone("555-0100");
    EXPECT_EQ(ModRequest(*o),
              "<OtherNameModRq requestID = \"1\"><OtherNameMod><ListID>O1</ListID><EditSequence>4</EditSequence>"
              "<Name>Dr. &#201;mile &amp; Co</Name><CompanyName></CompanyName><Salutation></Salutation>"
              "<FirstName>Pat</FirstName><MiddleName></MiddleName><OtherNameAddress><Addr1>5 Elm</Addr1><Addr2></Addr2>"
              "<Addr3></Addr3><Addr4></Addr4><City>Ames</City><State></State><PostalCode></PostalCode><Country>"
              "</Country></OtherNameAddress><Phone>555-0100</Phone><AltPhone></AltPhone><Fax>555-3</Fax><Email></Email>"
              "<Contact></Contact><AltContact></AltContact><AccountNumber></AccountNumber></OtherNameMod>"
              "</OtherNameModRq>");
}

// The offline body carries what the modify leaves out, including the equal LastName, the Suffix,
// the Mobile and the Pager. A time the reply did not give, here TimeModified, is written as
// "None".
TEST_F(OtherNameTest, ReadFieldsTravelAgainInTheOfflineBody) {
    auto o = Saved();
    EXPECT_EQ(o->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(o->CollectionKey(), "Dr. \xC3\x89mile & Co");
    EXPECT_FALSE(o->IsActive());
    // The fixture's Color extension does not turn up among the application fields.
    EXPECT_EQ(o->ApplicationFields()->Count(), 0);
    EXPECT_EQ(RetResponse(*o),
              "<OtherNameQueryRs requestID = \"1\"><OtherNameRet><ListID>O1</ListID><TimeCreated>2005-01-02"
              "</TimeCreated><TimeModified>None</TimeModified><EditSequence>4</EditSequence>"
              "<Name>Dr. &#201;mile &amp; Co</Name><IsActive>false</IsActive><CompanyName></CompanyName>"
              "<Salutation></Salutation><FirstName>Pat</FirstName><MiddleName></MiddleName><LastName>Pat</LastName>"
              "<Suffix>Jr.</Suffix><OtherNameAddress><Addr1>5 Elm</Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4>"
              "<City>Ames</City><State></State><PostalCode></PostalCode><Country></Country></OtherNameAddress>"
              "<Phone></Phone><Mobile>555-1</Mobile><Pager>555-2</Pager><AltPhone></AltPhone><Fax>555-3</Fax>"
              "<Email></Email><Contact></Contact><AltContact></AltContact><AccountNumber></AccountNumber>"
              "</OtherNameRet></OtherNameQueryRs>");
}

// The session is set to 1.0, and the setters still accept values on a saved record as well as on a
// new one.
TEST_F(OtherNameTest, LetsNeverRefuseAndOnlyTheNameKeysANewOne) {
    UseSession("1.0");
    auto o = Saved();
    // A change made through the address object does not reach the record's state, so the record
    // stays clean until one of its own fields, here Phone, is set.
    o->Address()->City("Boone");
    EXPECT_EQ(o->ObjectState(), pwObjectStateClean);
    o->Phone("1");
    EXPECT_EQ(o->ObjectState(), pwObjectStateDirty);
    OtherName fresh;
    fresh.SetName("Zed");
    fresh.Email("z");
    // Setting fields moves a clean record to dirty but leaves a new one new.
    EXPECT_EQ(fresh.ObjectState(), pwObjectStateNew);
    EXPECT_EQ(fresh.CollectionKey(), "Zed");
}

// Each expected error is one "number|field|text" line, as ErrorLines gives it. An empty vector
// means the record must pass.
struct OtherNameCheckCase {
    const char* what;
    std::function<void(OtherName&)> set;
    std::vector<std::string> errors;
};
class OtherNameChecks : public OtherNameTest, public ::testing::WithParamInterface<OtherNameCheckCase> {};

// The valid name is set before the case runs, so a case that leaves it alone sees just the errors
// of its own fields. A case may overwrite it, as the length cases do. Whole vectors are compared,
// so an extra error or a different order fails too.
TEST_P(OtherNameChecks, ErrorsInOrder) {
    OtherName o;
    o.SetName("Zed");
    GetParam().set(o);
    // Validate has to come first, because it fills the error list that the next line reads.
    EXPECT_EQ(o.Validate(), GetParam().errors.empty());
    EXPECT_EQ(ErrorLines(*o.Errors()), GetParam().errors) << GetParam().what;
}

// Limits are tried on both sides where it matters: a name of 41 letters passes and one of 42
// fails. Two empty names do not count as equal, and two equal names of 26 letters give the two
// length errors but no "same as" error.
INSTANTIATE_TEST_SUITE_P(
    Fields, OtherNameChecks,
    ::testing::Values(
        OtherNameCheckCase{"both names empty pass", [](OtherName&) {}, {}},
        OtherNameCheckCase{"41 letters", [](OtherName& o) { o.SetName(std::string(41, 'x')); }, {}},
        OtherNameCheckCase{"42 letters", [](OtherName& o) { o.SetName(std::string(42, 'x')); },
                  {"800403F5|Name|Name cannot exceed 41 characters"}},
        OtherNameCheckCase{"no name", [](OtherName& o) { o.SetName(""); }, {"800403F4|Name|Name cannot be null"}},
        OtherNameCheckCase{"same first and last", [](OtherName& o) { o.FirstName("Pat"); o.LastName("Pat"); },
                  {"800405E5|Last Name|Last Name cannot be the same as First Name"}},
        OtherNameCheckCase{"long last name is not compared",
                  [](OtherName& o) { o.FirstName(std::string(26, 'p')); o.LastName(std::string(26, 'p')); },
                  {"800405DE|First Name|First/Last name cannot exceed 25 characters",
                   "800405DE|Last Name|First/Last name cannot exceed 25 characters"}},
        OtherNameCheckCase{"every other limit",
                  [](OtherName& o) {
                      // Each value from here down is one past its limit: 42 letters against 41, 16
                      // against 15, the six of "Middle" against 5, 22 digits against 21, and 100
                      // characters against 99. The fields are set in the order in which their
                      // errors are expected.
                      o.CompanyName(std::string(42, 'c'));
                      o.Salutation(std::string(16, 's'));
                      o.MiddleName("Middle");
                      // A fault inside the address comes back as one general line for the whole
                      // block, without naming the city.
                      o.Address()->City(std::string(32, 'c'));
                      o.Phone(std::string(22, '1'));
                      o.AltPhone(std::string(22, '2'));
                      o.Fax(std::string(22, '3'));
                      o.Email(std::string(100, 'e'));
                      o.Contact(std::string(42, 'c'));
                      o.AltContact(std::string(42, 'a'));
                      o.AccountNumber(std::string(100, 'n'));
                  },
                  {"800406A4|Company Name|Vendor/Company name cannot exceed 41 characters",
                   "800405DD|Salutation|Salutation cannot exceed 15 characters",
                   "800405DF|Middle Name|Middle name cannot exceed 5 characters",
                   "800404B1|OtherName Address|Address error",
                   "800405E0|Phone|Phone numbers cannot exceed 21 characters",
                   "800405E0|Alt Phone|Phone numbers cannot exceed 21 characters",
                   "800405E0|Fax|Phone numbers cannot exceed 21 characters",
                   "800405E1|Email|Email cannot exceed 99 characters",
                   "800406A5|Contact|Contact names cannot exceed 41 characters",
                   "800406A5|Alt Contact|Contact names cannot exceed 41 characters",
                   "800405E3|Account Number|Account number cannot exceed 99 characters"}}));

}  // namespace
