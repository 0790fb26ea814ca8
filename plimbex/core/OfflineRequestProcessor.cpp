// Offline sessions: the file is read once when the session begins; every query is answered
// from it without changing it.
#include "plimbex/core/OfflineRequestProcessor.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/XmlNodes.h"
#include "plimbex/core/xmlBldr.h"

#include <sstream>
#include <string_view>
#include <vector>

namespace plimbex {
namespace {

// Plays the part of the accounting program by answering requests from a saved response file. The
// calls must come in order: open the connection, begin a session, then pass its ticket to the
// calls that need one. BeginSession loads the file into file_, which the version calls and
// ProcessRequest then search. Failures of the session or of the request document raise
// OfflineFileUnusable, whereas a request that isn't a query gets an error status inside the reply.
constexpr const char* kSource = "Plimbex.OfflineResponseFile";

[[noreturn]] void refuse(const std::string& description) {
    throw ComError(OfflineFileUnusable, kSource, description);
}

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The query elements that narrow an answer to records holding the same value.
constexpr const char* kFilterElements[] = {"ListID", "FullName", "TxnID", "RefNumber"};

// Values of one filter are alternatives, and different filters must all hold: two ListIDs and one
// RefNumber select records with either ID and that number. A filter the query doesn't use is
// passed over. The comparison is exact, including case, and a record lacking the element compares
// as empty text.
bool matches(pugi::xml_node record, pugi::xml_node query) {
    for (const char* filter : kFilterElements) {
        bool asked = false, found = false;
        for (pugi::xml_node value : query.children(filter)) {
            asked = true;
            if (std::string_view(record.child_value(filter)) == value.child_value()) found = true;
        }
        if (asked && !found) return false;
    }
    return true;
}

}  // namespace

void OfflineRequestProcessor::OpenConnection(const std::string&, const std::string&) { connected_ = true; }

void OfflineRequestProcessor::OpenConnection2(const std::string&, const std::string&, std::int32_t) {
    connected_ = true;
}

std::string OfflineRequestProcessor::BeginSession(const std::string& companyFile, std::int32_t) {
    if (!connected_) refuse("The connection to the offline response file is not open.");
    if (companyFile.empty()) refuse("No offline response file was named as the company file.");
    xmlBldr reader;
    auto document = reader.ReadXml(companyFile);
    pugi::xml_node messageSet = document->child("Plimbex").child("QBXMLMsgsRq");
    if (!messageSet) {
        // A document with no content at all means the file could not be read, which gets a
        // different message from sound XML of another kind.
        if (!document->first_child())
            refuse("The offline response file \"" + companyFile + "\" is missing, truncated or not XML.");
        refuse("\"" + companyFile + "\" is not an offline response file.");
    }
    // The tree is copied because the document read here goes away on return. State changes only
    // after the checks, so a refused file leaves an earlier session as it was.
    file_.reset(*document);
    path_ = companyFile;
    ticket_ = "offline:" + companyFile;
    return ticket_;
}

void OfflineRequestProcessor::EndSession(const std::string& ticket) {
    // Ending a session keeps the connection open, so another can begin without a new
    // OpenConnection call.
    RequireSession(ticket);
    ticket_.clear();
}

void OfflineRequestProcessor::CloseConnection() {
    connected_ = false;
    // Closing needs no ticket and ends any session still open.
    ticket_.clear();
}

void OfflineRequestProcessor::RequireSession(const std::string& ticket) const {
    // The empty test matters: with no session open, an empty ticket would otherwise equal the
    // stored one.
    if (ticket_.empty() || ticket != ticket_) refuse("No session with the offline response file is open.");
}

std::string OfflineRequestProcessor::GetCurrentCompanyFileName(const std::string& ticket) {
    RequireSession(ticket);
    return path_;
}

std::vector<std::string> OfflineRequestProcessor::QBXMLVersionsForSession(const std::string& ticket) {
    RequireSession(ticket);
    std::vector<std::string> versions;
    for (pugi::xml_node response : file_.child("Plimbex").child("QBXMLMsgsRq").children("HostQueryRs"))
        for (pugi::xml_node version : response.child("HostRet").children("SupportedQBXMLVersion"))
            versions.emplace_back(version.child_value());
    if (versions.empty()) refuse("The offline response file holds no host record with its qbXML versions.");
    return versions;
}

std::string OfflineRequestProcessor::LastHostVersion() const {
    std::string last;
    for (pugi::xml_node response : file_.child("Plimbex").child("QBXMLMsgsRq").children("HostQueryRs"))
        for (pugi::xml_node version : response.child("HostRet").children("SupportedQBXMLVersion"))
            last = version.child_value();
    if (last.empty()) refuse("The offline response file holds no host record with its qbXML versions.");
    // Any prefix before the first digit is dropped, so "CA13.0" becomes "13.0" and can be parsed
    // as a number.
    std::size_t digit = last.find_first_of("0123456789");
    return digit == std::string::npos ? last : last.substr(digit);
}

std::int32_t OfflineRequestProcessor::MajorVersion() {
    std::string version = LastHostVersion();
    return static_cast<std::int32_t>(std::stoi(version.substr(0, version.find('.'))));
}

std::int32_t OfflineRequestProcessor::MinorVersion() {
    std::string version = LastHostVersion();
    std::size_t point = version.find('.');
    // A version without a point has minor version 0; "13.0" gives the text after the point, "0".
    return point == std::string::npos ? 0 : static_cast<std::int32_t>(std::stoi(version.substr(point + 1)));
}

ProcessorAuthPreferences& OfflineRequestProcessor::AuthPreferences() { return preferences_; }

std::string OfflineRequestProcessor::ProcessRequest(const std::string& ticket, const std::string& request) {
    RequireSession(ticket);
    pugi::xml_document query;
    if (!query.load_buffer(request.data(), request.size(), pugi::parse_default, pugi::encoding_utf8))
        refuse("The request is not well-formed XML.");
    pugi::xml_node requests = query.child("QBXML").child("QBXMLMsgsRq");
    if (!requests) refuse("The request holds no message set.");

    pugi::xml_document reply;
    pugi::xml_node answers = reply.append_child("QBXML").append_child("QBXMLMsgsRs");
    pugi::xml_node saved = file_.child("Plimbex").child("QBXMLMsgsRq");
    for (pugi::xml_node rq : requests.children()) {
        // Comments and other non-element nodes between requests get no answer.
        if (rq.type() != pugi::node_element) continue;
        std::string name = rq.name();
        // "CustomerQueryRq" becomes "CustomerQueryRs", which names both the answer and the saved
        // responses to search.
        std::string responseName = endsWith(name, "Rq") ? name.substr(0, name.size() - 2) + "Rs" : name + "Rs";
        pugi::xml_node rs = answers.append_child(responseName.c_str());
        // The ID is echoed so the caller can match answers to requests.
        if (pugi::xml_attribute id = rq.attribute("requestID")) rs.append_attribute("requestID") = id.value();
        // A refused request gets its own error status and the loop goes on, so queries in the same
        // message set are still answered.
        if (!endsWith(name, "QueryRq")) {
            rs.append_attribute("statusCode") = "3250";
            rs.append_attribute("statusSeverity") = "Error";
            rs.append_attribute("statusMessage") = "The offline response file answers queries only.";
            continue;
        }
        long limit = 0;
        // A missing, zero or non-numeric MaxReturned leaves the limit at 0, which means no limit.
        if (pugi::xml_node max = rq.child("MaxReturned")) limit = std::strtol(max.child_value(), nullptr, 10);
        long count = 0;
        for (pugi::xml_node stored : saved.children(responseName.c_str())) {
            // One record is taken from each saved response, its first element.
            pugi::xml_node record = firstElement(stored);
            if (!record || !matches(record, rq)) continue;
            // Tested after the match, so records the filters reject don't use up the limit.
            if (limit > 0 && count >= limit) break;
            // Copied, not moved, so the saved file can answer the same query again.
            rs.append_copy(record);
            ++count;
        }
        // Finding nothing is status 1 with severity Info, not an error.
        rs.append_attribute("statusCode") = count > 0 ? "0" : "1";
        rs.append_attribute("statusSeverity") = "Info";
        rs.append_attribute("statusMessage") =
            count > 0 ? "Status OK" : "A query request did not find a matching object in the offline response file";
    }
    std::ostringstream out;
    // The declaration is written by hand, so pugixml is told below to leave out its own.
    out << "<?xml version=\"1.0\" ?>";
    reply.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

std::string OfflineRequestProcessor::ProcessSubscription(const std::string&) {
    refuse("The offline response file answers no subscription requests.");
}

}  // namespace plimbex
