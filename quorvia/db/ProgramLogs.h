// The main program's two plain-text logs: who opened and closed the program (AccessLog.txt in
// the database folder) and every change of database (DBLocationLog.txt in the user's own data
// folder, beside the default database, owner only: it names every database the user opened).
#pragma once

#include <filesystem>
#include <string>

// "DBLocationLog.txt" in the folder of the default billing database; empty without a home folder.
std::filesystem::path DBLocationLogPath();

// Appends "date","logon name","user","text" to AccessLog.txt in the database folder, only while
// the access-log option is set. A file that cannot be opened is reported; the event goes on.
void WriteAccessLog(const std::string& windowsName, const std::string& userName, const std::string& text);
// Appends "date","path" to DBLocationLog.txt; a file that cannot be opened is reported.
void WriteDBLocationLog(const std::string& path);
