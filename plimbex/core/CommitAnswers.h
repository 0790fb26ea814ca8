// Matching the answers of a batch commit back to the collection's members and recording what
// went wrong, shared by the transaction collections, subscriptions and custom-field definitions and values.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>

class pxErrors;

namespace plimbex {

class ComError;

// The member position (1..count) that an answer's requestID attribute names; 0 after recording
// an answer that names none in errors, so it is never matched to another member.
std::int32_t AnsweredPosition(pugi::xml_node response, std::int32_t count, pxErrors& errors);

// Records a refused answer: the collection's 0x800403FA under the member's name, and on the
// member 0x800403F9 for status 3100, else 0x800403E9 with the status message.
void RecordRefusedCommit(pxErrors& collection, pxErrors& member, const std::string& name, const std::string& code,
                         const std::string& message);

// Records a member whose request went out but whose answer the reply lacks, so it never passes
// for saved: on the member the exchange's own error (or that no answer came), and the
// collection's 0x800403FA under its name.
void RecordUnanswered(pxErrors& collection, pxErrors& member, const std::string& name, std::int32_t exchangeNumber,
                      const std::string& exchangeMessage);

// Records a member the accounting program saved but whose record in the answer could not be
// read ("its <what> in the reply"): the reading error on the member, the collection's 0x800403FA
// under its name. The caller holds the member as saved: the company file has it.
void RecordUnreadableSaved(pxErrors& collection, pxErrors& member, const std::string& name, const ComError& error,
                           const char* what);

}  // namespace plimbex
