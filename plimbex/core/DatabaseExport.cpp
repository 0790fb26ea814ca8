// The hook the export folder fills with its database writer, so that the core never links the folder above
// it.
#include "plimbex/core/DatabaseExport.h"

#include "plimbex/core/ComError.h"

#include <mutex>
#include <utility>

namespace plimbex {

namespace {

std::mutex& writerMutex() {
    static std::mutex mutex;
    return mutex;
}

DatabaseExportWriter& writerSlot() {
    static DatabaseExportWriter writer;
    return writer;
}

}  // namespace

void SetDatabaseExportWriter(DatabaseExportWriter writer) {
    std::lock_guard<std::mutex> lock(writerMutex());
    writerSlot() = std::move(writer);
}

void ExportToDatabase(pugi::xml_node response, const std::string& path, const std::string& tableName,
                      const std::string& source) {
    DatabaseExportWriter writer;
    {
        // A copy, so a writer that exports again (a re-query) does not wait on this lock.
        std::lock_guard<std::mutex> lock(writerMutex());
        writer = writerSlot();
    }
    if (!writer)
        throw ComError(kInvalidProcedureCall, source,
                       "Invalid procedure call or argument: the database export is not available in this library");
    writer(response, path, tableName);
}

pugi::xml_node FirstResponseElement(const pugi::xml_document& reply) {
    for (pugi::xml_node child : reply.child("QBXML").child("QBXMLMsgsRs").children())
        if (child.type() == pugi::node_element) return child;
    return {};
}

}  // namespace plimbex
