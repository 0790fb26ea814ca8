// Matches a batch commit's answers to the members they answer and records the failures, for every
// collection that commits in batches.
#include "plimbex/core/CommitAnswers.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

#include <cstdlib>

namespace plimbex {

// The whole attribute must be a decimal number in range. With count 3, "2" gives 2, while "2x"
// stops strtol at the x, and "0" and "4" fall outside the range; these are all recorded and give
// 0. The empty string needs its own test, because strtol then leaves end on the terminator.
std::int32_t AnsweredPosition(pugi::xml_node response, std::int32_t count, pxErrors& errors) {
    const std::string requestId = response.attribute("requestID").value();
    char* end = nullptr;
    const long id = std::strtol(requestId.c_str(), &end, 10);
    if (requestId.empty() || *end != '\0' || id < 1 || id > count) {
        errors.Add(kInvalidProcedureCall, "requestID",
                   "The answer names no member of the collection (requestID \"" + requestId + "\").");
        return 0;
    }
    // id is at most count here, so the narrowing loses nothing.
    return static_cast<std::int32_t>(id);
}

// code is compared as text, so only the exact string "3100" selects the duplicate-name error, and
// message is then not used.
void RecordRefusedCommit(pxErrors& collection, pxErrors& member, const std::string& name, const std::string& code,
                         const std::string& message) {
    collection.Add(comNumber(0x800403FA), name, "Indicated object failed commit.  Check object's errors for details.");
    if (code == "3100")
        member.Add(comNumber(0x800403F9), "Name", "Name specified already exists on file");
    else
        member.Add(comNumber(0x800403E9), "QuickBooks: ", message);
}

void RecordUnanswered(pxErrors& collection, pxErrors& member, const std::string& name, std::int32_t exchangeNumber,
                      const std::string& exchangeMessage) {
    // Number and message fall back independently: an exchange number of 0 becomes
    // ReplyStatusUnreadable, and an empty message becomes the fixed sentence.
    member.Add(exchangeNumber != 0 ? exchangeNumber : ReplyStatusUnreadable, "",
               exchangeMessage.empty() ? "The reply holds no response for this object." : exchangeMessage);
    collection.Add(comNumber(0x800403FA), name, "Indicated object failed commit.  Check object's errors for details.");
}

void RecordUnreadableSaved(pxErrors& collection, pxErrors& member, const std::string& name, const ComError& error,
                           const char* what) {
    // With what as "date", the text starts "Saved, but its date in the reply could not be read: ".
    member.Add(error.number(), error.source(),
               std::string("Saved, but its ") + what + " in the reply could not be read: " + error.description());
    collection.Add(comNumber(0x800403FA), name, "Indicated object failed commit.  Check object's errors for details.");
}

}  // namespace plimbex
