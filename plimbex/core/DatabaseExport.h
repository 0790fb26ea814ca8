// The core's one hook for writing a query reply into database tables. The export folder installs
// its writer when the library loads; without it every export request is refused, so the core
// never depends on the folder above it.
#pragma once

#include <pugixml.hpp>

#include <functional>
#include <string>

namespace plimbex {

// response is the reply's first response element (its children are the entries), path the
// database the caller named, tableName the collection's table ("Customer", "Invoice"; "Items",
// "Terms", "Entity" for the lists of several kinds).
using DatabaseExportWriter =
    std::function<void(pugi::xml_node response, const std::string& path, const std::string& tableName)>;

// Installs (or, given an empty writer, removes) the writer every export goes through.
void SetDatabaseExportWriter(DatabaseExportWriter writer);

// Hands the reply to the installed writer; source is the class that raises the refusal
// (ComError 5) when none is installed.
void ExportToDatabase(pugi::xml_node response, const std::string& path, const std::string& tableName,
                      const std::string& source);

// The reply's first response element, found by name: QBXML/QBXMLMsgsRs/first element.
pugi::xml_node FirstResponseElement(const pugi::xml_document& reply);

}  // namespace plimbex
