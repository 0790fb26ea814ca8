// Reading, writing and checking an address. The state element is named by the edition: County in
// the UK and Australian editions, Province in the Canadian one, State in the US.
#include "plimbex/core/Address.h"

#include "plimbex/core/Session.h"
#include "plimbex/core/TextLength.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

#include <string_view>

namespace {
constexpr std::int64_t kAddressError = 0x800404B2;
}  // namespace

std::shared_ptr<pxErrors> Address::Errors() {
    if (!errors_) errors_ = std::make_shared<pxErrors>();
    return errors_;
}

bool Address::IsEmpty() const {
    return line1_.empty() && line2_.empty() && line3_.empty() && line4_.empty() && line5_.empty() && city_.empty() &&
           stateText_.empty() && postalCode_.empty() && country_.empty();
}

void Address::Store(std::string& field, const std::string& value) {
    if (state_ != pwObjectStateNew) state_ = pwObjectStateDirty;
    field = value;
}

void Address::Line1(const std::string& value) { Store(line1_, value); }
void Address::Line2(const std::string& value) { Store(line2_, value); }
void Address::Line3(const std::string& value) { Store(line3_, value); }
const std::string& Address::Line4() const {
    modQBObjLib::RequireVersion(2);
    return line4_;
}
void Address::Line4(const std::string& value) {
    modQBObjLib::RequireVersion(2);
    Store(line4_, value);
}
const std::string& Address::Line5() const {
    modQBObjLib::RequireVersion(6);
    return line5_;
}
void Address::Line5(const std::string& value) {
    modQBObjLib::RequireVersion(6);
    Store(line5_, value);
}
const std::string& Address::Note() const {
    modQBObjLib::RequireVersion(6);
    return note_;
}
void Address::Note(const std::string& value) {
    modQBObjLib::RequireVersion(6);
    Store(note_, value);
}
void Address::City(const std::string& value) { Store(city_, value); }
void Address::State(const std::string& value) { Store(stateText_, value); }
void Address::PostalCode(const std::string& value) { Store(postalCode_, value); }
void Address::Country(const std::string& value) { Store(country_, value); }

void Address::LoadFromDom(pugi::xml_node node) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = modQBObjLib::detail::BaseName(child);
        std::string text = modQBObjLib::detail::NodeText(child);
        if (name == "Addr1") line1_ = std::move(text);
        else if (name == "Addr2") line2_ = std::move(text);
        else if (name == "Addr3") line3_ = std::move(text);
        else if (name == "Addr4") line4_ = std::move(text);
        else if (name == "Addr5") line5_ = std::move(text);
        else if (name == "City") city_ = std::move(text);
        else if (name == "State" || name == "Province" || name == "County") stateText_ = std::move(text);
        else if (name == "PostalCode") postalCode_ = std::move(text);
        else if (name == "Country") country_ = std::move(text);
        else if (name == "Note") note_ = std::move(text);
        else modQBObjLib::LogUnknownField("Address", "Unknown Field: " + std::string(name));
    }
    state_ = pwObjectStateClean;
}

std::int32_t Address::WriteXml(xmlBldr& builder, bool withLine5) {
    const auto& session = plimbex::session();
    const bool employee = ownerType_ == pwObjectTypeEmployee;
    builder.CreateElement("Addr1", line1_);
    builder.CreateElement("Addr2", line2_);
    if (!employee) {
        builder.CreateElement("Addr3", line3_);
        builder.CreateElement("Addr4", line4_);
        if (withLine5) builder.CreateElement("Addr5", line5_, plimbex::qbVersion(6));
    }
    builder.CreateElement("City", city_);
    const char* stateTag = session.isUK || session.isAU ? "County" : session.isNonUS ? "Province" : "State";
    builder.CreateElement(stateTag, stateText_);
    builder.CreateElement("PostalCode", postalCode_);
    if (!employee) builder.CreateElement("Country", country_);
    return 0;
}

bool Address::Validate() {
    pxErrors& errors = *Errors();
    errors.Clear();
    if (state_ == pwObjectStateClean) return true;
    std::string* lines[] = {&line1_, &line2_, &line3_, &line4_};
    const char* names[] = {"Line1", "Line2", "Line3", "Line4"};
    for (int i = 0; i < 4; ++i) {
        std::string& line = *lines[i];
        if (line.empty()) continue;
        if (line.front() == '\n') line.erase(0, 1);
        if (plimbex::TextLength(line) > 41) errors.Add(kAddressError, names[i], "Address lines cannot exceed 41 characters.");
    }
    if (plimbex::TextLength(city_) > 31) errors.Add(kAddressError, "City", "Address city cannot exceed 31 characters.");
    if (plimbex::TextLength(stateText_) > 21) errors.Add(kAddressError, "State", "Address state cannot exceed 21 characters.");
    if (plimbex::TextLength(postalCode_) > 13)
        errors.Add(kAddressError, "Postal Code", "Address postal code cannot exceed 13 characters.");
    if (plimbex::TextLength(country_) > 31)
        errors.Add(kAddressError, "Country", "Address country cannot exceed 31 characters.");
    return errors.Count() == 0;
}

void Address::ValidateInto(const std::string& label, pxErrors& errors) {
    Validate();
    for (const auto& error : *Errors()) errors.Add(error->Number(), error->Field(), label + " " + error->Description());
}

void Address::CopyAddress(Address& ToAddress) const {
    const qv::Currency version = plimbex::session().qbXMLVersionNumber;
    ToAddress.Line1(line1_);
    ToAddress.Line2(line2_);
    ToAddress.Line3(line3_);
    if (!(version < plimbex::qbVersion(2))) ToAddress.Line4(line4_);
    if (!(version < plimbex::qbVersion(6))) {
        ToAddress.Line5(line5_);
        ToAddress.Note(note_);
    }
    ToAddress.City(city_);
    ToAddress.State(stateText_);
    ToAddress.PostalCode(postalCode_);
    ToAddress.Country(country_);
}
