// The simple list records: one table of the four plain kinds (job type, vendor type, class, ship
// method) through the shared shape, then what the sales rep and the to-do note add: bodies text
// for text, the reader, the setters' rule, the refused modify and the checks.
#include "plimbex/lists/Class.h"
#include "plimbex/lists/CustomerMessage.h"
#include "plimbex/lists/CustomerType.h"
#include "plimbex/lists/JobType.h"
#include "plimbex/lists/PayrollItemWage.h"
#include "plimbex/lists/PayrollItemWages.h"
#include "plimbex/lists/SalesRep.h"
#include "plimbex/lists/SalesTaxCode.h"
#include "plimbex/lists/ShipMethod.h"
#include "plimbex/lists/ToDo.h"
#include "plimbex/lists/VendorType.h"
#include "plimbex/lists/tests/EntityTestSupport.h"

#include "plimbex/lists/Accounts.h"
#include "plimbex/lists/Classes.h"
#include "plimbex/lists/CustomerTypes.h"
#include "plimbex/core/ListRecord.h"
#include "plimbex/core/pxListObjectRefs.h"
#include "plimbex/lists/JobTypes.h"
#include "plimbex/lists/VendorTypes.h"

#include <gtest/gtest.h>

namespace {

using namespace plimbex::test;

// One row of expected differences. The tests build their expected text from these fields, so a new
// kind mostly needs a new row here, plus a list in SetUp if it has parents.
struct Kind {
    const char* key;  // of the requests, and the class name
    // Makes a new, empty record on each call, so the tests share no state through the table.
    std::function<std::shared_ptr<SimpleListEntity>()> make;
    // When false, the record has no parent, sublevel or children, and a parent given to it is
    // ignored in its bodies and its checks.
    bool hierarchy;
    // When true, a setter on a record read from a reply raises 800403EA. When false, the setter is
    // accepted.
    bool settersOnlyWhileNew;
    const char* modifyRefusal;
    const char* retActive;  // an active record's IsActive in the offline body
};

// ShipMethod is the flat kind. Class and CustomerType are the two that still take a new name once
// saved. The offline body spells the active flag as a word for the first three and as a digit for
// the last two, while the add body uses a digit for each of the five.
const Kind kKinds[] = {
    {"JobType", [] { return std::make_shared<JobType>(); }, true, true, "XMLModify not allowed", "true"},
    {"VendorType", [] { return std::make_shared<VendorType>(); }, true, true, "XMLModify not allowed", "true"},
    {"Class", [] { return std::make_shared<Class>(); }, true, false, "XMLModify not allowed", "true"},
    {"ShipMethod", [] { return std::make_shared<ShipMethod>(); }, false, true, "Modify not allowed", "1"},
    {"CustomerType", [] { return std::make_shared<CustomerType>(); }, true, false, "XMLModify not allowed", "1"},
};

class SimpleLists : public EntityTest, public ::testing::WithParamInterface<Kind> {
protected:
    // The base set-up comes first, because the lists are then registered in a member inherited
    // from it. ShipMethod gets no list here, as it has no parent to look up.
    void SetUp() override {
        EntityTest::SetUp();
        // The first element names the pair type in full, which lets the rest be written as plain
        // braces.
        for (auto& [list, key] : {std::pair<std::shared_ptr<pxList>, const char*>{jobTypes, "JobType"},
                                  {vendorTypes, "VendorType"}, {classes, "Class"},
                                  {customerTypes, "CustomerType"}})
            lists->AddObject(list, key);
        // A job type "Trucks" only: a vendor type or class of that parent has none.
        Element trucks("<JobTypeRet><ListID>J1</ListID><Name>Trucks</Name></JobTypeRet>");
        // Read from a reply and put straight into the list, so a job type's parent check finds
        // "Trucks" in memory and sends no query.
        auto held = std::make_shared<JobType>();
        held->FromDom(trucks.node());
        jobTypes->AddMember(held);
    }
    // One reply serves each kind, so a flat record is given a ParentRef, Sublevel and FullName too
    // and has to ignore them. Colour is an element the records do not know, while UserData is one
    // they keep. The ListID and times make the result a saved, clean record.
    std::shared_ptr<SimpleListEntity> Saved() {
        auto r = GetParam().make();
        std::string key = GetParam().key;
        Element ret("<" + key + "Ret><ListID>L1</ListID><TimeCreated>2005-01-02T03:04:05</TimeCreated><EditSequence>9"
                    "</EditSequence><Name>Small</Name><FullName>Trucks:Small</FullName><IsActive>0</IsActive>"
                    "<ParentRef><ListID>J1</ListID><FullName>Trucks</FullName></ParentRef><Sublevel>1</Sublevel>"
                    "<Colour>red</Colour><UserData>12</UserData></" + key + "Ret>");
        r->FromDom(ret.node());
        return r;
    }

    std::shared_ptr<JobTypes> jobTypes = std::make_shared<JobTypes>();
    std::shared_ptr<VendorTypes> vendorTypes = std::make_shared<VendorTypes>();
    std::shared_ptr<Classes> classes = std::make_shared<Classes>();
    std::shared_ptr<CustomerTypes> customerTypes = std::make_shared<CustomerTypes>();
};

// The body is written without Validate, so the parent appears even for a vendor type, whose own
// list holds no "Trucks". For ShipMethod, SetParent raises nothing and the ParentRef is simply
// missing from the body.
TEST_P(SimpleLists, AddBody) {
    auto r = GetParam().make();
    r->SetName("Small & <Light>");
    r->SetIsActive(false);
    r->SetParent("Trucks");
    std::string key = GetParam().key;
    std::string parent = GetParam().hierarchy ? "<ParentRef><FullName>Trucks</FullName></ParentRef>" : "";
    EXPECT_EQ(AddRequest(*r), "<" + key + "AddRq requestID = \"1\"><" + key + "Add><Name>Small &amp; &lt;Light&gt;"
                                  "</Name><IsActive>0</IsActive>" + parent + "</" + key + "Add></" + key + "AddRq>");
}

TEST_P(SimpleLists, ReadAndWrittenOffline) {
    auto r = Saved();
    std::string key = GetParam().key;
    EXPECT_EQ(r->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(r->ObjectType(), GetParam().make()->ObjectType());
    EXPECT_EQ(r->SupportsChildren(), GetParam().hierarchy);
    EXPECT_EQ(r->FullName(), GetParam().hierarchy ? "Trucks:Small" : "Small");
    EXPECT_EQ(r->Sublevel(), GetParam().hierarchy ? 1 : 0);
    EXPECT_EQ(r->Parent(), GetParam().hierarchy ? "Trucks" : "");
    // A flat record returns null here and not an empty collection, so callers have to test for it.
    EXPECT_EQ(r->Children() != nullptr, GetParam().hierarchy);
    std::string tree = GetParam().hierarchy ? "<FullName>Trucks:Small</FullName>" : "";
    std::string parent = GetParam().hierarchy ? "<ParentRef><FullName>Trucks</FullName></ParentRef><Sublevel>1</Sublevel>" : "";
    // The fixture is inactive, so the expected flag is the opposite of the row's active spelling:
    // "true" gives "false" and "1" gives "0".
    std::string inactive = std::string(GetParam().retActive) == "true" ? "false" : "0";
    // The creation time 2005-01-02T03:04:05 is written as its date alone, and the missing
    // modification time as "None". Colour is gone, and UserData follows the parent fields.
    EXPECT_EQ(RetResponse(*r), "<" + key + "QueryRs requestID = \"1\"><" + key + "Ret><ListID>L1</ListID><TimeCreated>"
                                   "2005-01-02</TimeCreated><TimeModified>None</TimeModified><EditSequence>9"
                                   "</EditSequence><Name>Small</Name>" + tree + "<IsActive>" + inactive + "</IsActive>" +
                                   parent + "<UserData>12</UserData></" + key + "Ret></" + key + "QueryRs>");
}

TEST_P(SimpleLists, SettersOnASavedRecord) {
    auto r = Saved();
    Raised raised = RaisedBy([&] { r->SetName("Big"); });
    // The refused setter must leave the old name in place. Its error names the bare class as
    // source, without the "Plimbex: " prefix that the refused modify carries.
    if (GetParam().settersOnlyWhileNew) {
        EXPECT_EQ(raised.number, plimbex::comNumber(0x800403EA));
        EXPECT_EQ(raised.source, GetParam().key);
        EXPECT_EQ(r->Name(), "Small");
    } else {
        EXPECT_EQ(raised.number, 0);
        EXPECT_EQ(r->Name(), "Big");
    }
    // Holds on both paths: even where the new name was accepted, the record does not turn dirty.
    EXPECT_EQ(r->ObjectState(), pwObjectStateClean);
}

// The refusal has to come before anything is written, so the caller's builder is still empty
// afterwards.
TEST_P(SimpleLists, ModifyIsRefused) {
    auto r = Saved();
    xmlBldr builder;
    Raised raised = RaisedBy([&] { r->XMLModify(builder); });
    EXPECT_EQ(raised.number, plimbex::comNumber(0x800403EB));
    EXPECT_EQ(raised.source, std::string("Plimbex: ") + GetParam().key);
    EXPECT_EQ(raised.text, GetParam().modifyRefusal);
    EXPECT_EQ(builder.GetXML(), "");
}

struct NameCase {
    std::string name;
    const char* parent;
    std::vector<std::string> errors;  // for a hierarchy; a flat list has no parent errors
};
// A fixture class of its own makes a separate suite, which needs its own INSTANTIATE line below;
// without one, its cases would not be generated.
class SimpleListChecks : public SimpleLists {};

TEST_P(SimpleListChecks, NameAndParent) {
    const NameCase cases[] = {
        {std::string(31, 'n'), "", {}},
        {std::string(32, 'n'), "", {"800403F5|Name|Name cannot exceed 31 characters"}},
        {"", "", {"800403F4|Name|Name cannot be null"}},
    };
    // A new record for each case. The limit is 31 letters: 31 pass, 32 give the length error, and
    // an empty name gives the null error alone.
    for (const NameCase& c : cases) {
        auto r = GetParam().make();
        r->SetName(c.name);
        EXPECT_EQ(r->Validate(), c.errors.empty());
        EXPECT_EQ(ErrorLines(*r->Errors()), c.errors) << c.name;
    }
    // "Trucks" is a job type only.
    auto r = GetParam().make();
    r->SetName("Small");
    r->SetParent("Trucks");
    // True for JobType, whose own list holds "Trucks", and for the flat ShipMethod, which does not
    // check a parent at all.
    bool ownList = std::string(GetParam().key) == "JobType" || !GetParam().hierarchy;
    // For the other three kinds the name is not in the list, so the check goes on to ask by query.
    // The queued answer has status 500 and no record, which leads to the "Invalid parent" error.
    if (!ownList) processor->QueueReply(Reply(std::string("<") + GetParam().key + "QueryRs requestID=\"1\" "
                                              "statusCode=\"500\" statusSeverity=\"Warn\" statusMessage=\"none\"/>"));
    EXPECT_EQ(r->Validate(), ownList);
    EXPECT_EQ(ErrorLines(*r->Errors()),
              ownList ? std::vector<std::string>{} : std::vector<std::string>{"800403F2|Parent|Invalid parent specified"});
    // A saved record with the same parent passes for each kind, although no second answer is
    // queued for a parent query.
    EXPECT_TRUE(Saved()->Validate());
}

// The key becomes the test name's suffix. GoogleTest accepts letters, digits and underscores there
// and wants each name once, so a new key must keep to that.
INSTANTIATE_TEST_SUITE_P(Kinds, SimpleLists, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.key); });
INSTANTIATE_TEST_SUITE_P(Kinds, SimpleListChecks, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.key); });

// Sales rep ------------------------------------------------------------------------------------

class SalesRepTest : public EntityTest {
protected:
    // The status is 0 whatever the argument, so an empty string stands for a query that succeeded
    // and returned no record.
    void QueueEntity(const std::string& ret) {
        processor->QueueReply(Reply("<EntityQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" "
                                    "statusMessage=\"Status OK\">" + ret + "</EntityQueryRs>"));
    }
};

// A rep goes by its initials: FullName and the collection key both give "JS", while Name stays
// empty. The reply also gives the entity's ListID, but the offline body refers to it by full name
// alone.
TEST_F(SalesRepTest, BodiesAndKeys) {
    SalesRep r;
    Element ret("<SalesRepRet><ListID>S1</ListID><Initial>JS</Initial><IsActive>true</IsActive><SalesRepEntityRef>"
                "<ListID>E1</ListID><FullName>Jo Smith</FullName></SalesRepEntityRef></SalesRepRet>");
    r.FromDom(ret.node());
    EXPECT_EQ(r.Name(), "");
    EXPECT_EQ(r.FullName(), "JS");
    EXPECT_EQ(r.CollectionKey(), "JS");
    EXPECT_EQ(r.Entity(), "Jo Smith");
    EXPECT_EQ(RetResponse(r), "<SalesRepQueryRs requestID = \"1\"><SalesRepRet><ListID>S1</ListID><TimeCreated>None"
                              "</TimeCreated><TimeModified>None</TimeModified><EditSequence></EditSequence><Initial>JS"
                              "</Initial><IsActive>true</IsActive><SalesRepEntityRef><FullName>Jo Smith</FullName>"
                              "</SalesRepEntityRef></SalesRepRet></SalesRepQueryRs>");
    // As with most of the plain kinds, a setter is refused once the record has come from a reply.
    Raised raised = RaisedBy([&] { r.Entity("Other"); });
    EXPECT_EQ(raised.number, plimbex::comNumber(0x800403EA));
    EXPECT_EQ(raised.source, "SalesRep");
    // XMLModify takes its builder by reference, which a bare temporary could not bind to. The one
    // owned by the unique_ptr lives until the end of the full expression, long enough for the
    // call.
    EXPECT_EQ(RaisedBy([&] { r.XMLModify(*std::make_unique<xmlBldr>()); }).text, "XMLModify not supported");

    // No initials are set here, and the Initial element is then left out of the add body, not
    // written empty.
    SalesRep fresh;
    fresh.SetIsActive(false);
    fresh.Entity("Jo");
    EXPECT_EQ(AddRequest(fresh), "<SalesRepAddRq requestID = \"1\"><SalesRepAdd><IsActive>false</IsActive>"
                                 "<SalesRepEntityRef><FullName>Jo</FullName></SalesRepEntityRef></SalesRepAdd>"
                                 "</SalesRepAddRq>");
}

// Initial and entity are the inputs, and errors lists the expected lines in order. An empty reply
// is still an answered query, which is different from a null one.
struct RepCase {
    const char* what;
    const char* initial;
    std::string entity;
    const char* reply;  // the entity query's answer; null: no query is sent
    std::vector<std::string> errors;
};
class SalesRepChecks : public SalesRepTest, public ::testing::WithParamInterface<RepCase> {};

// The request count and the pending replies together show that a query goes out exactly when the
// case expects one, and that its answer was used.
TEST_P(SalesRepChecks, LooksTheEntityUp) {
    if (GetParam().reply != nullptr) QueueEntity(GetParam().reply);
    SalesRep r;
    r.SetInitial(GetParam().initial);
    r.Entity(GetParam().entity);
    EXPECT_EQ(r.Validate(), GetParam().errors.empty());
    EXPECT_EQ(ErrorLines(*r.Errors()), GetParam().errors) << GetParam().what;
    EXPECT_EQ(processor->requests.size(), GetParam().reply != nullptr ? 1u : 0u);
    EXPECT_EQ(processor->PendingReplies(), 0u);
}

// The element name in the answer decides. An employee, vendor or other name passes, a customer is
// found but refused with 8004089B, and an empty answer gives 8004089C, as does an empty name
// without any query. Five initials pass and six fail, and that error comes ahead of the entity's.
// A name of 32 letters is still looked up, but gives just the length error.
INSTANTIATE_TEST_SUITE_P(
    Entities, SalesRepChecks,
    ::testing::Values(
        RepCase{"employee", "ABCDE", "Jo", "<EmployeeRet><Name>Jo</Name></EmployeeRet>", {}},
        RepCase{"vendor", "JS", "Jo", "<VendorRet><Name>Jo</Name></VendorRet>", {}},
        RepCase{"other name", "JS", "Jo", "<OtherNameRet><Name>Jo</Name></OtherNameRet>", {}},
        RepCase{"customer", "JS", "Jo", "<CustomerRet><Name>Jo</Name></CustomerRet>",
                {"8004089B|SalesRepEntityRef|SalesRepEntity is not valid"}},
        RepCase{"nobody", "ABCDEF", "Jo", "",
                {"80040898|Initial|Initials cannot exceed 5 characters",
                 "8004089C|SalesRepEntityRef|SalesRepEntity not found"}},
        RepCase{"no name, no query", "JS", "", nullptr, {"8004089C|SalesRepEntityRef|SalesRepEntity not found"}},
        RepCase{"long name", "JS", std::string(32, 'j'), "<EmployeeRet><Name>jj</Name></EmployeeRet>",
                {"80040899|SalesRepEntity:FullName|SalesRepEntity FullName cannot exceed 31 characters"}}));

// To-do note --------------------------------------------------------------------------------------

TEST(ToDoNote, BodiesNameAndKey) {
    // These tests use no fixture, so this one resets the shared session itself, here and again at
    // its end, to keep version 4.0 from reaching later tests.
    plimbex::session() = plimbex::SessionState{};
    plimbex::test::UseSession("4.0");
    ToDo t;
    t.Notes("Call Ann <today>");
    t.IsDone(true);
    EXPECT_EQ(AddRequest(t), "<ToDoAddRq requestID = \"1\"><ToDoAdd><Notes>Call Ann &lt;today&gt;</Notes>"
                             "<IsActive>1</IsActive><IsDone>1</IsDone></ToDoAdd></ToDoAddRq>");
    // On a new note Name returns the notes, unescaped, while FullName and the key stay empty.
    // After the reading below, FullName is the reply's Name element.
    EXPECT_EQ(t.Name(), "Call Ann <today>");
    EXPECT_EQ(t.FullName(), "");
    EXPECT_EQ(t.CollectionKey(), "");
    // A modify is not refused for this type, but for this new note its body is an empty element
    // without even a ListID.
    EXPECT_EQ(ModRequest(t), "<ToDoModRq requestID = \"1\"><ToDoMod></ToDoMod></ToDoModRq>");

    Element ret("<ToDoRet><ListID>T1</ListID><Notes>n</Notes><IsDone>false</IsDone><ReminderDate>2005-04-01"
                "</ReminderDate><Name>Task</Name></ToDoRet>");
    // Reads over the record used so far, which turns it into a saved one whose setters refuse.
    t.FromDom(ret.node());
    EXPECT_EQ(t.FullName(), "Task");
    EXPECT_EQ(t.ReminderDate(), day(2005, 4, 1));
    EXPECT_EQ(RaisedBy([&] { t.IsDone(true); }).number, plimbex::comNumber(0x800403EA));
    // The refused setter left the value from the reply in place.
    EXPECT_FALSE(t.IsDone());
    // A note without a reminder writes "None" for the date, as the other records do for a missing
    // time.
    ToDo none;
    none.Notes("x");
    EXPECT_NE(RetResponse(none).find("<IsDone>0</IsDone><ReminderDate>None</ReminderDate>"), std::string::npos);
    plimbex::session() = plimbex::SessionState{};
}

// The longest accepted text is 4095 characters. One more gives the length error, and empty notes
// give the null error.
TEST(ToDoNote, NotesChecks) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {std::string(4095, 'n'), {}},
        {std::string(4096, 'n'), {"800409C5|Notes|Notes cannot exceed 4095 characters"}},
        {"", {"800409C4|Notes|Notes cannot be null"}},
    };
    for (const auto& [notes, errors] : cases) {
        ToDo t;
        t.Notes(notes);
        EXPECT_EQ(t.Validate(), errors.empty());
        EXPECT_EQ(ErrorLines(*t.Errors()), errors);
    }
}

// Customer message, sales tax code, wage item --------------------------------------------------

class OtherSimpleLists : public EntityTest {};

TEST_F(OtherSimpleLists, CustomerMessage) {
    CustomerMessage m;
    // With no name set, the Name element is left out of the body, though Validate then refuses the
    // record.
    EXPECT_EQ(AddRequest(m), "<CustomerMsgAddRq requestID = \"1\"><CustomerMsgAdd><IsActive>1</IsActive>"
                             "</CustomerMsgAdd></CustomerMsgAddRq>");
    EXPECT_FALSE(m.Validate());
    EXPECT_EQ(ErrorLines(*m.Errors()), std::vector<std::string>{"800403F4|Name|Name cannot be null"});
    // Messages have a limit of their own, 101 characters, instead of the 31 of the plain kinds.
    m.Name(std::string(101, 'm'));
    EXPECT_TRUE(m.Validate());
    m.Name(std::string(102, 'm'));
    // The comma operator runs Validate first and then yields the error list, so the lines belong
    // to this second check.
    EXPECT_EQ(ErrorLines(*(m.Validate(), m.Errors())),
              std::vector<std::string>{"80040960|Name|Message cannot exceed 101 characters"});

    Element ret("<CustomerMsgRet><ListID>M1</ListID><Name>Thanks</Name><FullName>X</FullName><Sublevel>3</Sublevel>"
                "<ParentRef><FullName>P</FullName></ParentRef></CustomerMsgRet>");
    // The reply's FullName "X", Sublevel and ParentRef are ignored: FullName returns the Name, and
    // the offline body has no tree fields.
    m.FromDom(ret.node());
    EXPECT_EQ(m.FullName(), "Thanks");
    // A saved message accepts a new name, and the collection key follows it at once, but the state
    // stays clean.
    m.Name("Thank you");
    EXPECT_EQ(m.ObjectState(), pwObjectStateClean);
    EXPECT_EQ(m.CollectionKey(), "Thank you");
    EXPECT_EQ(RetResponse(m), "<CustomerMsgQueryRs requestID = \"1\"><CustomerMsgRet><ListID>M1</ListID><TimeCreated>"
                              "None</TimeCreated><TimeModified>None</TimeModified><EditSequence></EditSequence>"
                              "<Name>Thank you</Name><IsActive>1</IsActive></CustomerMsgRet></CustomerMsgQueryRs>");
    EXPECT_EQ(RaisedBy([&] { m.XMLModify(*std::make_unique<xmlBldr>()); }).text, "Modify not allowed");
}

TEST_F(OtherSimpleLists, SalesTaxCode) {
    SalesTaxCode c;
    c.SetName("Tax");
    // An unset tax flag and an unset description are both written, as 0 and as an empty Desc,
    // while an unset name in the message above is left out.
    EXPECT_EQ(AddRequest(c), "<SalesTaxCodeAddRq requestID = \"1\"><SalesTaxCodeAdd><Name>Tax</Name><IsActive>1"
                             "</IsActive><IsTaxable>0</IsTaxable><Desc></Desc></SalesTaxCodeAdd></SalesTaxCodeAddRq>");
    EXPECT_TRUE(c.Validate());
    c.SetName("");
    c.SetDescription(std::string(32, 'd'));
    c.Validate();
    EXPECT_EQ(ErrorLines(*c.Errors()),
              (std::vector<std::string>{"800403F4|Name|Name cannot be null",
                                        "80040579|Description|Sales tax code description cannot exceed 31 characters"}));
    // Four letters against a limit of three. The two errors of the previous check are gone from
    // the list, so each Validate starts it afresh.
    c.SetName("Taxe");
    c.SetDescription("");
    c.Validate();
    EXPECT_EQ(ErrorLines(*c.Errors()),
              std::vector<std::string>{"80040578|Name|Sales tax code name cannot exceed 3 characters"});

    Element ret("<SalesTaxCodeRet><Name>Non</Name><Desc>Not taxable</Desc><IsTaxable>false</IsTaxable>"
                "<IsActive>true</IsActive><TimeCreated>2005-01-02T03:04:05</TimeCreated></SalesTaxCodeRet>");
    // Replaces the values set above. Reading the same node again a few lines down returns 0, so a
    // repeated read is accepted.
    c.FromDom(ret.node());
    EXPECT_EQ(c.Description(), "Not taxable");
    EXPECT_FALSE(c.IsTaxable());
    EXPECT_EQ(c.FromDom(ret.node()), 0);
    // Repeated calls return the same collection, and it is empty and not null, unlike the null a
    // flat ship method returns.
    EXPECT_EQ(c.Children(), c.Children());
    EXPECT_EQ(c.Children()->Count(), 0);
    EXPECT_EQ(c.Parent(), "");
    EXPECT_EQ(RaisedBy([&] { c.XMLModify(*std::make_unique<xmlBldr>()); }).source, "Plimbex: SalesTaxCode");
}

class WageItem : public EntityTest {
protected:
    // Registers an account list that holds "Wages", so setting that account resolves in memory.
    // Any other name leads to a query, for which the test has to queue an answer.
    void SetUp() override {
        EntityTest::SetUp();
        lists->AddObject(accounts, "Account");
        Element wages("<AccountRet><ListID>A1</ListID><Name>Wages</Name></AccountRet>");
        // The account is a general ListRecord told its kind by the arguments, and it gets its
        // ListID and name from the reply above.
        auto account = std::make_shared<ListRecord>("Account", pwObjectTypeAccount, pwListAccounts, true);
        account->FromDom(wages.node());
        accounts->AddMember(account);
    }
    std::shared_ptr<Accounts> accounts = std::make_shared<Accounts>();
};

TEST_F(WageItem, AddBodyAndAccountCheck) {
    PayrollItemWage w;
    // An empty account name is refused before any query, as the next line checks. Errors are
    // signed 32-bit numbers, where 0x800407E3 is -2147219485, so the cast lets the test compare
    // the unsigned form.
    EXPECT_EQ(static_cast<std::uint32_t>(RaisedBy([&] { w.ExpenseAccount(""); }).number), 0x800407E3u);
    EXPECT_TRUE(processor->requests.empty());
    // A name not in the list is asked for by query. This answer returns no account, and the setter
    // then raises.
    processor->QueueReply(Reply("<AccountQueryRs requestID=\"1\" statusCode=\"500\" statusSeverity=\"Warn\" "
                                "statusMessage=\"none\"/>"));
    Raised unknown = RaisedBy([&] { w.ExpenseAccount("Nowhere"); });
    EXPECT_EQ(unknown.source, "Plimbex:PayrollItemWage");
    EXPECT_EQ(unknown.text, "Invalid account specified");
    w.SetName("Overtime");
    // With a name but neither a valid account nor a wage type given, writing the add body raises
    // instead of leaving the elements out.
    EXPECT_EQ(static_cast<std::uint32_t>(RaisedBy([&] { AddRequest(w); }).number), 0x800403EFu);
    w.ExpenseAccount("Wages");
    w.WageType(qbWageTypeHourlyOverTime);
    // The account set by name is written as its FullName. The version tests below show the ListID
    // used instead when a reply supplied it.
    EXPECT_EQ(AddRequest(w), "<PayrollItemWageAddRq requestID = \"1\"><PayrollItemWageAdd><Name>Overtime</Name>"
                             "<IsActive>true</IsActive><WageType>HourlyOvertime</WageType><ExpenseAccountRef>"
                             "<FullName>Wages</FullName></ExpenseAccountRef></PayrollItemWageAdd></PayrollItemWageAddRq>");
    EXPECT_TRUE(w.Validate());
}

TEST_F(WageItem, AReplyGivesTheIdentifierSequenceAndTimes) {
    PayrollItemWage w;
    // The temporary Element lives until the end of this full expression, so its node stays valid
    // while FromDom reads it.
    w.FromDom(Element("<PayrollItemWageRet><ListID>W1</ListID><TimeCreated>2005-01-02T03:04:05</TimeCreated>"
                      "<EditSequence>7</EditSequence><Name>Overtime</Name><WageType>HourlyOvertime</WageType>"
                      "</PayrollItemWageRet>")
                  .node());
    EXPECT_EQ(w.ListID(), "W1");
    EXPECT_NE(RetResponse(w).find("<ListID>W1</ListID><TimeCreated>2005-01-02</TimeCreated><TimeModified>None"
                                  "</TimeModified><EditSequence>7</EditSequence>"),
              std::string::npos);
}

// Walks the collection through its refusals in order: Add without an account, commit away from the
// master, then commit of a changed member.
TEST_F(WageItem, TheCollectionAddsOnAnyInstanceAndCommitsOnlyOnTheMaster) {
    PayrollItemWages wages;
    Raised none = RaisedBy([&] { wages.Add("Bonus"); });
    EXPECT_EQ(none.text, "Invalid account specified");
    // The failed Add leaves no half-made member behind.
    EXPECT_EQ(wages.Count(), 0);
    auto bonus = wages.Add("Bonus", "Wages", qbWageTypeBonus);
    // Members are found by name without regard to case.
    EXPECT_EQ(wages.Item("BONUS"), bonus);
    EXPECT_EQ(bonus->WageType(), qbWageTypeBonus);
    EXPECT_EQ(bonus->ObjectState(), pwObjectStateNew);
    // IsMaster has not been set yet, so the commit is refused even though a new member is waiting.
    Raised master = RaisedBy([&] { wages.Commit2(); });
    EXPECT_EQ(master.number, plimbex::comNumber(0x800403FD));
    EXPECT_EQ(master.source, "PayrollItemWage");
    wages.IsMaster(true);
    // The state is forced here, because a new member would be sent as an add. A dirty one needs a
    // modify, which wage items refuse with 800403EB.
    bonus->SetObjectState(pwObjectStateDirty);
    Raised dirty = RaisedBy([&] { wages.Commit2(); });
    EXPECT_EQ(dirty.number, plimbex::comNumber(0x800403EB));
    EXPECT_EQ(dirty.text, "InsertModRq not allowed");
    // Covers both refused commits: each raised before a request went out.
    EXPECT_TRUE(processor->requests.empty());
    EXPECT_EQ(wages.ListType(), pwListPayrollItemWages);
}

struct WageTypeCase {
    const char* version;
    const char* text;
    std::int32_t code;  // 0: the reading fails
};
class WageTypeText : public WageItem, public ::testing::WithParamInterface<WageTypeCase> {};

// The session version is set before the reading, because the wage type texts that are accepted
// depend on it.
TEST_P(WageTypeText, ReadByVersion) {
    UseSession(GetParam().version);
    PayrollItemWage w;
    Element ret(std::string("<PayrollItemWageRet><Name>W</Name><WageType>") + GetParam().text +
                "</WageType><ExpenseAccountRef><ListID>A1</ListID><FullName>Wages</FullName></ExpenseAccountRef>"
                "</PayrollItemWageRet>");
    Raised raised = RaisedBy([&] { w.FromDom(ret.node()); });
    // An unknown text makes the whole reading fail, and the record stays new, so it is not
    // mistaken for a saved one.
    if (GetParam().code == 0) {
        EXPECT_EQ(raised.number, plimbex::kInvalidProcedureCall) << GetParam().text;
        EXPECT_EQ(w.ObjectState(), pwObjectStateNew);
        return;
    }
    EXPECT_EQ(raised.number, 0) << raised.text;
    EXPECT_EQ(w.WageType(), GetParam().code);
    std::string text = RetResponse(w);
    // The reply has no IsActive element, and the record is then written as active.
    EXPECT_NE(text.find("<IsActive>true</IsActive><WageType>"), std::string::npos) << text;
    EXPECT_EQ(RaisedBy([&] { w.WageType(qbWageTypeBonus); }).number, plimbex::comNumber(0x800403EA));
    // The reply gave the account a ListID, so an add body written from this record refers to the
    // account by ListID alone, without the FullName.
    EXPECT_NE(AddRequest(w).find("<ExpenseAccountRef><ListID>A1</ListID></ExpenseAccountRef>"), std::string::npos);
}

// "Hourly" reads as 1 and "Salary" as 4 under 1.1, and both fail under 2.0. Under 4.0 case and
// blanks do not matter, so "Hourly Regular" and "hourlyregular" both give 1, while a word outside
// the known set, such as "Tips", fails.
INSTANTIATE_TEST_SUITE_P(Texts, WageTypeText,
                         ::testing::Values(WageTypeCase{"1.1", "Salary", 4}, WageTypeCase{"1.1", "Hourly", 1},
                                           WageTypeCase{"2.0", "Salary", 0}, WageTypeCase{"2.0", "Hourly", 0},
                                           WageTypeCase{"4.0", "Hourly Regular", 1},
                                           WageTypeCase{"4.0", "hourlyregular", 1},
                                           WageTypeCase{"4.0", "HourlyOvertime", 9}, WageTypeCase{"4.0", "Tips", 0}));

}  // namespace
