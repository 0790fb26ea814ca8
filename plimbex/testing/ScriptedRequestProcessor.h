// The request processor of the tests: answers each request with the next reply of a script,
// and records every call and every request it receives, so a test can check both sides.
#pragma once

#include "plimbex/core/RequestProcessor.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plimbex {

class ScriptedRequestProcessor : public RequestProcessor {
public:
    // The authorization preferences the processor was given, and what it reports back.
    class ScriptedAuthPreferences : public ProcessorAuthPreferences {
    public:
        void PutAuthFlags(std::int32_t flags) override { puts.push_back("PutAuthFlags"); authFlags = flags; }
        void PutPersonalDataPref(std::int32_t pref) override { puts.push_back("PutPersonalDataPref"); personalDataPref = pref; }
        void PutIsReadOnly(bool readOnly) override { puts.push_back("PutIsReadOnly"); isReadOnly = readOnly; }
        void PutUnattendedModePref(std::int32_t pref) override { puts.push_back("PutUnattendedModePref"); unattendedModePref = pref; }
        std::int32_t GetPersonalDataPref() override { return personalDataPref; }
        std::int32_t GetUnattendedModePref() override { return unattendedModePref; }
        bool GetIsReadOnly() override { return isReadOnly; }
        bool WasAuthPreferencesObeyed() override { return obeyed; }

        std::vector<std::string> puts;  // the Put calls in order
        std::int32_t authFlags = 0;
        std::int32_t personalDataPref = 0;
        bool isReadOnly = false;
        std::int32_t unattendedModePref = 0;
        bool obeyed = false;
    };

    // Script ----------------------------------------------------------------------------------
    void QueueReply(std::string reply);
    // The next request fails with this error instead of being answered.
    void QueueError(std::int64_t number, std::string description);
    // Makes one operation ("OpenConnection", "BeginSession", "QBXMLVersionsForSession", "MajorVersion",
    // "EndSession", "CloseConnection", ...) fail with this error from now on.
    void FailOn(const std::string& operation, std::int64_t number, std::string description);

    std::vector<std::string> versions{"1.0", "2.0", "4.0"};
    std::int32_t majorVersion = 4;
    std::int32_t minorVersion = 0;
    std::string currentCompanyFile = "/srv/company/Sample.QBW";
    std::string ticketToHand = "{ticket-1}";
    bool takesAccessCode = false;
    ScriptedAuthPreferences auth;
    // Answers a request when the script holds no reply (see CompanyResponder); none: error 5.
    std::function<std::string(const std::string& request)> Responder;

    // Record ----------------------------------------------------------------------------------
    std::vector<std::string> calls;            // "OpenConnection(app,App Name)", "BeginSession(,2)", ...
    std::vector<std::string> requests;         // texts given to ProcessRequest, in order
    std::vector<std::string> requestTickets;   // the ticket of each of them
    std::vector<std::string> subscriptions;    // texts given to ProcessSubscription
    std::string accessCode;
    std::size_t PendingReplies() const { return script_.size(); }
    // The body of the last request, between the message set's tags; "(nothing sent)" before any.
    std::string LastBody() const {
        if (requests.empty()) return "(nothing sent)";
        const std::string& text = requests.back();
        const std::string open = "continueOnError\">";
        auto from = text.find(open);
        auto to = text.rfind("</QBXMLMsgsRq>");
        if (from == std::string::npos || to == std::string::npos) return text;
        return text.substr(from + open.size(), to - from - open.size());
    }

    // Event delivery --------------------------------------------------------------------------
    // A subscription the processor holds: an add request its reply answered with status 0, until
    // a delete request of the subscriber and type is answered with status 0.
    struct AcceptedSubscription {
        std::string type;          // "UI", "UIExtension" or "Data", as a delete request names it
        std::string subscriberId;
        std::string callback;      // the ProgID text, else the CLSID text, of COMCallbackInfo
    };
    std::vector<AcceptedSubscription> accepted;
    // Hands the message to the registered callback of each accepted subscription of the message's
    // kind (DataEvent, UIEvent, UIExtensionEvent) and returns how many received it. A message of
    // no such kind, or a callback nobody registered, is an error of the test (ComError 5).
    std::size_t DeliverEvent(const std::string& message);

    // RequestProcessor --------------------------------------------------------------------------
    void OpenConnection(const std::string& appID, const std::string& appName) override;
    void OpenConnection(const std::string& appID, const std::string& appName, const std::string& identifier) override;
    void OpenConnection2(const std::string& appID, const std::string& appName, std::int32_t connectionType) override;
    std::string BeginSession(const std::string& companyFile, std::int32_t openMode) override;
    void EndSession(const std::string& ticket) override;
    void CloseConnection() override;
    std::string GetCurrentCompanyFileName(const std::string& ticket) override;
    std::vector<std::string> QBXMLVersionsForSession(const std::string& ticket) override;
    std::int32_t MajorVersion() override;
    std::int32_t MinorVersion() override;
    ProcessorAuthPreferences& AuthPreferences() override;
    std::string ProcessRequest(const std::string& ticket, const std::string& request) override;
    std::string ProcessSubscription(const std::string& request) override;
    bool TakesAccessCode() const override { return takesAccessCode; }
    void SetAccessCode(const std::string& code) override;

private:
    struct Step {
        std::string reply;
        std::optional<std::pair<std::int64_t, std::string>> error;
    };
    void Call(const std::string& record, const std::string& operation);
    std::string Next();
    void NoteSubscriptions(const std::string& request, const std::string& reply);

    std::deque<Step> script_;
    std::map<std::string, std::pair<std::int64_t, std::string>> failures_;
};

}  // namespace plimbex
