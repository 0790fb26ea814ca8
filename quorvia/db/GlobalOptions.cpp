// The database-wide switches from [Global Options]. Values compare exactly: only "True" is on.
#include "quorvia/db/GlobalOptions.h"

#include "platform/messages/MessageService.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"

// Fills the program's shared options, first from the profile and then from the option rows, which
// are matched by exact name. A switch without a row keeps the value it had, and unknown names are
// passed over. A database error is shown to the user and not passed on.
void ReadGlobalOptions(qv::Database& database) {
    GlobalOptions& options = Program().options;
    const int turboDocProfile = GetProfileInt("Exports", "TurboDoc", 0);
    // Set before the query, so it holds even when the table has no such row or cannot be read.
    if (turboDocProfile == 1) options.turboDoc = true;
    try {
        qv::Statement rows =
            database.prepare("SELECT \"GlobalOptionName\", \"GlobalOptionValue\" FROM \"Global Options\"");
        while (rows.step()) {
            if (rows.isNull(0)) continue;
            const std::string name = rows.getText(0);
            const bool on = rows.getText(1) == "True";
            if (name == "Save Deleted Line Items") {
                // A "False" row does not clear a switch an earlier row set.
                if (on) options.saveDeletedLineItems = true;
            } else if (name == "Enable Second Opinion Connection") {
                // Plain assignment: if the name occurs twice, the row read last decides.
                options.documentManager = on;
            } else if (name == "Enable TurboDoc Connection") {
                // A "False" row cannot turn this off while the profile value is non-zero.
                options.turboDoc = on || turboDocProfile != 0;
            } else if (name == "Enable Q-V Schedule Connection") {
                options.scheduler = on;
            } else if (name == "Enable Access Log") {
                options.accessLog = on;
            }
        }
    } catch (const qv::DbError& error) {
        // Switches set from rows read before the error stay set.
        qv::messages().inform("Error reading global options: " + error.description(), "Quorvia",
                              qv::MessageIcon::Warning);
    }
}
