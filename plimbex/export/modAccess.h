// The export run: the entries of one query reply written as rows of the database's tables
// instead of objects, in the mode QBConnection.DatabaseMode names, with progress and cancel
// through QBConnection.RecordProcessed2.
#pragma once

#include <pugixml.hpp>

#include <string>

namespace modAccess {

class ExportRun;

// XmlDom is the reply's response element (its children are the entries). TableName is the
// host's table name ("Customer", "Invoice"; "Items", "Terms", "Entity" for the lists of several
// kinds); the caller's variable is lower-cased, the table check given as "[check]". Errors reach
// the caller as ComError after the run's writes were rolled back.
void GenMakeDBRecs(pugi::xml_node XmlDom, std::string& DatabasePath, std::string& TableName);
// The same export on a run already open (a refresh that fills an empty table): it writes within
// that run's transaction when one is open, and begins, commits or rolls back its own otherwise.
void GenMakeDBRecs(ExportRun& run, pugi::xml_node XmlDom, std::string& TableName);

// Installs GenMakeDBRecs as the writer of the core's export hook; called when the library loads.
void RegisterDatabaseExport();

}  // namespace modAccess
