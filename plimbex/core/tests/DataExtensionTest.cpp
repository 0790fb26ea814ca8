// Custom-field values: the forms and texts of the eight data types, the reported state, the
// member made on first access with its checks, and the add, modify and delete requests of a commit.
#include "plimbex/core/ComError.h"
#include "plimbex/core/DataExtensionDefinitions.h"
#include "plimbex/core/DataExtensions.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/testing/ScriptedReplies.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

using plimbex::ComError;
using plimbex::test::Reply;

// Checks how custom-field values are converted, when they count as changed and what a commit sends
// for them. The fixture points the global session at a scripted processor, so a test queues a
// reply, commits, and then reads the recorded request and the members' states. A member's state
// decides its request: a New one is added, a changed one modified, and one emptied after it was
// saved is deleted. Request ids are the members' positions, and answers find their way back
// through them.
class DataExtTest : public ::testing::Test {
protected:
    // The wipe comes first because it would clear the processor too. The version is held as text
    // and as a number, and both are set to 3.0. With errorMode off, failed commits return a count
    // and do not raise.
    void SetUp() override {
        modQBObjLib::EnsureStarted();
        plimbex::session() = plimbex::SessionState{};
        plimbex::session().processor = processor;
        plimbex::session().ticket = "{ticket}";
        plimbex::session().qbXMLVersion = "3.0";
        plimbex::session().qbXMLVersionNumber = plimbex::qbVersion(3);
        plimbex::session().errorMode = false;
    }
    // Later tests in the same process start from a default session.
    void TearDown() override { plimbex::session() = plimbex::SessionState{}; }

    std::shared_ptr<plimbex::ScriptedRequestProcessor> processor = std::make_shared<plimbex::ScriptedRequestProcessor>();
};

// A value with the text expected in an add and in a modify. The two differ for prices.
struct ValueCase {
    const char* name;
    qbEnumDataExtDataType type;
    DataExtValue given;
    std::string addText;
    std::string modifyText;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class ValueText : public DataExtTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueText, IsWrittenByItsDataType) {
    EXPECT_EQ(plimbex::DataExtToText(GetParam().given, GetParam().type, false), GetParam().addText);
    // The last argument selects the modify form.
    EXPECT_EQ(plimbex::DataExtToText(GetParam().given, GetParam().type, true), GetParam().modifyText);
}

// The raw currency unit is a ten-thousandth, so 100050 is 10.005; the amount rule adds 0.001 and
// rounds 10.006 to 10.01. A price keeps five decimals in an add but is rounded to four and padded
// in a modify, so 1.23456 becomes 1.23460. A percentage is rounded to four in both. The date type
// drops the time of day, and a value never set is written as a zero amount.
INSTANTIATE_TEST_SUITE_P(
    Types, ValueText,
    ::testing::Values(
        ValueCase{"IntegerFromText", qbDataExtTypeINTTYPE, std::string("12"), "12", "12"},
        ValueCase{"IntegerRoundsHalfToEven", qbDataExtTypeINTTYPE, 2.5f, "2", "2"},
        ValueCase{"Amount", qbDataExtTypeAMTTYPE, qv::Currency::fromRaw(100050), "10.01", "10.01"},
        ValueCase{"Price", qbDataExtTypePRICETYPE, 1.23456f, "0000001.23456", "0000001.23460"},
        ValueCase{"Quantity", qbDataExtTypeQUANTYPE, qv::Currency::fromRaw(25000), "0000002.50000", "0000002.50000"},
        ValueCase{"Percent", qbDataExtTypePERCENTTYPE, 12.34567f, "0000012.34570", "0000012.34570"},
        ValueCase{"DateOnly", qbDataExtTypeDATETIMETYPE, *qv::DateValue::fromParts(2003, 2, 3, 4, 5, 6), "2003-02-03",
                  "2003-02-03"},
        ValueCase{"ZeroDate", qbDataExtTypeDATETIMETYPE, ModConvertDtypes::NullDate(), "None", "None"},
        ValueCase{"ShortText", qbDataExtTypeSTR255TYPE, std::string("Red & Blue"), "Red & Blue", "Red & Blue"},
        ValueCase{"NumberAsText", qbDataExtTypeSTR1024TYPE, std::int32_t{7}, "7", "7"},
        ValueCase{"EmptyAmount", qbDataExtTypeAMTTYPE, std::monostate{}, "0.00", "0.00"}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST_F(DataExtTest, ConversionsRefuseWhatDoesNotFit) {
    // The refusals cover text that is no number, a date or number given to a type that cannot hold
    // it, a type code that does not exist, and 3000000000, which is beyond the 32-bit maximum of
    // 2147483647.
    const std::function<void()> cases[] = {
        [] { plimbex::DataExtFromText("twelve", 1); },
        [] { plimbex::DataExtFromValue(std::string("abc"), 2); },
        [] { plimbex::DataExtFromValue(ModConvertDtypes::NullDate(), 1); },
        [] { plimbex::DataExtFromValue(std::int32_t{3}, 6); },
        [] { plimbex::DataExtFromValue(std::int32_t{3}, 9); },
        [] { plimbex::DataExtFromText("3000000000", 1); }};
    for (const auto& attempt : cases) {
        EXPECT_THROW(attempt(), ComError);
    }
    // The loop above has already shown that this call throws; here its code and message are
    // checked.
    try {
        plimbex::DataExtFromValue(std::int32_t{3}, 9);
    } catch (const ComError& e) {
        EXPECT_EQ(e.hresult(), 0x800403EBu);
        EXPECT_EQ(e.description(), "Unknown Data Type: 9");
    }
}

TEST_F(DataExtTest, ReportedStateFollowsTheValue) {
    DataExtensions values;
    values.OwnerId("0");
    values.OwnerType(pwObjectTypeCustomer);
    auto color = values.Item("Color");  // no definitions: a text field that reports Clean
    EXPECT_EQ(color->DataType(), qbDataExtTypeSTR255TYPE);
    EXPECT_EQ(color->ObjectState(), pwObjectStateClean);
    color->SetValueFromText("Red");
    // Setting Clean makes the current value the reference point. Blue then differs from it and
    // reports Dirty, and going back to Red reports Clean again without a commit.
    color->ObjectState(pwObjectStateClean);
    color->Value(std::string("Blue"));
    EXPECT_EQ(color->ObjectState(), pwObjectStateDirty);
    color->Value(std::string("Red"));
    EXPECT_EQ(color->ObjectState(), pwObjectStateClean);
    // Changing the type does not convert the value held: the text Red stays under an integer type
    // until a new value is accepted.
    color->DataType(qbDataExtTypeINTTYPE);
    EXPECT_THROW(color->Value(std::string("many")), ComError);
    EXPECT_EQ(std::get<std::string>(color->Value()), "Red");  // unchanged by the failed conversion

    DataExtensions invoiceValues;
    invoiceValues.OwnerId("0");
    invoiceValues.OwnerType(pwObjectTypeInvoice);
    auto memo = invoiceValues.Item("Memo2");
    memo->Value(std::string("x"));
    EXPECT_EQ(memo->ObjectState(), pwObjectStateDirty);  // an invoice's custom field starts Clean
    // Asking by position does not create a member as asking by name does, so position 5 in a
    // collection of one raises.
    EXPECT_THROW(invoiceValues.Item(5), ComError);
}

TEST_F(DataExtTest, OwnerTypeOfItemsIsHeldAsItem) {
    DataExtensions values;
    // Type 4 is folded into the general item type when it is set, and the getter answers with
    // that.
    values.OwnerType(4);
    EXPECT_EQ(values.OwnerType(), pwObjectTypeItem);
}

TEST_F(DataExtTest, CommitSendsOnlyWrittenRequestsAndMatchesAnswersByRequestId) {
    DataExtensions values;
    values.OwnerId("0");
    values.OwnerType(pwObjectTypeCustomer);
    for (const char* name : {"A", "B", "C"}) {
        auto member = values.Item(name);
        // Stored first and then marked Clean, so the three members look as if they had been read
        // from the host.
        member->SetValueFromText(std::string("old ") + name);
        member->ObjectState(pwObjectStateClean);
    }
    EXPECT_EQ(values.Commit("80-1"), 0);
    EXPECT_TRUE(processor->requests.empty());  // nothing changed, nothing sent

    // Emptying a saved value turns its request into a delete. B is the second member, hence id 2
    // in the reply and in the request.
    values.Item("B")->Value(std::string(""));
    processor->QueueReply(Reply(
        "<DataExtDelRs requestID=\"2\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"OK\"><DataExtDelRet>"
        "<OwnerID>0</OwnerID><DataExtName>B</DataExtName><TimeDeleted>2003-01-01T00:00:00</TimeDeleted>"
        "</DataExtDelRet></DataExtDelRs>"));
    EXPECT_EQ(values.Commit("80-1"), 0);
    ASSERT_EQ(processor->requests.size(), 1u);
    EXPECT_EQ(processor->LastBody(),
              "<DataExtDelRq requestID = \"2\"><DataExtDel><OwnerID>0</OwnerID><DataExtName>B</DataExtName>"
              "<ListDataExtType>Customer</ListDataExtType><ListObjRef><ListID>80-1</ListID></ListObjRef>"
              "</DataExtDel></DataExtDelRq>");
    // The deleted member stays in the collection and reports Clean, which keeps the next commit
    // from sending it again.
    EXPECT_EQ(values.Item("B")->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(values.Commit("80-1"), 0);
    EXPECT_EQ(processor->requests.size(), 1u);  // the deleted value is not sent again

    values.Item("C")->Value(std::string("new"));
    // Id 9 belongs to no request of this commit, while id 3 is C and carries a refusal.
    processor->QueueReply(Reply(
        "<DataExtModRs requestID=\"9\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"OK\"/>"
        "<DataExtModRs statusMessage=\"QuickBooks error message: The record is in use.\" statusSeverity=\"Error\" "
        "statusCode=\"3170\" requestID=\"3\"/>"));
    // The stray answer and the refused member count as one failure each. The errors follow the
    // order of the answers: first the stray id, then C.
    EXPECT_EQ(values.Commit("80-1"), 2);
    ASSERT_EQ(values.Errors()->Count(), 2);
    EXPECT_EQ(values.Errors()->Item(1)->Number(), plimbex::kInvalidProcedureCall);
    EXPECT_EQ(values.Errors()->Item(2)->Number(), plimbex::comNumber(0x800403FA));
    // The host's lead-in up to the colon is cut from the message.
    EXPECT_EQ(values.Item("C")->Errors()->Item(1)->Description(), "The record is in use.");
    // The refused value remains Dirty, so another commit would send it once more.
    EXPECT_EQ(values.Item("C")->ObjectState(), pwObjectStateDirty);
}

TEST_F(DataExtTest, RequestsNameTheirOwner) {
    struct Owner {
        std::int32_t type;
        const char* line;
        const char* reference;
    };
    // A transaction is named by type and TxnID, with the line id added when there is one. The
    // company needs no id, so the T-1 passed to Commit does not appear. A list object goes by
    // ListID.
    const Owner owners[] = {
        {pwObjectTypeInvoice, "", "<TxnDataExtType>Invoice</TxnDataExtType><TxnID>T-1</TxnID>"},
        {pwObjectTypeInvoice, "L-1", "<TxnDataExtType>Invoice</TxnDataExtType><TxnID>T-1</TxnID><TxnLineID>L-1</TxnLineID>"},
        {pwObjectTypeCompany, "", "<OtherDataExtType>Company</OtherDataExtType>"},
        {pwObjectTypeVendor, "", "<ListDataExtType>Vendor</ListDataExtType><ListObjRef><ListID>T-1</ListID></ListObjRef>"}};
    for (const auto& owner : owners) {
        DataExtensions values;
        values.OwnerId("{app}");
        values.OwnerType(owner.type);
        // Add creates a New member, which gives an add request. Item would refuse here, as this
        // owner's fields need a definition.
        auto amount = values.Add("Rate");
        // The type has to be set before the value, because a value is converted to the current
        // type when it is assigned.
        amount->DataType(qbDataExtTypeAMTTYPE);
        amount->Value(qv::Currency::fromRaw(100050));
        processor->QueueReply(Reply("<DataExtAddRs requestID=\"1\" statusCode=\"0\" statusMessage=\"OK\"><DataExtRet>"
                                    "<OwnerID>{app}</OwnerID><DataExtName>Rate</DataExtName><DataExtType>AMTTYPE"
                                    "</DataExtType><DataExtValue>10.01</DataExtValue></DataExtRet></DataExtAddRs>"));
        EXPECT_EQ(values.Commit("T-1", owner.line), 0);
        EXPECT_EQ(processor->LastBody(), std::string("<DataExtAddRq requestID = \"1\"><DataExtAdd><OwnerID>{app}</OwnerID>"
                                                     "<DataExtName>Rate</DataExtName>") +
                                             owner.reference +
                                             "<DataExtValue>10.01</DataExtValue></DataExtAdd></DataExtAddRq>");
        EXPECT_EQ(amount->ObjectState(), pwObjectStateClean);
        // The answer's value replaces the one given: 10.005 was sent as 10.01, and 10.01 is held
        // afterwards.
        EXPECT_EQ(std::get<qv::Currency>(amount->Value()), qv::Currency::fromRaw(100100));
    }
}

TEST_F(DataExtTest, ApplicationFieldsNeedADefinitionAssignedToTheOwner) {
    DataExtensions values;
    values.OwnerId("{app}");
    values.OwnerType(pwObjectTypeCustomer);
    try {
        // Unlike owner 0, whose unknown fields become text fields, an application owner needs a
        // definition, and this session has none.
        values.Item("X");
        FAIL() << "no company, no definition";
    } catch (const ComError& e) {
        EXPECT_EQ(e.hresult(), 0x80040AF4u);
    }
    // The refused access leaves no half-made member behind.
    EXPECT_FALSE(values.ItemExists("X"));
}

TEST_F(DataExtTest, ACommitLeavesNoValueUnansweredWithoutAnError) {
    // Two changed values go out; each reply fails the first one in its own way and the second is
    // still read.
    const std::string second = "<DataExtModRs requestID=\"2\" statusCode=\"0\"><DataExtRet><OwnerID>0</OwnerID>"
                               "<DataExtName>B</DataExtName><DataExtType>STR255TYPE</DataExtType><DataExtValue>b"
                               "</DataExtValue></DataExtRet></DataExtModRs>";
    // The replies differ in how they fail A: no answer at all, a success whose data type is
    // unknown, and text that is no document. Where there is a document, B's answer follows and has
    // to be read despite the trouble with A.
    const struct {
        const char* name;
        std::string reply;
        pwEnumObjectState firstState;
    } cases[] = {
        {"no answer for the first", Reply(second), pwObjectStateDirty},
        {"the first saved but unreadable",
         Reply("<DataExtModRs requestID=\"1\" statusCode=\"0\"><DataExtRet><OwnerID>0</OwnerID><DataExtName>A"
               "</DataExtName><DataExtType>NOSUCHTYPE</DataExtType></DataExtRet></DataExtModRs>" + second),
         pwObjectStateClean},
        {"not a reply", "not a reply", pwObjectStateDirty},
    };
    for (const auto& c : cases) {
        DataExtensions values;
        values.OwnerId("0");
        values.OwnerType(pwObjectTypeCustomer);
        for (const char* name : {"A", "B"}) {
            auto member = values.Item(name);
            // The old value is stored and marked Clean before the new one is set, so both members
            // are Dirty and go out as modifies with ids 1 and 2.
            member->SetValueFromText("old");
            member->ObjectState(pwObjectStateClean);
            member->Value(std::string("new ") + name);
        }
        processor->QueueReply(c.reply);
        const bool unreadable = c.reply == "not a reply";
        // An unreadable reply fails both members; otherwise A is the one failure.
        EXPECT_EQ(values.Commit("80-1"), unreadable ? 2 : 1) << c.name;
        // A value reported as saved ends Clean although its answer could not be read, and the
        // error on the member is what tells the caller. In the other two cases it stays Dirty and
        // can be sent again.
        EXPECT_EQ(values.Item("A")->ObjectState(), c.firstState) << c.name;
        EXPECT_EQ(values.Item("A")->Errors()->Count(), 1) << c.name;
        EXPECT_EQ(values.Errors()->Item(1)->Number(), plimbex::comNumber(0x800403FAu)) << c.name;
        // The collection's error names the failed member by its field name.
        EXPECT_EQ(values.Errors()->Item(1)->Field(), "A") << c.name;
        EXPECT_EQ(values.Item("B")->ObjectState(), unreadable ? pwObjectStateDirty : pwObjectStateClean) << c.name;
    }
}

TEST_F(DataExtTest, ASavedAnswerThatRepeatsNoValueLeavesTheValueSaved) {
    DataExtensions values;
    values.OwnerId("0");
    values.OwnerType(pwObjectTypeCustomer);
    auto value = values.Item("A");
    value->SetValueFromText("old");
    value->Value(std::string("new"));
    // The answer reports success but has neither name, type nor value. The requestID alone ties it
    // to the member, and the missing parts are not treated as an error.
    processor->QueueReply(Reply("<DataExtModRs requestID=\"1\" statusCode=\"0\"><DataExtRet/></DataExtModRs>"));
    EXPECT_EQ(values.Commit("80-1"), 0);
    // The value just sent becomes the saved one, so the second commit finds no difference and
    // sends nothing.
    EXPECT_EQ(value->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(values.Commit("80-1"), 0);
    EXPECT_EQ(processor->requests.size(), 1u);  // not sent again
}

}  // namespace
