// A group item: a named bundle of other items with quantities, expanded into its lines on a sales
// form. It is added, never modified: its description, print flag and lines change only while it
// is New, so no edit of a saved group is silently lost.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/items/ItemEntity.h"
#include "plimbex/items/itemGroupLines.h"

#include <memory>
#include <string>

class PLIMBEX_API ItemGroup : public ItemEntity {
public:
    ItemGroup();

    bool IsActive() const { return isActive_; }
    const std::string& Description() const { return description_; }
    void Description(const std::string& value) {
        MarkDirtyNewOnly(true);
        description_ = value;
    }
    bool PrintItemsInGroup() const { return printItemsInGroup_; }
    void PrintItemsInGroup(bool value) {
        MarkDirtyNewOnly(true);
        printItemsInGroup_ = value;
    }
    std::shared_ptr<itemGroupLines> GroupLines() const { return lines_; }

    // pxItem: read through the lines' items; a line whose item the company does not have is left out.
    std::string SalesDescription() const override { return description_; }
    bool HasSalesAndPurchase() override;
    bool ContainsExpenseAccount() override;

    std::int32_t XMLModify(xmlBldr& builder) override;
    void WriteAddXml(xmlBldr& builder) override;
    void WriteModXml(xmlBldr& builder) override;
    void WriteRetXml(xmlBldr& builder) override;

protected:
    void ResetOnLoad() override { linesRead_ = false; }
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void Checks() override;

private:
    using I = ItemGroup;
    void WriteLines(xmlBldr& builder);

    std::string description_;
    bool printItemsInGroup_ = false;
    std::shared_ptr<itemGroupLines> lines_ = std::make_shared<itemGroupLines>();
    std::shared_ptr<plimbex::LineLock> lock_;
    bool linesRead_ = false;
};
