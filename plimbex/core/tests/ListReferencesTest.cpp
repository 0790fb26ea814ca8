// List references: resolution through the company's lists, the two request writers, parent
// checks and child links, against small in-memory lists.
#include "plimbex/core/Lists.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/pxListObject.h"
#include "plimbex/core/pxListObjectRef.h"
#include "plimbex/core/pxListObjectRefs.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/testing/EntityTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using plimbex::test::RaisedBy;

using plimbex::qbVersion;

class FakeObject : public pxListObject {
public:
    FakeObject(std::string name, std::string parent = {}, std::string listID = {})
        : name_(std::move(name)), parent_(std::move(parent)), listID_(std::move(listID)) {}

    pwEnumListObjectType ObjectType() const override { return pwObjectTypeCustomer; }
    std::string ListID() const override { return listID_; }
    std::string Name() const override { return name_; }
    std::shared_ptr<pxErrors> Errors() override { return errors_; }
    bool SupportsChildren() const override { return true; }
    std::string Parent() const override { return parent_; }
    std::shared_ptr<pxListObjectRefs> Children() override { return children_; }
    std::string FullName() const override { return parent_.empty() ? name_ : parent_ + ":" + name_; }
    std::int16_t Sublevel() const override { return parent_.empty() ? 0 : 1; }
    pwEnumObjectState ObjectState() const override { return pwObjectStateClean; }
    std::int32_t FromDom(pugi::xml_node) override { return 0; }
    bool Validate() override { return true; }

private:
    std::string name_;
    std::string parent_;
    std::string listID_;
    std::shared_ptr<pxErrors> errors_ = std::make_shared<pxErrors>();
    std::shared_ptr<pxListObjectRefs> children_ = std::make_shared<pxListObjectRefs>();
};

// A list collection whose "company file" is a vector; it counts the queries it sends.
class FakeList : public pxList {
public:
    explicit FakeList(pwEnumListType type) : type_(type) {}

    void hold(const std::shared_ptr<FakeObject>& object) { members_.Add(object, object->FullName()); }

    std::vector<std::shared_ptr<FakeObject>> inFile;
    int fullNameQueries = 0;
    int listIdQueries = 0;

    pwEnumListType ListType() const override { return type_; }
    std::shared_ptr<pxListObject> Item(std::int32_t position) override { return members_.Item(position); }
    std::shared_ptr<pxListObject> Item(std::string_view key) override { return members_.Item(key); }
    std::shared_ptr<pxErrors> Errors() override { return errors_; }
    bool ItemExists(std::int32_t position) const override { return position >= 1 && position <= members_.Count(); }
    bool ItemExists(std::string_view key) const override { return members_.Exists(key); }
    std::int32_t Count() const override { return members_.Count(); }
    void Remove(std::int32_t position) override { members_.Remove(position); }
    void Remove(std::string_view key) override { members_.Remove(key); }
    void Clear() override { members_.Clear(); }
    std::int32_t Commit() override { return 0; }
    bool Validate() override { return true; }
    std::int32_t GetActive(std::int32_t, const std::string&) override { return Count(); }
    std::int32_t GetAll(std::int32_t, const std::string&) override { return Count(); }

    std::shared_ptr<pxListObject> GetByFullName(const std::string& sFullName) override {
        if (sFullName.empty()) return nullptr;
        if (members_.Exists(sFullName)) return members_.Item(sFullName);
        ++fullNameQueries;
        for (const auto& object : inFile) {
            if (object->FullName() == sFullName) {
                hold(object);
                return object;
            }
        }
        return nullptr;
    }

    std::shared_ptr<pxListObject> GetByListID(const std::string& sListID) override {
        if (sListID.empty()) return nullptr;
        for (const auto& member : members_) {
            if (member->ListID() == sListID) return member;
        }
        ++listIdQueries;
        for (const auto& object : inFile) {
            if (object->ListID() == sListID) {
                hold(object);
                return object;
            }
        }
        return nullptr;
    }

private:
    pwEnumListType type_;
    plimbex::KeyedCollection<std::shared_ptr<pxListObject>> members_;
    std::shared_ptr<pxErrors> errors_ = std::make_shared<pxErrors>();
};

class ListReferences : public ::testing::Test {
protected:
    void SetUp() override {
        plimbex::session() = {};
        plimbex::session().qbXMLVersionNumber = qbVersion(2);
        lists_->AddObject(customers, "Customer");
        lists_->AddObject(customerTypes, "CustomerType");
        modQBObjLib::SetCompanyListsSource([this] { return lists_.get(); });
    }
    void TearDown() override {
        modQBObjLib::SetCompanyListsSource(nullptr);
        plimbex::session() = {};
    }

    std::string written(const std::function<void(xmlBldr&)>& write) {
        xmlBldr builder;
        write(builder);
        return builder.GetXML();
    }

    std::shared_ptr<Lists> lists_ = std::make_shared<Lists>();
    std::shared_ptr<FakeList> customers = std::make_shared<FakeList>(pwListCustomers);
    std::shared_ptr<FakeList> customerTypes = std::make_shared<FakeList>(pwListCustomerTypes);
};

TEST_F(ListReferences, ListIdAloneIsNotResolvedByObjectButByResolveListRef) {
    auto smith = std::make_shared<FakeObject>("Smith", "", "80000001-1");
    customers->inFile.push_back(smith);
    pxListObjectRef ref(pwListCustomers, "", "80000001-1");
    EXPECT_EQ(ref.Object(), nullptr);
    EXPECT_EQ(customers->fullNameQueries + customers->listIdQueries, 0);
    EXPECT_EQ(modQBObjLib::ResolveListRef(ref), smith);
    EXPECT_EQ(customers->listIdQueries, 1);
}

TEST_F(ListReferences, WritersPreferFullNameAndListIdRespectively) {
    pxListObjectRef both(pwListCustomers, "Smith & Sons", "80000001-1");
    pxListObjectRef idOnly(pwListCustomers, "", "80000001-1");
    EXPECT_EQ(written([&](xmlBldr& b) { modQBObjLib::WriteListRef(both, b, "CustomerRef", false, {}); }),
              "<CustomerRef><FullName>Smith &amp; Sons</FullName></CustomerRef>");
    EXPECT_EQ(written([&](xmlBldr& b) { modQBObjLib::WriteListRef(idOnly, b, "CustomerRef", false, {}); }),
              "<CustomerRef><ListID>80000001-1</ListID></CustomerRef>");
    std::string tag = "CustomerRef";
    EXPECT_EQ(written([&](xmlBldr& b) { both.WriteXml(b, tag); }),
              "<CustomerRef><ListID>80000001-1</ListID></CustomerRef>");
    pxListObjectRef nameOnly(pwListCustomers, "Smith");
    EXPECT_EQ(written([&](xmlBldr& b) { nameOnly.WriteXml(b, tag); }),
              "<CustomerRef><FullName>Smith</FullName></CustomerRef>");
}

TEST_F(ListReferences, EmptyReferenceIsValidButDoesNotExistAndWritesOnlyWhenForced) {
    pxListObjectRef empty(pwListCustomers);
    EXPECT_TRUE(modQBObjLib::RefIsValid(empty));
    EXPECT_FALSE(modQBObjLib::RefExists(empty));
    std::string tag = "CustomerRef";
    EXPECT_EQ(written([&](xmlBldr& b) { empty.WriteXml(b, tag); }), "");
    EXPECT_EQ(written([&](xmlBldr& b) { modQBObjLib::WriteListRef(empty, b, "CustomerRef", false, {}); }), "");
    EXPECT_EQ(written([&](xmlBldr& b) { modQBObjLib::WriteListRef(empty, b, "CustomerRef", true, {}); }),
              "<CustomerRef><FullName></FullName></CustomerRef>");
}

TEST_F(ListReferences, WriteListRefLeavesOutReferencesNewerThanTheSession) {
    pxListObjectRef ref(pwListCustomers, "Smith");
    EXPECT_EQ(written([&](xmlBldr& b) { modQBObjLib::WriteListRef(ref, b, "CustomerRef", true, qbVersion(3)); }), "");
    plimbex::session().qbXMLVersionNumber = qbVersion(3);
    EXPECT_EQ(written([&](xmlBldr& b) { modQBObjLib::WriteListRef(ref, b, "CustomerRef", true, qbVersion(3)); }),
              "<CustomerRef><FullName>Smith</FullName></CustomerRef>");
}

TEST_F(ListReferences, WriteXmlNamesAnEmptyTagAfterTheList) {
    pxListObjectRef ref(pwListCustomerTypes, "Retail");
    std::string tag;
    EXPECT_EQ(written([&](xmlBldr& b) { ref.WriteXml(b, tag); }),
              "<CustomerTypeRef><FullName>Retail</FullName></CustomerTypeRef>");
    EXPECT_EQ(tag, "CustomerTypeRef");
}

TEST_F(ListReferences, ObjectSendsNoQueryForHeldEntriesAndOneForEntriesOnlyInTheFile) {
    auto held = std::make_shared<FakeObject>("Held");
    customers->hold(held);
    pxListObjectRef heldRef(pwListCustomers, "held");
    EXPECT_EQ(heldRef.Object(), held);
    EXPECT_EQ(customers->fullNameQueries, 0);

    auto inFile = std::make_shared<FakeObject>("Jones");
    customers->inFile.push_back(inFile);
    pxListObjectRef fileRef(pwListCustomers, "Jones");
    EXPECT_EQ(fileRef.Object(), inFile);
    EXPECT_EQ(fileRef.Object(), inFile);
    EXPECT_EQ(customers->fullNameQueries, 1);

    pxListObjectRef missing(pwListCustomers, "Nobody");
    EXPECT_EQ(missing.Object(), nullptr);
    EXPECT_EQ(missing.Object(), nullptr);
    EXPECT_EQ(customers->fullNameQueries, 3);
}

TEST_F(ListReferences, SettingATextForgetsTheResolvedObject) {
    auto first = std::make_shared<FakeObject>("First");
    auto second = std::make_shared<FakeObject>("Second");
    customers->hold(first);
    customers->hold(second);
    pxListObjectRef ref(pwListCustomers, "First");
    EXPECT_EQ(ref.Object(), first);
    ref.SetFullName("Second");
    EXPECT_EQ(ref.Object(), second);
}

TEST_F(ListReferences, ResolvingThroughAQueryFillsInTheListId) {
    customers->inFile.push_back(std::make_shared<FakeObject>("Jones", "", "80000002-2"));
    pxListObjectRef ref(pwListCustomers, "Jones");
    EXPECT_TRUE(modQBObjLib::RefExists(ref));
    EXPECT_EQ(ref.ListID(), "80000002-2");
    EXPECT_TRUE(modQBObjLib::RefIsValid(ref));
}

TEST_F(ListReferences, UnknownParentIsRecordedEmptyParentNeedsNoLookup) {
    FakeObject orphan("Job", "Missing Customer");
    EXPECT_EQ(modQBObjLib::GetParentObject(orphan, pwListCustomers), nullptr);
    ASSERT_EQ(orphan.Errors()->Count(), 1);
    EXPECT_EQ(orphan.Errors()->Item(1)->Number(), plimbex::comNumber(0x800403F2));
    EXPECT_EQ(orphan.Errors()->Item(1)->Field(), "Parent");
    EXPECT_EQ(orphan.Errors()->Item(1)->Description(), "Invalid parent specified");

    FakeObject top("Top");
    EXPECT_EQ(modQBObjLib::GetParentObject(top, pwListCustomers), nullptr);
    EXPECT_EQ(top.Errors()->Count(), 0);
    EXPECT_EQ(customers->fullNameQueries, 1);
}

TEST_F(ListReferences, ListTypesWithoutAnEntryOrACompanyListFail) {
    pxListObjectRef priceLevel(pwListPriceLevels, "Wholesale");
    try {
        priceLevel.Object();
        FAIL() << "no error";
    } catch (const plimbex::ComError& e) {
        EXPECT_EQ(e.hresult(), 0x800403EBu);
        EXPECT_EQ(e.source(), "Plimbex: TypeCodes");
        EXPECT_EQ(e.description(), "Unknown Code");
    }
    pxListObjectRef journal(pwListJournalEntries, "1");
    EXPECT_EQ(RaisedBy([&] { modQBObjLib::ResolveListRef(journal); }).number, plimbex::kInvalidProcedureCall);
    EXPECT_EQ(RaisedBy([] { modQBObjLib::FindListObject("x", pwListVendors); }).number, plimbex::kInvalidProcedureCall);
}

TEST_F(ListReferences, WithoutACompanyResolvingReportsTheMissingConnection) {
    modQBObjLib::SetCompanyListsSource([] { return static_cast<Lists*>(nullptr); });
    pxListObjectRef ref(pwListCustomers, "Smith");
    EXPECT_EQ(RaisedBy([&] { ref.Object(); }).number, plimbex::comNumber(0x800403E8));
}

TEST_F(ListReferences, LinkChildrenFillsTheParentsOfHeldMembers) {
    auto parent = std::make_shared<FakeObject>("Smith");
    auto job = std::make_shared<FakeObject>("Kitchen", "Smith");
    auto stray = std::make_shared<FakeObject>("Porch", "Elsewhere");
    customers->hold(parent);
    customers->hold(job);
    customers->hold(stray);
    modQBObjLib::LinkChildren(*customers);
    ASSERT_EQ(parent->Children()->Count(), 1);
    auto child = parent->Children()->Item(1);
    EXPECT_EQ(child->FullName(), "Smith:Kitchen");
    EXPECT_EQ(child->List(), pwListCustomers);
    EXPECT_EQ(child->ListID(), "");
    EXPECT_EQ(parent->Children()->Object("smith:kitchen"), job);
    // A second pass would list the child twice: the duplicate is reported, not hidden.
    EXPECT_EQ(RaisedBy([&] { modQBObjLib::LinkChildren(*customers); }).number, plimbex::kDuplicateKey);
}

TEST_F(ListReferences, LinkToParentIgnoresMissingParentsAndRepeats) {
    auto parent = std::make_shared<FakeObject>("Smith");
    customers->hold(parent);
    FakeObject job("Kitchen", "Smith");
    FakeObject stray("Porch", "Elsewhere");
    modQBObjLib::LinkToParent(*customers, job);
    modQBObjLib::LinkToParent(*customers, job);
    modQBObjLib::LinkToParent(*customers, stray);
    EXPECT_EQ(parent->Children()->Count(), 1);
}

TEST_F(ListReferences, LoadFromDomReadsListIdAndFullNameOnly) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<CustomerRef><ListID>80000003-3</ListID><Other>x</Other>"
                                "<FullName>Smith &amp; Sons:Kitchen</FullName></CustomerRef>"));
    pxListObjectRef ref(pwListCustomers);
    ref.LoadFromDom(doc.first_child());
    EXPECT_EQ(ref.ListID(), "80000003-3");
    EXPECT_EQ(ref.FullName(), "Smith & Sons:Kitchen");
    EXPECT_EQ(ref.List(), pwListCustomers);
}

TEST_F(ListReferences, ReferenceCollectionResolvesWithoutKeeping) {
    auto smith = std::make_shared<FakeObject>("Smith");
    customers->hold(smith);
    pxListObjectRefs refs;
    refs.Add("Smith", pwListCustomers);
    EXPECT_EQ(RaisedBy([&] { refs.Add("SMITH", pwListCustomers); }).number, plimbex::kDuplicateKey);
    EXPECT_TRUE(refs.ItemExists("smith"));
    EXPECT_FALSE(refs.ItemExists(2));
    EXPECT_EQ(refs.Object(1), smith);
    refs.Remove("Smith");
    EXPECT_EQ(refs.Count(), 0);
}

}  // namespace
