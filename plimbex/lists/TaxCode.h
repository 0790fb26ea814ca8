// A tax code of a non-US edition: name, description, up to two rates and the exemption and
// piggyback flags. Read only; never added or changed through the library.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/SimpleListEntity.h"

#include <string>

class PLIMBEX_API TaxCode : public SimpleListEntity {
public:
    TaxCode();

    const std::string& Description() const { return description_; }
    float Tax1Rate() const { return tax1Rate_; }
    float Tax2Rate() const { return tax2Rate_; }
    bool Tax1Exempt() const { return tax1Exempt_; }
    bool Tax2Exempt() const { return tax2Exempt_; }
    bool IsPiggybackRate() const { return isPiggybackRate_; }
    // No reply element carries it: always false.
    bool IsECVatCode() const { return false; }
    // The times as text "yyyy-mm-dd hh:mm:ss" (the date alone at midnight), in every locale.
    std::string TimeCreated() const { return timeCreated_.toIso(); }
    std::string TimeModified() const { return timeModified_.toIso(); }

    void WriteAddXml(xmlBldr& builder) override;
    // Its own elements of the offline body, between the common ones.
    void WriteRetFields(xmlBldr& builder) override;

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void Checks() override;

private:
    std::string description_;
    float tax1Rate_ = 0, tax2Rate_ = 0;
    bool tax1Exempt_ = false, tax2Exempt_ = false, isPiggybackRate_ = false;
};
