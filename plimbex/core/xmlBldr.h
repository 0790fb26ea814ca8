// The qbXML request builder and sender: writes one request document fragment by fragment,
// sends it through the session's request processor and keeps the status of the reply's first
// response. Also writes and reads the offline response files.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexExport.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class pxBase;

// Status numbers of replies that cannot be read; they stand where a statusCode would.
namespace plimbex {
inline constexpr std::int32_t ReplyNotXml = static_cast<std::int32_t>(0x80040409u);
inline constexpr std::int32_t ReplyStatusUnreadable = static_cast<std::int32_t>(0x8004040Au);
inline constexpr std::int32_t ReplyForOtherRequest = static_cast<std::int32_t>(0x8004040Bu);
}  // namespace plimbex

using ReplyDocument = std::shared_ptr<pugi::xml_document>;

class PLIMBEX_API xmlBldr {
public:
    xmlBldr() = default;

    // Request text --------------------------------------------------------------------------
    // Appends an already built fragment; it must be a well-formed piece of XML (text and
    // balanced elements), else error 5 is raised and nothing is appended.
    std::string InsertRawXML(std::string_view XMLString);
    // The request text written so far; valid until the builder writes again.
    const std::string& GetXML();
    void Clear();
    void CreateRptTop();
    void CreateTop();
    void NewClear();
    void NewClearSubscriptions();

    // Element writers. Tag and attribute names must match [A-Za-z][A-Za-z0-9]* and values may not hold
    // control characters XML cannot carry: ComError 5 (source "XMLBldr") and nothing is written.
    void CreateElement(std::string_view TagName, std::string_view Value,
                       qv::Currency MinVersion = qv::Currency());
    void CreateElement2(std::string_view TagName, std::string_view Value, bool ForceNull,
                        qv::Currency MinVersion);
    void CreateDateElement(std::string_view Tag, const qv::DateValue& d, qv::Currency MinVersion);
    void CreateBlankTag(std::string_view TagName);
    void OpenAggregate(std::string_view TagName, std::string_view Attrib, std::string_view Value);
    void OpenAggregateOnly(std::string_view TagName, std::string_view MetaData = {},
                           std::string_view Iterator = {}, std::string_view IteratorId = {});
    // An empty TagName closes the last opened tag; returns the tag written.
    std::string EndAggregate(std::string_view TagName = {});
    void EnterValueOnly(std::string_view TagName);

    // Sending ----------------------------------------------------------------------------------
    std::int32_t ErrNumber() const;
    const std::string& ErrMsg() const { return statusMessage_; }
    ReplyDocument SendToQB();
    ReplyDocument NewSendRequest();
    ReplyDocument NewSendSubscriptionRequest();
    std::string XMLSendToQB();

    // Ready-made requests ----------------------------------------------------------------------
    ReplyDocument QueryFullTableExecute(std::string_view QueryName, std::int32_t MaxRows);
    ReplyDocument QuerySingleExecute(std::string_view QueryType, std::string_view sValue,
                                     std::string_view sIdentifier, std::int32_t MaxRows,
                                     std::int32_t ObjType, std::string_view sFilterType = {},
                                     bool IncludeDataExtensions = false);
    std::string XMLQuerySingleExecute(std::string_view QueryType, std::string_view sValue,
                                      std::string_view sIdentifier, std::int32_t MaxRows,
                                      std::int32_t ObjType, std::string_view sFilterType = {},
                                      bool IncludeDataExtensions = false);
    void InsertAccountFilter(const std::vector<std::string>& Accounts, bool WithChildren);
    void InsertEntityFilter(const std::vector<std::string>& Entities, bool WithChildren);
    std::int32_t InsertDateFilter(std::string_view FilterType,
                                  const qv::DateValue& FromDate = ModConvertDtypes::NullDate(),
                                  const qv::DateValue& ToDate = ModConvertDtypes::NullDate(),
                                  std::int32_t DateMacro = 0);
    void InsertQueryRs(pxBase& o, std::int16_t iRequestId);
    void InsertAddRq(pxBase& o, std::int16_t iRequestId);
    void InsertModRq(pxBase& o, std::int16_t iRequestId);
    std::string XMLInsertBegin(std::string_view QueryType, std::string_view InsertCmd);
    ReplyDocument XMLInsertFinish(std::string_view QueryType, std::string_view InsertCmd);
    void AddDataExtTag(bool bAdd, std::int32_t mObjectType);
    // Internal: count more requests like the last inserted one follow; the text makes room for
    // them at once, so a large batch grows in one buffer and is not copied again when sent.
    void ExpectRequests(std::int32_t count);

    // Offline response files -------------------------------------------------------------------
    void IOClear();
    std::int32_t SaveToFile(const std::string& Path);
    ReplyDocument ReadXml(const std::string& sFile);

    // Whether the builder holds a subscription message set (set by NewClearSubscriptions only).
    bool IsSubscription() const { return subscription_; }

    // Escapes a text for element content and attribute values, Windows-1252 characters
    // 128-255 as numeric references.
    static std::string EscapeXML(std::string_view text);
    // Parses a reply the way the sender does (UTF-8, no whitespace-only text nodes);
    // nullopt-like empty document when the text is not XML.
    static ReplyDocument LoadReply(std::string_view text, bool* wellFormed = nullptr);

private:
    void AppendPiece(std::string_view text);
    const std::string& JoinPieces();
    void SetStatus(std::int32_t number, std::string message);
    void ReadStatus(const pugi::xml_document& reply, bool wellFormed);
    void WriteEnvelope(std::string_view requestName, std::string_view requestId);
    void InsertWrapped(pxBase& o, std::int16_t iRequestId, std::string_view requestSuffix,
                       std::string_view bodySuffix, int writer);
    void WriteNameFilter(std::string_view aggregate, const std::vector<std::string>& names,
                         bool WithChildren);
    ReplyDocument Send(bool readStatus);

    std::string statusCode_;
    std::string statusMessage_;
    // The request text written so far, in pieces of a bounded size: one text that doubled as it
    // grew would copy itself again and again and, at tens of megabytes, take fresh pages from the
    // system each time. Joined into one piece when the whole text is asked for.
    std::vector<std::string> pieces_;
    std::string lastOpenedTag_;
    std::string lastReply_;       // of XMLSendToQB
    std::string firstRequestId_;  // of the request set being built, to check the reply against
    bool subscription_ = false;
    std::size_t textSize_ = 0;        // bytes written since the last Clear
    std::size_t lastRequestSize_ = 0; // of the last InsertAddRq, InsertModRq or InsertQueryRs
};
