// The scripted processor. A request with no scripted reply left is an error of the test itself.
#include "plimbex/testing/ScriptedRequestProcessor.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/EventCallback.h"
#include "plimbex/core/XmlNodes.h"

#include <pugixml.hpp>

#include <algorithm>
#include <string_view>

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
    std::string reply = Next();
    NoteSubscriptions(request, reply);
    return reply;
}

namespace {

// The subscription type an add request's element stands for; empty for other requests.
std::string addedType(std::string_view request) {
    if (request == "UIEventSubscriptionAddRq") return "UI";
    if (request == "UIExtensionSubscriptionAddRq") return "UIExtension";
    if (request == "DataEventSubscriptionAddRq") return "Data";
    return {};
}

bool answeredZero(pugi::xml_node answers, std::string_view requestId, std::string_view name) {
    for (pugi::xml_node answer : answers.children()) {
        if (answer.type() != pugi::node_element || answer.name() != name) continue;
        if (requestId == answer.attribute("requestID").value()) return std::string_view(answer.attribute("statusCode").value()) == "0";
    }
    return false;
}

}  // namespace

void ScriptedRequestProcessor::NoteSubscriptions(const std::string& request, const std::string& reply) {
    pugi::xml_document asked;
    pugi::xml_document answered;
    if (!asked.load_string(request.c_str()) || !answered.load_string(reply.c_str())) return;
    const pugi::xml_node answers = answered.child("QBXML").child("QBXMLSubscriptionMsgsRs");
    for (pugi::xml_node rq : asked.child("QBXML").child("QBXMLSubscriptionMsgsRq").children()) {
        const std::string_view name = rq.name();
        if (name == "SubscriptionDelRq") {
            // A delete request carries no requestID: its answer is the one of that name.
            if (!answeredZero(answers, "", "SubscriptionDelRs")) continue;
            const std::string subscriber = rq.child("SubscriberID").text().get();
            const std::string type = rq.child("SubscriptionType").text().get();
            std::erase_if(accepted, [&](const AcceptedSubscription& a) { return a.subscriberId == subscriber && a.type == type; });
            continue;
        }
        const std::string type = addedType(name);
        if (type.empty()) continue;
        const std::string answerName = std::string(name.substr(0, name.size() - 2)) + "Rs";
        if (!answeredZero(answers, rq.attribute("requestID").value(), answerName)) continue;
        const pugi::xml_node body = firstElement(rq);
        const pugi::xml_node callback = body.child("COMCallbackInfo");
        const pugi::xml_node progId = callback.child("ProgID");
        accepted.push_back({type, body.child("SubscriberID").text().get(),
                            progId ? progId.text().get() : callback.child("CLSID").text().get()});
    }
}

std::size_t ScriptedRequestProcessor::DeliverEvent(const std::string& message) {
    pugi::xml_document document;
    document.load_string(message.c_str());
    const std::string_view event = firstElement(firstElement(document.child("QBXML"))).name();
    const std::string type = event == "DataEvent" ? "Data" : event == "UIEvent" ? "UI" : event == "UIExtensionEvent" ? "UIExtension" : "";
    if (type.empty()) throw ComError(5, "ScriptedRequestProcessor", "The message is no event of a known kind");
    std::size_t delivered = 0;
    for (const AcceptedSubscription& subscription : accepted) {
        if (subscription.type != type) continue;
        auto callback = findEventCallback(subscription.callback);
        if (!callback)
            throw ComError(5, "ScriptedRequestProcessor", "No callback is registered as \"" + subscription.callback + "\"");
        callback->Deliver(message);
        ++delivered;
    }
    return delivered;
}

void ScriptedRequestProcessor::SetAccessCode(const std::string& code) {
    if (!takesAccessCode) RequestProcessor::SetAccessCode(code);
    Call("SetAccessCode", "SetAccessCode");
    accessCode = code;
}

}  // namespace plimbex
