// Custom-field values into numbered columns: the name lists built afresh from the company's
// definitions for every export, the list chosen by the export's table name, the public-field
// test and the fixed columns of "Other", "Other1" and "Other2".
#include "plimbex/export/CustomFieldColumns.h"
#include "plimbex/export/ExportRun.h"

#include "plimbex/core/Company.h"

#include "UpdateModeFixture.h"

using namespace modAccess;
using namespace modAccess::test;

namespace {

// The pieces are joined without escaping, so name and value must be plain text free of markup
// characters. Owner "0" marks the public field; the "{app}" owner in the cases below gets no
// column even though its name is in the list.
std::string DataExt(const std::string& name, const std::string& value, const std::string& owner = "0") {
    return "<DataExtRet><OwnerID>" + owner + "</OwnerID><DataExtName>" + name +
           "</DataExtName><DataExtType>STR255TYPE</DataExtType><DataExtValue>" + value + "</DataExtValue></DataExtRet>";
}

std::string Definition(const std::string& name, const std::string& assignedTo) {
    return "<DataExtDefRet><OwnerID>0</OwnerID><DataExtName>" + name +
           "</DataExtName><DataExtType>STR255TYPE</DataExtType><AssignToObject>" + assignedTo +
           "</AssignToObject></DataExtDefRet>";
}

class CustomFieldColumnsTest : public UpdateModeTest {
protected:
    // The name lists are filled directly here, so the column cases need no company and no query
    // for definitions.
    void SetUp() override {
        UpdateModeTest::SetUp();
        std::vector<std::string> columns;
        for (int i = 1; i <= 10; ++i) columns.push_back("CustomField" + std::to_string(i) + ":T41");
        Table("target", columns);
        Table("narrow", {"CustomField1:T41", "CustomField8:T41"});
        auto& state = exportState();
        state.customerFields = {"Color", "Size", "Region"};
        state.vendorFields = {"Terms code"};
        state.employeeFields = {"Badge"};
        // Six names, so that the sixth position meets the fixed column of "Other1" for items: both
        // end in CustomField6.
        state.itemFields = {"Shelf", "Bin", "Lot", "Grade", "Batch", "Sixth"};
    }
    // A comma follows each slot, empty ones too, so the joined text shows how many slots a list
    // has and would betray a name left over from an earlier load.
    std::vector<std::string> Load() {
        LoadCustomFieldNames();
        const auto& state = exportState();
        std::vector<std::string> lists;
        // The braced list deduces a single pointer type, so a list can join this loop only if it
        // has the same type as these three.
        for (const auto* list : {&state.customerFields, &state.vendorFields, &state.employeeFields}) {
            std::string joined;
            for (const std::string& name : *list) joined += name + ",";
            lists.push_back(joined);
        }
        std::string items;
        for (const std::string& name : state.itemFields) items += name + ",";
        lists.push_back(items);
        return lists;
    }
};

TEST_F(CustomFieldColumnsTest, AValueGoesToTheColumnOfItsPositionInTheOwnersList) {
    struct Case {
        const char* owner;   // the export's table name as passed
        std::string dataExt;
        const char* table;
        std::string written;   // "column=value", or "" for nothing
    };
    // The table name picks the list and the position in it picks the column: "Size" is second in
    // the customer list, so an export of Customer writes CustomField2. Purchase orders share the
    // vendor list, and Bill has no list at all. The fixed names differ by list: "Other2" means
    // CustomField9 for customers but CustomField7 for items, where "Other" has no column. Names
    // match by exact case, so "color" finds nothing, and a column the table lacks, such as
    // CustomField9 in "narrow", drops the value without an error.
    const Case cases[] = {
        {"Customer", DataExt("Size", "L"), "target", "CustomField2=L"},
        {"Invoice", DataExt("Region", "North"), "target", "CustomField3=North"},
        {"Estimate", DataExt("Color", "Red"), "target", "CustomField1=Red"},
        {"ESTIMATES", DataExt("Color", "Red"), "target", "CustomField1=Red"},
        {"SalesOrder", DataExt("Other", "x"), "target", "CustomField8=x"},
        {"CreditMemo", DataExt("Other1", "y"), "target", "CustomField8=y"},
        {"SalesReceipt", DataExt("Other2", "z"), "target", "CustomField9=z"},
        {"Customer", DataExt("Other2", "z"), "narrow", ""},
        {"Customer", DataExt("Color", "Other1"), "target", "CustomField1=Other1"},
        {"Customer", DataExt("color", "Red"), "target", ""},
        {"Customer", DataExt("Size", "L", "{app}"), "target", ""},
        {"Vendor", DataExt("Terms code", "N30"), "target", "CustomField1=N30"},
        {"PurchaseOrder", DataExt("Terms code", "N30"), "target", "CustomField1=N30"},
        {"Employee", DataExt("Badge", "7"), "target", "CustomField1=7"},
        {"Items", DataExt("Other1", "a"), "target", "CustomField6=a"},
        {"Items", DataExt("Sixth", "b"), "target", "CustomField6=b"},
        {"Items", DataExt("Other2", "c"), "target", "CustomField7=c"},
        {"Items", DataExt("Lot", "d"), "target", "CustomField3=d"},
        {"Items", DataExt("Other", "e"), "target", ""},
        {"Bill", DataExt("Color", "Red"), "target", ""},
    };
    for (const Case& c : cases) {
        // The row is never saved; its pending values are read back instead. Since the loop below
        // collects the columns that hold text, a value that lands in a second column fails the
        // case as well.
        ExportRun run(path, c.owner);
        ExportRow row(run.Table(c.table));
        UpdateCustomFields(run, Response(c.dataExt).first_child(), row);
        std::string written;
        for (const ExportColumn& column : row.Table().Columns())
            if (const auto text = row.Text(column.name)) written += column.name + "=" + *text;
        EXPECT_EQ(written, c.written) << c.owner << " " << c.dataExt;
    }
}

// One slot is taken and two are free: B and C fill them in order, and D is dropped without an
// error or an overwrite.
TEST_F(CustomFieldColumnsTest, ANameTakesTheFirstFreeSlotOrNone) {
    std::array<std::string, 3> list = {"A", "", ""};
    AddCustomFieldName(list, "B");
    AddCustomFieldName(list, "C");
    AddCustomFieldName(list, "D");
    EXPECT_EQ(list, (std::array<std::string, 3>{"A", "B", "C"}));
}

TEST_F(CustomFieldColumnsTest, TheListsAreBuiltAfreshForEveryExport) {
    plimbex::session().qbXMLVersion = "3.0";
    plimbex::session().qbXMLVersionNumber = plimbex::qbVersion(3);
    plimbex::session().company = std::make_shared<Company>();
    std::string definitions = Definition("Shelf", "Item") + Definition("Badge", "Employee") +
                              Definition("Terms code", "Vendor") + Definition("Account", "Account");
    // Eight customer names for a list of seven slots: C8 finds no place. The definition assigned
    // to "Account" belongs to none of the four lists and must not show up in them.
    for (int i = 1; i <= 8; ++i) definitions += Definition("C" + std::to_string(i), "Customer");
    processor->QueueReply(plimbex::test::Reply("<DataExtDefQueryRs requestID=\"1\" statusCode=\"0\" "
                                               "statusSeverity=\"Info\" statusMessage=\"Status OK\">" + definitions +
                                               "</DataExtDefQueryRs>"));
    const std::vector<std::string> expected = {"C1,C2,C3,C4,C5,C6,C7,", "Terms code,,,,,,,", "Badge,,,,,,,",
                                               "Shelf,,,,,,,,,,"};
    EXPECT_EQ(Load(), expected);
    EXPECT_EQ(Load(), expected);  // the same positions, no repeats
    // One request serves both loads: the definitions are asked for once, while the lists are
    // emptied and filled again from them.
    EXPECT_EQ(processor->requests.size(), 1u);

    plimbex::session().company.reset();
    // Without a company the lists still get emptied, so names of the company that was open before
    // cannot reach an export.
    EXPECT_EQ(Load(), (std::vector<std::string>{",,,,,,,", ",,,,,,,", ",,,,,,,", ",,,,,,,,,,"}));
}

}  // namespace
