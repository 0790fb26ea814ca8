// Puts custom-field values into numbered columns by the field's place among the company's public
// definitions.
#include "plimbex/export/CustomFieldColumns.h"

#include "platform/types/TextScan.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/DataExtensionDefinitions.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/Session.h"
#include "plimbex/export/ExportRun.h"
#include "plimbex/export/ExportHelpers.h"
#include "plimbex/export/ExportState.h"

#include <algorithm>
#include <string_view>

using qv::textscan::asciiUppered;

namespace modAccess {

namespace {

// Only the company's public fields (owner "0", or none given) have columns.
bool isPublicField(pugi::xml_node dataExt) {
    // A missing OwnerID gives a null node, which counts as public. One that is present must read
    // exactly "0", so a field of any other owner is refused.
    const pugi::xml_node owner = dataExt.child("OwnerID");
    return !owner || std::string_view(owner.text().get()) == "0";
}

// The column of the list's slot holding the name; empty when no slot holds it.
std::string slotColumn(std::span<const std::string> list, const std::string& name) {
    // Unused slots hold empty strings, so an empty name would match the first free slot and come
    // back as a real column.
    if (name.empty()) return {};
    const auto found = std::find(list.begin(), list.end(), name);
    if (found == list.end()) return {};
    // Slots count from 0 and columns from 1: with "Color" and "Size" in the first two slots,
    // "Size" is at index 1 and gives CustomField2. Of a repeated name the first slot wins.
    return "CustomField" + std::to_string(found - list.begin() + 1);
}

// CustomField9 is not in every table; a failed write of it is passed over.
void setOther2(ExportRow& row, const std::string& text) {
    try {
        row.Set("CustomField9", text);
    } catch (const plimbex::ComError&) {
    }
}

}  // namespace

// Walks the definitions in order, so a slot is the field's place among those assigned to that one
// object type. If the first definition is for customers alone and the second for customers and
// items, the second becomes CustomField2 for customers but CustomField1 for items. It has to run
// before rows are filled, since the lookups know only the names stored here.
void LoadCustomFieldNames() {
    auto& state = exportState();
    // Built afresh for every export: lists that only grew filled up with repeats, and a
    // definition added later never found a slot.
    for (std::span<std::string> list : {std::span<std::string>(state.customerFields), std::span<std::string>(state.vendorFields),
                                        std::span<std::string>(state.employeeFields), std::span<std::string>(state.itemFields)})
        std::fill(list.begin(), list.end(), std::string());
    const auto& company = plimbex::session().company;
    // The lists were blanked above, so without a company the lookups find no column instead of one
    // from an earlier export.
    if (!company) return;
    for (const auto& definition : *company->CustomFields()) {
        const auto assigned = definition->AssignedTos();
        for (std::int32_t i = 1; i <= assigned->Count(); ++i) {
            switch (assigned->Item(i)) {
            case pwObjectTypeItem: AddCustomFieldName(state.itemFields, definition->Name()); break;
            case pwObjectTypeCustomer: AddCustomFieldName(state.customerFields, definition->Name()); break;
            case pwObjectTypeVendor: AddCustomFieldName(state.vendorFields, definition->Name()); break;
            case pwObjectTypeEmployee: AddCustomFieldName(state.employeeFields, definition->Name()); break;
            default: break;
            }
        }
    }
}

void AddCustomFieldName(std::span<std::string> list, const std::string& name) {
    // An empty string marks a free slot, so names fill the list from the front without gaps.
    const auto free = std::find(list.begin(), list.end(), std::string());
    if (free != list.end()) *free = name;
}

void UpdateCustomFields(ExportRun& run, pugi::xml_node dataExt, ExportRow& row) {
    if (!isPublicField(dataExt)) return;
    auto& state = exportState();
    const std::string owner = asciiUppered(run.tableNameAsPassed);
    // The estimates' collection passes "Estimate"; the plural is kept for hosts that pass it.
    if (owner == "CUSTOMER" || owner == "INVOICE" || owner == "ESTIMATE" || owner == "ESTIMATES" ||
        owner == "SALESORDER" || owner == "SALESRECEIPT" || owner == "CREDITMEMO")
        UpdateNameCustomFields(state.customerFields, dataExt, row);
    else if (owner == "VENDOR" || owner == "PURCHASEORDER")
        UpdateNameCustomFields(state.vendorFields, dataExt, row);
    else if (owner == "EMPLOYEE")
        UpdateNameCustomFields(state.employeeFields, dataExt, row);
    else if (owner == "ITEMS")
        UpdateItemCustomFields(dataExt, row);
}

// Does not test the owner itself; UpdateCustomFields has done that before calling.
void UpdateNameCustomFields(std::span<const std::string> list, pugi::xml_node dataExt, ExportRow& row) {
    const std::string field = ChildText(dataExt, 1);
    for (pugi::xml_node child : dataExt.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = child.name();
        if (name == "DataExtName") {
            const std::string text = child.text().get();
            if (text == "Other1" || text == "Other")
                row.Set("CustomField8", ChildText(dataExt, 3));
            else if (text == "Other2")
                setOther2(row, ChildText(dataExt, 3));
        } else if (name == "DataExtValue") {
            const std::string value = child.text().get();
            // The fixed names are tested before the list, so a definition called "Other" goes to
            // CustomField8 whatever its slot. A name found in no slot gives an empty column, and
            // its value is dropped.
            if (field == "Other1" || field == "Other") {
                row.Set("CustomField8", value);
            } else if (field == "Other2") {
                setOther2(row, value);
            } else if (const std::string column = slotColumn(list, field); !column.empty()) {
                row.Set(column, value);
            }
        }
    }
}

void UpdateItemCustomFields(pugi::xml_node dataExt, ExportRow& row) {
    // Tested here as well because the detail-table code calls this function directly, not through
    // UpdateCustomFields.
    if (!isPublicField(dataExt)) return;
    const std::string field = ChildText(dataExt, 1);
    for (pugi::xml_node child : dataExt.children()) {
        if (child.type() != pugi::node_element || std::string_view(child.name()) != "DataExtValue") continue;
        const std::string value = child.text().get();
        // Items use other fixed columns than the name lists do, and a plain "Other" has none here:
        // it is looked up among the item slots like an ordinary field.
        if (field == "Other1") {
            row.Set("CustomField6", value);
        } else if (field == "Other2") {
            row.Set("CustomField7", value);
        } else if (const std::string column = slotColumn(exportState().itemFields, field); !column.empty()) {
            row.Set(column, value);
        }
    }
}

}  // namespace modAccess
