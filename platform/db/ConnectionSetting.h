// A connection's setting (a PRAGMA) changed for one piece of work and put back when it ends,
// however it ends: other work on a shared connection keeps the setting it had.
#pragma once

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

private:
    Database& database_;
    std::string name_;
    std::string previous_;
};

}  // namespace qv
