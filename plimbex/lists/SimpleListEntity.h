// What the records of the simple lists share (job types, vendor types, classes, ship methods and
// the lists built on them): the common elements of the reader and of the add and offline bodies,
// the internal setters allowed only while New (or, for classes, always), the refused modify, and
// the name and parent checks.
#pragma once

#include "plimbex/core/ListEntity.h"
#include "plimbex/core/PlimbexExport.h"

#include <string>

class PLIMBEX_API SimpleListEntity : public ListEntity {
public:
    // What a simple list record class tells the shared part.
    struct Simple {
        ListEntity::Shape shape;
        bool settersOnlyWhileNew;    // false: the internal setters store in any state
        const char* modifyRefusal;   // the text of the refused modify
        bool retActiveTrueFalse;     // the offline body's IsActive as "true"/"false", else "1"/"0"
    };

    // Internal members of the collections.
    void SetName(const std::string& name);
    void SetIsActive(bool value);
    void SetParent(const std::string& parentFullName);

    void WriteAddXml(xmlBldr& builder) override;
    // Records of the simple lists are never modified: raises 0x800403EB.
    void WriteModXml(xmlBldr& builder) override;
    void WriteRetXml(xmlBldr& builder) override;

protected:
    explicit SimpleListEntity(const Simple& simple);

    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void Checks() override;
    // A class's own elements of the offline body, after the common ones and before UserData.
    virtual void WriteRetFields(xmlBldr&) {}
    // The setters' rule: 0x800403EA on a saved record unless the class allows it.
    void Allow();

private:
    bool settersOnlyWhileNew_;
    const char* modifyRefusal_;
    bool retActiveTrueFalse_;
};
