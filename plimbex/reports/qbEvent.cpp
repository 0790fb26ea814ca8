// Reads an event message the accounting program delivers to a subscriber: the kind of event and its
// details.
#include "plimbex/reports/qbEvent.h"

#include "platform/types/TextScan.h"
#include "plimbex/core/ComError.h"
#include "plimbex/reports/ReportResults.h"

#include <pugixml.hpp>

#include <optional>
#include <string_view>

using plimbex::reports::BaseName;

namespace {


[[noreturn]] void raiseMissing() {
    throw plimbex::ComError(plimbex::kObjectNotSet, "qbEvent", "The event message lacks an element it must hold.");
}

// The element child at a 0-based position among the element children; raises 91 when absent.
pugi::xml_node Child(const pugi::xml_node& parent, int position) {
    for (pugi::xml_node child : parent.children()) {
        if (child.type() != pugi::node_element) continue;
        if (position-- == 0) return child;
    }
    raiseMissing();
}

std::string Text(const pugi::xml_node& node) {
    // All text below the node, in document order.
    std::string text;
    struct Collect : pugi::xml_tree_walker {
        std::string* out;
        bool for_each(pugi::xml_node& n) override {
            if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) *out += n.value();
            return true;
        }
    } walker;
    walker.out = &text;
    const_cast<pugi::xml_node&>(node).traverse(walker);
    return text;
}

}  // namespace

qbEvent::qbEvent() = default;
qbEvent::~qbEvent() = default;

void qbEvent::ParseXML(const std::string& EventXML) {
    auto document = std::make_unique<pugi::xml_document>();
    // Default parsing: no DTD is read and no entity beyond the predefined ones is expanded.
    document->load_buffer(EventXML.data(), EventXML.size());
    document_ = std::move(document);

    // The root, its message set and the event element are found by name and place; then the
    // event's children by their positions. Everything is read before any field is written.
    pugi::xml_node root = document_->document_element();
    if (!root || BaseName(root) != "QBXML") raiseMissing();
    const pugi::xml_node event = Child(Child(root, 0), 0);
    const std::string_view name = BaseName(event);

    std::optional<qbEventTypes> type;
    std::optional<std::string> tag;
    std::optional<bool> opened, newCompany, automaticLogin;
    if (name == "UIExtensionEvent") {
        type = qbEventUIExtension;
        tag = Text(Child(event, 2));
    } else if (name == "UIEvent") {
        type = qbEventUI;
        const pugi::xml_node kind = Child(event, 2);
        if (qv::textscan::asciiUppered(BaseName(kind)) == "COMPANYFILEEVENT") {
            for (pugi::xml_node child : kind.children()) {
                if (child.type() != pugi::node_element) continue;
                const std::string childName = qv::textscan::asciiUppered(BaseName(child));
                const std::string text = Text(child);
                if (childName == "COMPANYFILEEVENTOPERATION")
                    opened = qv::textscan::asciiUppered(text) == "OPEN";
                else if (childName == "ISNEWCOMPANY")
                    newCompany = ModConvertDtypes::StrToBool(text);
                else if (childName == "ISAUTOMATICLOGIN")
                    automaticLogin = ModConvertDtypes::StrToBool(text);
            }
        }
    } else if (name == "DataEvent") {
        type = qbEventData;
    }
    const std::string companyPath = Text(Child(event, 0));
    const pugi::xml_node host = Child(event, 1);
    const std::string productName = Text(Child(host, 0));
    const std::string majorVersion = Text(Child(host, 1));
    const std::string minorVersion = Text(Child(host, 2));

    if (type) EventType = *type;
    if (tag) EventTag = *tag;
    if (opened) CompanyfileOpened = *opened;
    if (newCompany) NewCompany = *newCompany;
    if (automaticLogin) AutomaticLogin = *automaticLogin;
    CompanyPath = companyPath;
    ProductName = productName;
    MajorVersion = majorVersion;
    MinorVersion = minorVersion;
}
