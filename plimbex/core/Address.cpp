// Reading and writing an address. The state element is named by the edition: County in the UK
// and Australian editions, Province in the Canadian one, State in the US.
#include "plimbex/core/Address.h"

#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"

#include <string_view>

void Address::LoadFromDom(pugi::xml_node node) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = child.name();
        std::string text = child.child_value();
        if (name == "Addr1") Line1 = text;
        else if (name == "Addr2") Line2 = text;
        else if (name == "Addr3") Line3 = text;
        else if (name == "Addr4") Line4 = text;
        else if (name == "Addr5") Line5 = text;
        else if (name == "City") City = text;
        else if (name == "State" || name == "Province" || name == "County") State = text;
        else if (name == "PostalCode") PostalCode = text;
        else if (name == "Country") Country = text;
        else if (name == "Note") Note = text;
        else modQBObjLib::LogUnknownField("Address", "Unknown Field: " + std::string(name));
    }
    state_ = pwObjectStateClean;
}

std::int32_t Address::WriteXml(xmlBldr& builder, bool fifthLine) {
    const auto& session = plimbex::session();
    builder.CreateElement("Addr1", Line1);
    builder.CreateElement("Addr2", Line2);
    if (!employee_) {
        builder.CreateElement("Addr3", Line3);
        builder.CreateElement("Addr4", Line4);
        if (fifthLine) builder.CreateElement("Addr5", Line5, plimbex::qbVersion(6));
    }
    builder.CreateElement("City", City);
    const char* stateTag = session.isUK || session.isAU ? "County" : session.isNonUS ? "Province" : "State";
    builder.CreateElement(stateTag, State);
    builder.CreateElement("PostalCode", PostalCode);
    if (!employee_) builder.CreateElement("Country", Country);
    return 0;
}
