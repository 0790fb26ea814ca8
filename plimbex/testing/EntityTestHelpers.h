// Helpers of the record tests of the folders above the core: a session of a chosen qbXML version
// and edition, the text one writer adds to an empty request builder, a parsed reply element, the
// error an action raises and the errors a record collected. Header-only.
#pragma once

#include "plimbex/core/ComError.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/pxBase.h"
#include "plimbex/core/pxError.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace plimbex::test {

// "4.0", "2.1", "CA3.0", "UK2.0", "AU3.0": the version text as the host reports it.
inline void UseSession(const std::string& version) {
    SessionState& s = session();
    std::string edition = version.substr(0, 2);
    bool prefixed = edition == "CA" || edition == "UK" || edition == "AU" || edition == "OZ";
    std::string number = prefixed ? version.substr(2) : version;
    s.qbXMLVersion = version;
    auto dot = number.find('.');
    int major = std::stoi(number.substr(0, dot));
    int minor = dot == std::string::npos ? 0 : std::stoi(number.substr(dot + 1, 1));
    s.qbXMLVersionNumber = qbVersion(major, minor);
    s.isNonUS = prefixed;
    s.isUK = edition == "UK";
    s.isAU = edition == "AU" || edition == "OZ";
}

// The request text one writer adds to an empty builder.
inline std::string AddRequest(pxBase& object) {
    xmlBldr builder;
    builder.InsertAddRq(object, 1);
    return builder.GetXML();
}
inline std::string ModRequest(pxBase& object) {
    xmlBldr builder;
    builder.InsertModRq(object, 1);
    return builder.GetXML();
}
inline std::string RetResponse(pxBase& object) {
    xmlBldr builder;
    builder.InsertQueryRs(object, 1);
    return builder.GetXML();
}

// The first element of a parsed text.
class Element {
public:
    explicit Element(const std::string& text) { document_.load_string(text.c_str()); }
    pugi::xml_node node() const { return document_.document_element(); }

private:
    pugi::xml_document document_;
};

// The number, source and text of the error an action raises; number 0 when it raises none.
struct Raised {
    std::int32_t number = 0;
    std::string source;
    std::string text;
};
inline Raised RaisedBy(const std::function<void()>& action) {
    try {
        action();
    } catch (const ComError& error) {
        return {error.number(), error.source(), error.description()};
    }
    return {};
}

// The errors of a collection as "number|field|text" lines.
inline std::vector<std::string> ErrorLines(pxErrors& errors) {
    std::vector<std::string> lines;
    char hex[16];
    for (const auto& error : errors) {
        std::snprintf(hex, sizeof hex, "%08X", static_cast<std::uint32_t>(error->Number()));
        lines.push_back(std::string(hex) + "|" + error->Field() + "|" + error->Description());
    }
    return lines;
}

}  // namespace plimbex::test
