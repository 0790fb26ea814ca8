// The library module's start-up, error raiser, gates, mark-dirty rules, enumeration lookups
// and text helpers.
#include "plimbex/core/modQBObjLib.h"

#include "plimbex/core/LogFile.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modSystem.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>

namespace modQBObjLib {

namespace {

qv::Currency wholeVersion(std::int32_t version) { return qv::Currency::fromRaw(std::int64_t{version} * 10000); }

bool sessionBelow(qv::Currency minVersion) { return plimbex::session().qbXMLVersionNumber < minVersion; }

[[noreturn]] void raiseUnsupportedVersion() {
    throw plimbex::ComError(0x800403ED, "Plimbex",
                            "The version of QuickBooks you are running does not support this feature.");
}

[[noreturn]] void raiseFieldCannotBeModified(const std::string& className) {
    throw plimbex::ComError(0x800403EA, className, "Field cannot be modified");
}

[[noreturn]] void raiseInvalidEnumerationValue() {
    throw plimbex::ComError(0x800403EF, "Plimbex", "An invalid enumeration value was supplied.");
}

[[noreturn]] void raiseInvalidEnumerationString() {
    throw plimbex::ComError(0x800403F0, "Plimbex", "An invalid enumeration string was supplied.");
}

std::shared_ptr<const pxEnumValue> valueByCode(std::int32_t Code, std::int32_t Enumeration) {
    // The code passes through a 16-bit Integer on its way to the table; a code that does not
    // fit is as unknown as one the table lacks.
    if (Code < std::numeric_limits<std::int16_t>::min() || Code > std::numeric_limits<std::int16_t>::max()) {
        raiseInvalidEnumerationValue();
    }
    try {
        return QBEnumerations().Item(Enumeration)->ItemByCode(Code);
    } catch (const plimbex::ComError&) {
        raiseInvalidEnumerationValue();
    }
}

std::string tagOf(const pxEnumValue& value) { return value.XMLTag().empty() ? value.CollectionKey() : value.XMLTag(); }

bool replaceAll(std::string& text, std::string_view from, std::string_view to) {
    bool replaced = false;
    std::string::size_type at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
        replaced = true;
    }
    return replaced;
}

}  // namespace

void Main() {
    plimbex::SessionState& state = plimbex::session();
    state.errorMode = true;
    state.dbUseTxns = true;
    state.databaseRecursiveUpdates = false;
    QBEnumerations();
    if (state.libraryLog) return;
    auto log = std::make_shared<LogFile>();
    log->MaxKB = 100;
    log->Source = "ModAccess";
    // Without a data folder the log stays without a path (and writes nothing) rather than
    // landing in a folder at the root of the file system.
    const std::string folder = modSystem::GetCommonAppDataFolder();
    if (!folder.empty()) {
        // On a fresh account the data folder itself may not exist yet; the log's own path
        // setter makes only the last level.
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        try {
            log->SetLogPath(folder + "/Maltrove/PlimbexDB.Log");
        } catch (const plimbex::ComError&) {
            // The library must still start; the log simply has no file.
        }
    }
    state.libraryLog = log;
}

void EnsureStarted() {
    thread_local bool started = false;
    if (started) return;
    Main();
    started = true;
}

void RaiseObjectError(const std::string& ClassName, const std::string& Text) {
    throw plimbex::ComError(0x800403EB, "Plimbex: " + ClassName, Text);
}

void RequireVersion(std::int16_t MinVersion) {
    if (sessionBelow(wholeVersion(MinVersion))) raiseUnsupportedVersion();
}

void CheckEditionProperty(bool NonUSOnly) {
    if (NonUSOnly && !plimbex::session().isNonUS) {
        throw plimbex::ComError(0x80040408, "plimbex", "This property is only supported for non-US versions of QuickBooks.");
    }
}

void CheckPersonalDataAccess() {
    const plimbex::SessionState& state = plimbex::session();
    if (!(state.qbXMLVersionNumber < wholeVersion(2)) && !state.personalDataAccessAllowed) {
        throw plimbex::ComError(0x800403EE, "Plimbex, S_MSG_ACCESS_DENIED", "");
    }
}

void CheckTxnModify(std::int16_t MinVersion, pwEnumObjectState& ObjectState) {
    const bool below = sessionBelow(wholeVersion(MinVersion));
    if (ObjectState == pwObjectStateClean) {
        if (below) raiseUnsupportedVersion();
        ObjectState = pwObjectStateDirty;
    } else if (ObjectState == pwObjectStateDirty) {
        if (below) raiseUnsupportedVersion();
    }
}

void MarkDirtyByVersion(pwEnumObjectState& state, qv::Currency MinModifyVersion, const std::string& className) {
    if (state == pwObjectStateNew) return;
    if (sessionBelow(MinModifyVersion)) raiseFieldCannotBeModified(className);
    state = pwObjectStateDirty;
}

void MarkDirtyNewOnly(pwEnumObjectState& state, bool NewOnly, const std::string& className) {
    if (state == pwObjectStateNew) return;
    if (NewOnly) raiseFieldCannotBeModified(className);
    state = pwObjectStateDirty;
}

std::string EnumXMLTag(std::int32_t Code, std::int32_t Enumeration) { return tagOf(*valueByCode(Code, Enumeration)); }

std::string EnumDescription(std::int32_t Code, std::int32_t Enumeration) {
    return valueByCode(Code, Enumeration)->Description();
}

std::int16_t EnumCodeByKey(std::string_view Text, std::int32_t Enumeration) {
    try {
        return QBEnumerations().Item(Enumeration)->Item(Text)->Code();
    } catch (const plimbex::ComError&) {
        raiseInvalidEnumerationString();
    }
}

std::int32_t EnumCodeByXMLTag(std::string_view Text, std::int32_t Enumeration) {
    std::shared_ptr<const PXEnum> table;
    try {
        table = QBEnumerations().Item(Enumeration);
    } catch (const plimbex::ComError&) {
        raiseInvalidEnumerationString();
    }
    std::int32_t position = 0;
    for (const auto& value : *table) {
        ++position;
        if (tagOf(*value) == Text) return position;
    }
    raiseInvalidEnumerationString();
}

std::string UnescapeXML(std::string Text) {
    static constexpr std::array<std::string_view, 6> kEntities = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#64;"};
    auto holdsEntity = [&Text] {
        return std::any_of(kEntities.begin(), kEntities.end(),
                           [&Text](std::string_view entity) { return Text.find(entity) != std::string::npos; });
    };
    // Every pass shortens the text, so the loop ends; repeating decodes doubly escaped text.
    while (holdsEntity()) {
        replaceAll(Text, "&amp;", "&");
        replaceAll(Text, "&lt;", "<");
        replaceAll(Text, "&quot;", "\"");
        replaceAll(Text, "&apos;", "'");
        replaceAll(Text, "&gt;", ">");
        replaceAll(Text, "&#64;", "@");
    }
    return Text;
}

void UnescapeArray(std::vector<std::string>& Values) {
    for (std::string& value : Values) value = UnescapeXML(std::move(value));
}

std::string RemoveSpaces(std::string_view Value) {
    std::string result;
    result.reserve(Value.size());
    for (char c : Value) {
        if (c != ' ') result.push_back(c);
    }
    return result;
}

bool IsTxnType(std::int32_t ObjectType) {
    static constexpr std::array<std::int32_t, 17> kTxnTypes = {22, 23, 27, 29, 33, 34, 36, 38, 39,
                                                               40, 41, 42, 44, 48, 50, 51, 52};
    return std::find(kTxnTypes.begin(), kTxnTypes.end(), ObjectType) != kTxnTypes.end();
}

void LogUnknownField(std::string_view, std::string_view) {}

}  // namespace modQBObjLib

namespace modQBObjLib::detail {

std::string_view BaseName(pugi::xml_node node) {
    const std::string_view name = node.name();
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string NodeText(pugi::xml_node node) {
    std::string text;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        } else if (child.type() == pugi::node_element) {
            text += NodeText(child);
        }
    }
    return text;
}

void raiseNoDataExtTarget() {
    throw plimbex::ComError(91, "Plimbex", "Object variable or With block variable not set");
}

void raiseDataExtNotSupported() {
    throw plimbex::ComError(438, "Plimbex", "Object doesn't support this property or method");
}

}  // namespace modQBObjLib::detail
