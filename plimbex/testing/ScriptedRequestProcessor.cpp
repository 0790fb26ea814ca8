// The scripted processor. A request with no scripted reply left is an error of the test itself.
#include "plimbex/testing/ScriptedRequestProcessor.h"

#include "plimbex/core/ComError.h"

namespace plimbex {

void ScriptedRequestProcessor::QueueReply(std::string reply) { script_.push_back({std::move(reply), std::nullopt}); }

void ScriptedRequestProcessor::QueueError(std::int64_t number, std::string description) {
    script_.push_back({{}, std::make_pair(number, std::move(description))});
}

void ScriptedRequestProcessor::FailOn(const std::string& operation, std::int64_t number, std::string description) {
    failures_[operation] = {number, std::move(description)};
}

void ScriptedRequestProcessor::Call(const std::string& record, const std::string& operation) {
    calls.push_back(record);
    auto it = failures_.find(operation);
    if (it != failures_.end()) throw ComError(it->second.first, "QBXMLRP", it->second.second);
}

std::string ScriptedRequestProcessor::Next() {
    if (script_.empty()) throw ComError(5, "ScriptedRequestProcessor", "No scripted reply left for this request");
    Step step = std::move(script_.front());
    script_.pop_front();
    if (step.error) throw ComError(step.error->first, "QBXMLRP", step.error->second);
    return step.reply;
}

void ScriptedRequestProcessor::OpenConnection(const std::string& appID, const std::string& appName) {
    Call("OpenConnection(" + appID + "," + appName + ")", "OpenConnection");
}

void ScriptedRequestProcessor::OpenConnection(const std::string& appID, const std::string& appName,
                                              const std::string& identifier) {
    Call("OpenConnection(" + appID + "," + appName + "," + identifier + ")", "OpenConnection");
}

void ScriptedRequestProcessor::OpenConnection2(const std::string& appID, const std::string& appName,
                                               std::int32_t connectionType) {
    Call("OpenConnection2(" + appID + "," + appName + "," + std::to_string(connectionType) + ")", "OpenConnection2");
}

std::string ScriptedRequestProcessor::BeginSession(const std::string& companyFile, std::int32_t openMode) {
    Call("BeginSession(" + companyFile + "," + std::to_string(openMode) + ")", "BeginSession");
    return ticketToHand;
}

void ScriptedRequestProcessor::EndSession(const std::string& ticket) { Call("EndSession(" + ticket + ")", "EndSession"); }

void ScriptedRequestProcessor::CloseConnection() { Call("CloseConnection", "CloseConnection"); }

std::string ScriptedRequestProcessor::GetCurrentCompanyFileName(const std::string& ticket) {
    Call("GetCurrentCompanyFileName(" + ticket + ")", "GetCurrentCompanyFileName");
    return currentCompanyFile;
}

std::vector<std::string> ScriptedRequestProcessor::QBXMLVersionsForSession(const std::string& ticket) {
    Call("QBXMLVersionsForSession(" + ticket + ")", "QBXMLVersionsForSession");
    return versions;
}

std::int32_t ScriptedRequestProcessor::MajorVersion() {
    Call("MajorVersion", "MajorVersion");
    return majorVersion;
}

std::int32_t ScriptedRequestProcessor::MinorVersion() {
    Call("MinorVersion", "MinorVersion");
    return minorVersion;
}

ProcessorAuthPreferences& ScriptedRequestProcessor::AuthPreferences() { return auth; }

std::string ScriptedRequestProcessor::ProcessRequest(const std::string& ticket, const std::string& request) {
    Call("ProcessRequest", "ProcessRequest");
    requests.push_back(request);
    requestTickets.push_back(ticket);
    if (script_.empty() && Responder) return Responder(request);
    return Next();
}

std::string ScriptedRequestProcessor::ProcessSubscription(const std::string& request) {
    Call("ProcessSubscription", "ProcessSubscription");
    subscriptions.push_back(request);
    return Next();
}

void ScriptedRequestProcessor::SetAccessCode(const std::string& code) {
    if (!takesAccessCode) RequestProcessor::SetAccessCode(code);
    Call("SetAccessCode", "SetAccessCode");
    accessCode = code;
}

}  // namespace plimbex
