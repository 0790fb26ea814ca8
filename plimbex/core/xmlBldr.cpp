// The request builder: fragments in call order, joined once when the request is fetched or sent.
// Caller text never reaches the request unescaped: values are escaped, tag and attribute names
// checked, raw fragments must be well-formed.
#include "plimbex/core/xmlBldr.h"

#include "platform/db/PrivateWrite.h"
#include "platform/messages/MessageService.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/DataExtensionDefinitions.h"
#include "plimbex/core/DebugLog.h"
#include "plimbex/core/RequestProcessor.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/frmUpdateXML.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxBase.h"


#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

using plimbex::ComError;

namespace {

constexpr std::int32_t kCannotCreateObject = 429;
constexpr std::int32_t kSubscriptOutOfRange = 9;
constexpr std::int32_t kParserNotInstalled = plimbex::comNumber(0x800407CF);

// Windows-1252 bytes 128-159 and the characters they stand for. The five bytes the code page
// leaves undefined stand for the C1 control characters of the same value.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int cp1252Byte(char32_t c) {
    if (c >= 0xA0 && c <= 0xFF) return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == c) return 128 + i;
    return -1;
}

// Decodes one UTF-8 sequence at text[i]; returns its length, 0 for an invalid sequence.
std::size_t decodeUtf8(std::string_view text, std::size_t i, char32_t& out) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b = byte(i);
    std::size_t length = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 0;
    if (length == 0 || i + length > text.size()) return 0;
    char32_t c = b & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    out = c;
    return length;
}

bool isXmlName(std::string_view name) {
    if (name.empty()) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!letter(name[0])) return false;
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

void checkName(std::string_view name, const char* what) {
    if (!isXmlName(name))
        throw ComError(plimbex::kInvalidProcedureCall, "XMLBldr",
                       std::string("Invalid procedure call or argument: \"") + std::string(name) +
                           "\" is not a valid " + what + " name");
}

std::string decimal(std::int64_t n) { return std::to_string(n); }

std::string_view localName(const char* name) {
    std::string_view n(name);
    if (auto colon = n.rfind(':'); colon != std::string_view::npos) n.remove_prefix(colon + 1);
    return n;
}

bool isDecimalNumber(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    std::size_t digits = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == digits) return false;
    while (i < s.size() && s[i] == ' ') ++i;
    return i == s.size();
}

// True when every byte sequence is valid UTF-8.
bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) { ++i; continue; }
        char32_t c;
        std::size_t n = decodeUtf8(text, i, c);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Files written in the Windows code page (by older releases, or on Windows) become UTF-8 text.
std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        unsigned char b = static_cast<unsigned char>(ch);
        char32_t c = b < 0x80 ? b : b < 0xA0 ? kCp1252High[b - 0x80] : b;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

// ---- Text ------------------------------------------------------------------------------------

std::string xmlBldr::EscapeXML(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            switch (b) {
            case '&': out += "&amp;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            case '<': out += "&lt;"; break;
            case '@': out += "&#64;"; break;
            default:
                if (b < 0x20 && b != '\t' && b != '\n' && b != '\r')
                    throw ComError(plimbex::kInvalidProcedureCall, "XMLBldr",
                                   "Invalid procedure call or argument: the text holds control character " +
                                       decimal(b) + ", which XML cannot carry");
                out += static_cast<char>(b);
            }
            ++i;
            continue;
        }
        char32_t c = 0;
        std::size_t length = decodeUtf8(text, i, c);
        if (length == 0) {
            // Not UTF-8: a byte of the Windows code page, as older callers wrote them.
            out += "&#" + decimal(b) + ";";
            ++i;
            continue;
        }
        int cp = cp1252Byte(c);
        if (cp >= 0)
            out += "&#" + decimal(cp) + ";";
        else
            out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

namespace {
// Below the size at which the C library hands out fresh pages for every block.
constexpr std::size_t kPieceSize = 64 * 1024;
}  // namespace

// A request of 10,000 records is a million small writes: they go into the last piece, each
// piece filled to kPieceSize before the next is begun.
void xmlBldr::AppendPiece(std::string_view text) {
    if (pieces_.empty() || pieces_.back().size() + text.size() > pieces_.back().capacity()) {
        if (pieces_.empty() || !pieces_.back().empty()) pieces_.emplace_back();
        pieces_.back().reserve(std::max(kPieceSize, text.size()));
    }
    pieces_.back().append(text);
    textSize_ += text.size();
}

void xmlBldr::ExpectRequests(std::int32_t count) {
    if (count <= 0 || lastRequestSize_ == 0 || pieces_.empty()) return;
    // An eighth more than the last request's size for each: members of one list differ little,
    // and room never touched costs no memory pages.
    const std::size_t room = (lastRequestSize_ + lastRequestSize_ / 8) * static_cast<std::size_t>(count);
    std::string& last = pieces_.back();
    if (last.capacity() - last.size() < room) last.reserve(last.size() + room);
}

const std::string& xmlBldr::JoinPieces() {
    if (pieces_.size() != 1) {
        std::size_t total = 0;
        for (const auto& piece : pieces_) total += piece.size();
        std::string joined;
        joined.reserve(total);
        for (const auto& piece : pieces_) joined += piece;
        pieces_.clear();
        pieces_.push_back(std::move(joined));
    }
    return pieces_.front();
}

std::string xmlBldr::InsertRawXML(std::string_view XMLString) {
    if (!XMLString.empty()) {
        pugi::xml_document check;
        auto result = check.load_buffer(XMLString.data(), XMLString.size(),
                                        pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
        if (!result)
            throw ComError(plimbex::kInvalidProcedureCall, "XMLBldr",
                           std::string("Invalid procedure call or argument: the fragment is not well-formed XML (") +
                               result.description() + ")");
    }
    AppendPiece(std::string(XMLString));
    return {};
}

const std::string& xmlBldr::GetXML() { return JoinPieces(); }

void xmlBldr::Clear() {
    pieces_.clear();
    textSize_ = 0;
    lastRequestSize_ = 0;
    firstRequestId_.clear();
}

void xmlBldr::CreateRptTop() { AppendPiece("<?xml version=\"1.0\" ?>"); }

void xmlBldr::CreateTop() {
    Clear();
    subscription_ = false;
    const std::string& version = plimbex::session().qbXMLVersion;
    if (version.empty() || version == "1.0")
        AppendPiece("<?xml version=\"1.0\" ?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.0//EN' >");
    else
        AppendPiece("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD " +
                    EscapeXML(version) + "//EN' >");
}

void xmlBldr::NewClear() {
    Clear();
    CreateTop();
    OpenAggregateOnly("QBXML");
    OpenAggregate("QBXMLMsgsRq", "onError", "continueOnError");
}

void xmlBldr::NewClearSubscriptions() {
    Clear();
    CreateTop();
    OpenAggregateOnly("QBXML");
    OpenAggregateOnly("QBXMLSubscriptionMsgsRq");
    subscription_ = true;
}

// ---- Element writers -------------------------------------------------------------------------

void xmlBldr::CreateElement(std::string_view TagName, std::string_view Value, qv::Currency MinVersion) {
    if (plimbex::session().qbXMLVersionNumber < MinVersion) return;
    checkName(TagName, "tag");
    std::string piece;
    piece.reserve(2 * TagName.size() + Value.size() + 5);
    piece += '<';
    piece += TagName;
    piece += '>';
    piece += EscapeXML(Value);
    piece += "</";
    piece += TagName;
    piece += '>';
    AppendPiece(std::move(piece));
}

void xmlBldr::CreateElement2(std::string_view TagName, std::string_view Value, bool ForceNull,
                             qv::Currency MinVersion) {
    if (plimbex::session().qbXMLVersionNumber < MinVersion) return;
    if (!Value.empty() || ForceNull) CreateElement(TagName, Value);
}

void xmlBldr::CreateDateElement(std::string_view Tag, const qv::DateValue& d, qv::Currency MinVersion) {
    if (ModConvertDtypes::IsNullDate(d)) return;
    CreateElement2(Tag, ModConvertDtypes::DateToStr(d.dateOnly()), true, MinVersion);
}

void xmlBldr::CreateBlankTag(std::string_view TagName) {
    checkName(TagName, "tag");
    std::string piece(1, '<');
    piece += TagName;
    piece += "/>";
    AppendPiece(std::move(piece));
}

void xmlBldr::OpenAggregate(std::string_view TagName, std::string_view Attrib, std::string_view Value) {
    checkName(TagName, "tag");
    checkName(Attrib, "attribute");
    std::string escaped = EscapeXML(Value);
    lastOpenedTag_ = std::string(TagName);
    if (Attrib == "requestID" && firstRequestId_.empty()) firstRequestId_ = std::string(Value);
    std::string piece(1, '<');
    piece.reserve(TagName.size() + Attrib.size() + escaped.size() + 8);
    piece += TagName;
    piece += ' ';
    piece += Attrib;
    piece += " = \"";
    piece += escaped;
    piece += "\">";
    AppendPiece(std::move(piece));
}

void xmlBldr::OpenAggregateOnly(std::string_view TagName, std::string_view MetaData, std::string_view Iterator,
                                std::string_view IteratorId) {
    checkName(TagName, "tag");
    std::string piece(1, '<');
    piece += TagName;
    if (!MetaData.empty()) {
        piece += " metaData=\"" + EscapeXML(MetaData) + "\" iterator=\"" + EscapeXML(Iterator) + "\"";
        if (!IteratorId.empty()) piece += " iteratorID=\"" + EscapeXML(IteratorId) + "\"";
        piece += " ";
    }
    piece += ">";
    lastOpenedTag_ = std::string(TagName);
    AppendPiece(std::move(piece));
}

std::string xmlBldr::EndAggregate(std::string_view TagName) {
    std::string tag = TagName.empty() ? lastOpenedTag_ : std::string(TagName);
    checkName(tag, "tag");
    AppendPiece("</" + tag + ">");
    return tag;
}

void xmlBldr::EnterValueOnly(std::string_view TagName) { AppendPiece(EscapeXML(TagName)); }

// ---- Sending ---------------------------------------------------------------------------------

std::int32_t xmlBldr::ErrNumber() const {
    std::size_t i = 0;
    while (i < statusCode_.size() && statusCode_[i] == ' ') ++i;
    bool negative = false;
    if (i < statusCode_.size() && (statusCode_[i] == '-' || statusCode_[i] == '+')) negative = statusCode_[i++] == '-';
    std::int64_t value = 0;
    while (i < statusCode_.size() && statusCode_[i] >= '0' && statusCode_[i] <= '9' && value < (std::int64_t{1} << 33))
        value = value * 10 + (statusCode_[i++] - '0');
    return static_cast<std::int32_t>(negative ? -value : value);
}

void xmlBldr::SetStatus(std::int32_t number, std::string message) {
    statusCode_ = decimal(number);
    statusMessage_ = std::move(message);
}

ReplyDocument xmlBldr::LoadReply(std::string_view text, bool* wellFormed) {
    auto document = std::make_shared<pugi::xml_document>();
    auto result = document->load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration,
                                        pugi::encoding_utf8);
    if (!result) document->reset();
    if (wellFormed) *wellFormed = static_cast<bool>(result);
    return document;
}

void xmlBldr::ReadStatus(const pugi::xml_document& reply, bool wellFormed) {
    if (!wellFormed) {
        SetStatus(plimbex::ReplyNotXml, "The reply of the accounting program is not well-formed XML.");
        return;
    }
    // The first response, found by element names: QBXML, then its message set, then its first element.
    pugi::xml_node messageSet;
    for (pugi::xml_node child : reply.child("QBXML").children()) {
        std::string_view name = localName(child.name());
        if (child.type() == pugi::node_element && name.size() > 6 && name.substr(name.size() - 6) == "MsgsRs") {
            messageSet = child;
            break;
        }
    }
    pugi::xml_node response = messageSet.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    if (!response) {
        SetStatus(plimbex::ReplyStatusUnreadable, "The reply holds no response.");
        return;
    }
    bool haveCode = false;
    for (pugi::xml_attribute attribute : response.attributes()) {
        std::string_view name = localName(attribute.name());
        if (name == "statusCode") {
            haveCode = true;
            statusCode_ = attribute.value();
        } else if (name == "statusMessage") {
            statusMessage_ = attribute.value();
        } else if (name == "requestID" && !firstRequestId_.empty() && firstRequestId_ != attribute.value()) {
            SetStatus(plimbex::ReplyForOtherRequest, "The reply answers request " + std::string(attribute.value()) +
                                                         ", not request " + firstRequestId_ + ".");
            return;
        }
    }
    if (!haveCode || !isDecimalNumber(statusCode_)) {
        std::string code = statusCode_;
        SetStatus(plimbex::ReplyStatusUnreadable, haveCode ? "The reply's status code \"" + code + "\" is not a number."
                                                           : "The reply's first response carries no status code.");
        return;
    }
    if (ErrNumber() == 1) statusCode_ = "0";
}

ReplyDocument xmlBldr::Send(bool readStatus) {
    // Replies of an earlier request must never answer for this one.
    statusCode_.clear();
    statusMessage_.clear();
    std::string expectedRequestId = firstRequestId_;
    std::string reply;
    ReplyDocument document;
    bool wellFormed = false;
    try {
        std::string request = JoinPieces();
        plimbex::WriteDebugLog("<OUTGOING>");
        plimbex::WriteDebugLog(request);
        plimbex::WriteDebugLog("</OUTGOING>");
        auto& state = plimbex::session();
        if (!state.processor)
            throw ComError(plimbex::kObjectNotSet, "Plimbex", "Object variable or With block variable not set");
        if (readStatus && subscription_)
            reply = state.processor->ProcessSubscription(request);
        else
            reply = state.processor->ProcessRequest(state.ticket, request);
        if (!readStatus) {
            plimbex::WriteDebugLog("<RETURNS>");
            plimbex::WriteDebugLog(reply);
            plimbex::WriteDebugLog("</RETURNS>");
            lastReply_ = std::move(reply);
            return nullptr;
        }
        Clear();
        plimbex::WriteDebugLog("<RETURNS>");
        plimbex::WriteDebugLog(reply);
        plimbex::WriteDebugLog("</RETURNS>");
        document = LoadReply(reply, &wellFormed);
    } catch (const std::exception& e) {
        std::int32_t number = plimbex::numberOf(e);
        if (number == kCannotCreateObject) {
            frmUpdateXML::Show();
            throw ComError(kParserNotInstalled, "plimbex", "Microsoft XML 4.0 parser not installed.");
        }
        std::string description = plimbex::descriptionOf(e);
        SetStatus(number, description);
        throw ComError(number, "XMLBldr", description);
    }
    firstRequestId_ = expectedRequestId;
    ReadStatus(*document, wellFormed);
    firstRequestId_.clear();
    return document;
}

ReplyDocument xmlBldr::SendToQB() { return Send(true); }

ReplyDocument xmlBldr::NewSendRequest() {
    EndAggregate("QBXMLMsgsRq");
    EndAggregate("QBXML");
    return SendToQB();
}

ReplyDocument xmlBldr::NewSendSubscriptionRequest() {
    EndAggregate("QBXMLSubscriptionMsgsRq");
    EndAggregate("QBXML");
    return SendToQB();
}

std::string xmlBldr::XMLSendToQB() {
    EndAggregate("QBXMLMsgsRq");
    EndAggregate("QBXML");
    Send(false);
    return std::move(lastReply_);
}

// ---- Ready-made requests ---------------------------------------------------------------------

void xmlBldr::WriteEnvelope(std::string_view requestName, std::string_view requestId) {
    CreateTop();
    OpenAggregateOnly("QBXML");
    OpenAggregate("QBXMLMsgsRq", "onError", "continueOnError");
    OpenAggregate(requestName, "requestID", requestId);
}

ReplyDocument xmlBldr::QueryFullTableExecute(std::string_view QueryName, std::int32_t /*MaxRows*/) {
    // The limit is not written: the host, preferences and full-list queries that use this take none.
    WriteEnvelope(QueryName, "1");
    EndAggregate(QueryName);
    EndAggregate("QBXMLMsgsRq");
    EndAggregate("QBXML");
    return SendToQB();
}

ReplyDocument xmlBldr::QuerySingleExecute(std::string_view QueryType, std::string_view sValue,
                                          std::string_view sIdentifier, std::int32_t /*MaxRows*/,
                                          std::int32_t ObjType, std::string_view sFilterType,
                                          bool IncludeDataExtensions) {
    WriteEnvelope(QueryType, "1");
    if (!sFilterType.empty()) {
        OpenAggregateOnly(sFilterType);
        CreateElement(sIdentifier, sValue);
        EndAggregate(sFilterType);
    } else {
        CreateElement(sIdentifier, sValue);
    }
    AddDataExtTag(IncludeDataExtensions, ObjType);
    EndAggregate(QueryType);
    EndAggregate("QBXMLMsgsRq");
    EndAggregate("QBXML");
    return SendToQB();
}

std::string xmlBldr::XMLQuerySingleExecute(std::string_view QueryType, std::string_view sValue,
                                           std::string_view sIdentifier, std::int32_t MaxRows,
                                           std::int32_t ObjType, std::string_view sFilterType,
                                           bool IncludeDataExtensions) {
    WriteEnvelope(QueryType, "1");
    if (MaxRows != 0) CreateElement("MaxReturned", decimal(MaxRows));
    if (!sFilterType.empty()) {
        OpenAggregateOnly(sFilterType);
        CreateElement(sIdentifier, sValue);
        EndAggregate(sFilterType);
    } else {
        CreateElement(sIdentifier, sValue);
    }
    AddDataExtTag(IncludeDataExtensions, ObjType);
    EndAggregate(QueryType);
    return XMLSendToQB();
}

void xmlBldr::WriteNameFilter(std::string_view aggregate, const std::vector<std::string>& names, bool WithChildren) {
    OpenAggregateOnly(aggregate);
    if (names.empty()) throw ComError(kSubscriptOutOfRange, "Plimbex", "Subscript out of range");
    if (WithChildren) {
        CreateElement("FullNameWithChildren", names.front());
    } else {
        for (const auto& name : names) CreateElement("FullName", name);
    }
    EndAggregate(aggregate);
}

void xmlBldr::InsertAccountFilter(const std::vector<std::string>& Accounts, bool WithChildren) {
    WriteNameFilter("AccountFilter", Accounts, WithChildren);
}

void xmlBldr::InsertEntityFilter(const std::vector<std::string>& Entities, bool WithChildren) {
    WriteNameFilter("EntityFilter", Entities, WithChildren);
}

std::int32_t xmlBldr::InsertDateFilter(std::string_view FilterType, const qv::DateValue& FromDate,
                                       const qv::DateValue& ToDate, std::int32_t DateMacro) {
    std::string type(FilterType);
    checkName(type, "filter");
    OpenAggregateOnly(type + "DateRangeFilter");
    auto text = [&](const qv::DateValue& d) {
        return type == "Modified" ? ModConvertDtypes::DateTimeToStr(d) : ModConvertDtypes::DateToStr(d.dateOnly());
    };
    if (!ModConvertDtypes::IsNullDate(FromDate)) CreateElement("From" + type + "Date", text(FromDate));
    if (!ModConvertDtypes::IsNullDate(ToDate)) CreateElement("To" + type + "Date", text(ToDate));
    if (DateMacro != 0)
        CreateElement("DateMacro", modQBObjLib::EnumTable(pweDateMacro)->ItemByCode(DateMacro)->CollectionKey());
    EndAggregate(type + "DateRangeFilter");
    return 0;
}

void xmlBldr::InsertWrapped(pxBase& o, std::int16_t iRequestId, std::string_view requestSuffix,
                            std::string_view bodySuffix, int writer) {
    // An unknown object type fails here, before anything is written.
    std::string key = modQBObjLib::EnumTable(pweObjectType)->ItemByCode(o.ObjectType())->CollectionKey();
    std::string request = key + std::string(requestSuffix);
    std::string body = key + std::string(bodySuffix);
    const std::size_t before = textSize_;
    OpenAggregate(request, "requestID", decimal(iRequestId));
    OpenAggregateOnly(body);
    if (writer == 0)
        o.XMLInsert(*this);
    else if (writer == 1)
        o.XMLModify(*this);
    else
        o.XMLQueryRs(*this);
    EndAggregate(body);
    EndAggregate(request);
    lastRequestSize_ = textSize_ - before;
}

void xmlBldr::InsertAddRq(pxBase& o, std::int16_t iRequestId) { InsertWrapped(o, iRequestId, "AddRq", "Add", 0); }
void xmlBldr::InsertModRq(pxBase& o, std::int16_t iRequestId) { InsertWrapped(o, iRequestId, "ModRq", "Mod", 1); }
void xmlBldr::InsertQueryRs(pxBase& o, std::int16_t iRequestId) {
    InsertWrapped(o, iRequestId, "QueryRs", "Ret", 2);
}

std::string xmlBldr::XMLInsertBegin(std::string_view QueryType, std::string_view InsertCmd) {
    try {
        WriteEnvelope(QueryType, "2");
        OpenAggregateOnly(InsertCmd);
    } catch (const std::exception& e) {
        SetStatus(plimbex::numberOf(e), plimbex::descriptionOf(e));
    }
    return {};
}

ReplyDocument xmlBldr::XMLInsertFinish(std::string_view QueryType, std::string_view InsertCmd) {
    try {
        EndAggregate(InsertCmd);
        EndAggregate(QueryType);
        EndAggregate("QBXMLMsgsRq");
        EndAggregate("QBXML");
        return SendToQB();
    } catch (const std::exception& e) {
        SetStatus(plimbex::numberOf(e), plimbex::descriptionOf(e));
        return nullptr;
    }
}

namespace {

// Whether the company's application fields apply to an object type; entity queries (57) ask for
// every kind of name.
bool HasAppFieldDefinitions(std::int32_t objectType) {
    auto company = plimbex::session().company;
    if (!company) return false;
    auto definitions = company->ApplicationFields();
    for (const auto& definition : *definitions) {
        auto assigned = definition->AssignedTos();
        for (std::int32_t i = 1; i <= assigned->Count(); ++i) {
            std::int32_t code = assigned->Item(i);
            if (objectType == pwObjectTypeEntity) {
                if (code == pwObjectTypeCustomer || code == pwObjectTypeVendor || code == pwObjectTypeOtherName ||
                    code == pwObjectTypeEmployee)
                    return true;
            } else if (code == objectType) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void xmlBldr::AddDataExtTag(bool bAdd, std::int32_t mObjectType) {
    auto& state = plimbex::session();
    if (!bAdd || state.qbXMLVersionNumber < plimbex::qbVersion(2)) return;
    CreateElement("OwnerID", "0");
    if (!state.dataExtOwnerId.empty() && HasAppFieldDefinitions(mObjectType))
        CreateElement("OwnerID", state.dataExtOwnerId);
}

// ---- Offline response files ------------------------------------------------------------------

void xmlBldr::IOClear() {
    Clear();
    subscription_ = false;
    OpenAggregateOnly("Plimbex");
    OpenAggregate("QBXMLMsgsRq", "onError", "continueOnError");
}

// The file holds the company's customers (patients) and their accounts: written whole and
// owner-only, as every file of patient data is.
std::int32_t xmlBldr::SaveToFile(const std::string& Path) {
    EndAggregate("QBXMLMsgsRq");
    EndAggregate("Plimbex");
    if (const int error = qv::writePrivateFile(Path, JoinPieces() + "\r\n"); error != 0) {
        throw ComError(plimbex::kPathFileAccessError, "XMLBldr",
                       "Path/File access error: cannot write " + Path + ": " + qv::privateWriteProblem(error));
    }
    return 0;
}

ReplyDocument xmlBldr::ReadXml(const std::string& sFile) {
    std::error_code ec;
    if (!std::filesystem::exists(sFile, ec)) return std::make_shared<pugi::xml_document>();
    std::ifstream in(sFile, std::ios::binary);
    if (!in) throw ComError(plimbex::kPathFileAccessError, "XMLBldr", "Path/File access error: cannot open " + sFile);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!isUtf8(bytes)) bytes = cp1252ToUtf8(bytes);
    return LoadReply(bytes);
}
