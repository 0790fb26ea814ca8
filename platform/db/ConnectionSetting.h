// A connection's setting (a PRAGMA) changed for one piece of work and put back when it ends,
// however it ends: other work on a shared connection keeps the setting it had.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

class Database;

class ConnectionSetting {
public:
    // A setting that reads as a number (the engine's) or as text (the file layer's, such as
    // qv_read_ahead). `name` and `value` are fixed words of the program (a PRAGMA takes no
    // parameters).
    ConnectionSetting(Database& database, std::string_view name, std::string_view value);
    ~ConnectionSetting();
    ConnectionSetting(const ConnectionSetting&) = delete;
    ConnectionSetting& operator=(const ConnectionSetting&) = delete;

    // Freed pages are overwritten with zeros by default (the engine is built so). For work that
    // frees pages by the thousand only to fill them again at once (emptying a staging table,
    // rebuilding a table), zeroing and journaling every one of them is most of its cost; "fast"
    // still clears what is deleted inside pages that stay in use.
    static ConnectionSetting fastSecureDelete(Database& database);
    // Temporary data through a file for an index made over many rows: the engine sorts the keys in
    // runs of the page cache's size there, and one allocation a key, in more time and memory, while
    // temporary data stays in memory. Inside a transaction the setting cannot change once the
    // connection has opened its temporary tables: there it stays as it is (none).
    static std::optional<ConnectionSetting> sortThroughFile(Database& database);
    // The engine's own page cache (2,000 KiB) for work that writes many new pages in one
    // transaction (an import, a compacted copy): the connection's larger cache would hold every
    // changed page until the commit, while this one hands them to the file as it fills (a page
    // added at the file's end needs no journal). With a transaction open it changes nothing: the
    // pages changed so far would be written out early.
    static std::optional<ConnectionSetting> engineDefaultCache(Database& database);

private:
    Database& database_;
    std::string name_;
    std::string previous_;
};

}  // namespace qv
