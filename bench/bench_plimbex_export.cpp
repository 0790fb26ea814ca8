// Speed and memory of the accounting link's database export: a query reply of 10,000 invoices of
// five lines each, read and written in overwrite mode into a fresh SQLite file that holds the
// export tables, with an index on each detail table's IDKey as a host's schema has it (without
// it every invoice's detail deletes scan their tables).
#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"
#include "plimbex/core/DatabaseExport.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/export/ExportState.h"
#include "plimbex/export/modAccess.h"

#include "bench/BenchFolders.h"
#include "bench/HeapAccounting.h"
#include "bench/PeakMemory.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <vector>

using qv::bench::countedAllocate;
using qv::bench::countedDeallocate;
using qv::bench::liveBytes;
using qv::bench::peakBytes;

namespace {

// These two numbers shape the generated reply and also set the row count checked after the loop,
// 10,000 × 5 = 50,000. The 10,000 is repeated in two function names, so a change here leaves those
// behind.
constexpr int kInvoices = 10000;
constexpr int kLinesPerInvoice = 5;

// Both objects are function-local statics, built on the first call and kept until the process
// exits. The folders object is built before instance and destroyed after it, and every caller gets
// the same run folder.
qv::bench::RunFolder& folder() {
    static const qv::bench::LibraryFolders folders("bench-plimbex-export");
    static qv::bench::RunFolder instance("bench-plimbex-export-db");
    return instance;
}

// A size of 0 is what columns without a declared width pass; the text helper below always supplies
// one.
qv::ColumnDef column(const char* name, qv::ColumnType type, int size = 0) {
    qv::ColumnDef made;
    made.name = name;
    made.type = type;
    made.size = size;
    return made;
}

qv::ColumnDef text(const char* name, int size) { return column(name, qv::ColumnType::Text, size); }

// The export tables an invoice reply writes, as a host's database holds them.
void CreateExportTables(const std::string& path) {
    using qv::ColumnType;
    // The connection is local, so it is destroyed before this function returns and before the
    // benchmark copies the finished file.
    qv::Database db;
    qv::OpenOptions options;
    options.create = true;
    db.open(path, options);
    qv::SchemaEditor schema(db);
    schema.createTable("history", {text("TableName", 50), column("ModifiedDate", ColumnType::Date),
                                   text("QBWFile", 255)});
    // Nested reply elements appear here as flattened names, so CustomerRef/ListID has the column
    // CustomerRef_ListID. The reply also carries a BillAddressBlock, which has no column in this
    // table.
    schema.createTable(
        "invoice",
        {text("TxnID", 36), column("TimeCreated", ColumnType::Date), column("TimeModified", ColumnType::Date),
         text("EditSequence", 16), column("TxnNumber", ColumnType::Long), text("CustomerRef_ListID", 36),
         text("CustomerRef_FullName", 209), text("ARAccountRef_ListID", 36), text("ARAccountRef_FullName", 159),
         text("TemplateRef_ListID", 36), text("TemplateRef_FullName", 31), column("TxnDate", ColumnType::Date),
         text("RefNumber", 11), text("BillAddress_Addr1", 41), text("BillAddress_Addr2", 41),
         text("BillAddress_City", 31), text("BillAddress_State", 21), text("BillAddress_PostalCode", 13),
         column("IsPending", ColumnType::YesNo), text("PONumber", 25), text("TermsRef_ListID", 36),
         text("TermsRef_FullName", 31), column("DueDate", ColumnType::Date), column("ShipDate", ColumnType::Date),
         column("Subtotal", ColumnType::Currency), column("SalesTaxPercentage", ColumnType::Double),
         column("SalesTaxTotal", ColumnType::Currency), column("AppliedAmount", ColumnType::Currency),
         column("BalanceRemaining", ColumnType::Currency), text("Memo", 255), column("IsPaid", ColumnType::YesNo),
         column("IsToBePrinted", ColumnType::YesNo)});
    const std::vector<qv::ColumnDef> lineColumns = {
        text("IDKey", 36), text("GroupIDKey", 36), text("TxnLineID", 36), text("ItemRef_ListID", 36),
        text("ItemRef_FullName", 159), column("Desc", ColumnType::Memo), column("Quantity", ColumnType::Double),
        column("Rate", ColumnType::Double), column("Amount", ColumnType::Currency),
        column("ServiceDate", ColumnType::Date), text("SalesTaxCodeRef_ListID", 36),
        text("SalesTaxCodeRef_FullName", 3)};
    schema.createTable("invoicelinedetail", lineColumns);
    // The generated reply holds no line groups, linked transactions or data extensions. These
    // three tables are still needed, because the detail deletes of an overwrite touch them.
    schema.createTable("invoicelinegroupdetail",
                       {text("IDKey", 36), text("TxnLineID", 36), text("ItemGroupRef_ListID", 36),
                        text("ItemGroupRef_FullName", 159), column("Desc", ColumnType::Memo),
                        column("TotalAmount", ColumnType::Currency)});
    schema.createTable("linkedtxndetail", {text("IDKey", 36), text("TxnID", 36), text("TxnType", 21),
                                           column("TxnDate", ColumnType::Date), text("RefNumber", 21),
                                           column("Amount", ColumnType::Currency)});
    schema.createTable("dataextdetail", {text("IDKey", 36), text("OwnerType", 30), text("OwnerID", 36),
                                         text("DataExtName", 31), text("DataExtType", 21),
                                         column("DataExtValue", ColumnType::Memo)});
    // The index is not unique, so many detail rows can share one IDKey. Its name is built from the
    // table name, as in invoicelinedetail_IDKey.
    for (const char* detail : {"invoicelinedetail", "invoicelinegroupdetail", "linkedtxndetail", "dataextdetail"})
        db.execute("CREATE INDEX " + qv::quoteIdentifier(std::string(detail) + "_IDKey") + " ON " +
                   qv::quoteIdentifier(detail) + " (IDKey)");
}

// Builds the whole reply in memory from fixed text and counters, so each run parses identical
// bytes. The amounts are literals: the Subtotal of 250.00 matches five lines of 50.00 and does not
// follow kLinesPerInvoice.
std::string ReplyOf10000Invoices() {
    std::string reply = "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><InvoiceQueryRs requestID=\"1\" "
                        "statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\">";
    for (int i = 0; i < kInvoices; ++i) {
        const std::string n = std::to_string(i);
        // The invoice number makes TxnID unique, while i % 500 spreads the invoices over 500
        // customers with 20 invoices each. Invoices 7 and 507 both name Patient 7 with ListID
        // 800007-1071505421. The longest TxnID, 9999-1071505421, is 15 characters and fits its
        // 36-wide column.
        reply += "<InvoiceRet><TxnID>" + n + "-1071505421</TxnID><TimeCreated>2005-03-07T14:05:09-08:00"
                 "</TimeCreated><TimeModified>2005-03-08T09:00:00-08:00</TimeModified><EditSequence>1071505421"
                 "</EditSequence><TxnNumber>" + n + "</TxnNumber><CustomerRef><ListID>80000" + std::to_string(i % 500) +
                 "-1071505421</ListID><FullName>Patient " + std::to_string(i % 500) + "</FullName></CustomerRef>"
                 "<ARAccountRef><ListID>A1</ListID><FullName>Accounts Receivable</FullName></ARAccountRef>"
                 "<TemplateRef><ListID>T1</ListID><FullName>Intuit Service Invoice</FullName></TemplateRef>"
                 "<TxnDate>2005-03-07</TxnDate><RefNumber>" + n + "</RefNumber><BillAddress><Addr1>" + n +
                 " Main Street</Addr1><Addr2>Suite 4</Addr2><City>Springfield</City><State>IL</State><PostalCode>"
                 "62701</PostalCode></BillAddress><BillAddressBlock><Addr1>" + n + " Main Street</Addr1>"
                 "</BillAddressBlock><IsPending>false</IsPending><PONumber>PO-" + n + "</PONumber><TermsRef><ListID>"
                 "TR1</ListID><FullName>Net 30</FullName></TermsRef><DueDate>2005-04-06</DueDate><ShipDate>2005-03-07"
                 "</ShipDate><Subtotal>250.00</Subtotal><SalesTaxPercentage>0.00</SalesTaxPercentage><SalesTaxTotal>"
                 "0.00</SalesTaxTotal><AppliedAmount>0.00</AppliedAmount><BalanceRemaining>250.00</BalanceRemaining>"
                 "<Memo>Office visit</Memo><IsPaid>false</IsPaid><IsToBePrinted>true</IsToBePrinted>";
        for (int line = 0; line < kLinesPerInvoice; ++line) {
            const std::string l = std::to_string(line);
            reply += "<InvoiceLineRet><TxnLineID>" + n + "-" + l + "-1071505421</TxnLineID><ItemRef><ListID>I" + l +
                     "-1071505421</ListID><FullName>Procedure 9921" + l + "</FullName></ItemRef><Desc>Office visit, "
                     "established patient, level " + l + "</Desc><Quantity>1</Quantity><Rate>50.00</Rate><Amount>"
                     "50.00</Amount><ServiceDate>2005-03-07</ServiceDate><SalesTaxCodeRef><ListID>S1</ListID>"
                     "<FullName>Non</FullName></SalesTaxCodeRef></InvoiceLineRet>";
        }
        reply += "</InvoiceRet>";
    }
    reply += "</InvoiceQueryRs></QBXMLMsgsRs></QBXML>";
    return reply;
}

void BM_ExportReplyOf10000InvoicesOverwrite(benchmark::State& state) {
    // Installed before this function creates a document, since memory taken from one allocator
    // pair must be released by its match. It also lets the parsed tree count towards the heap
    // peak.
    pugi::set_memory_management_functions(countedAllocate, countedDeallocate);
    modQBObjLib::EnsureStarted();
    // The whole session is reset first and the fields are set afterwards; the other order would
    // wipe them.
    plimbex::session() = plimbex::SessionState{};
    plimbex::session().qbXMLVersion = "4.0";
    plimbex::session().qbXMLVersionNumber = plimbex::qbVersion(4);
    plimbex::session().databaseMode = pwDBOverwrite;
    plimbex::session().dbUseTxns = true;
    // Cleared once per call and not on each pass, so the second and third passes start from
    // whatever the export before them left here.
    modAccess::exportState() = {};

    // Made once a process: a repetition starts from the same prepared file and reply as the first.
    static const std::filesystem::path prepared = [] {
        const std::filesystem::path made = folder().path() / "prepared.db";
        CreateExportTables(made.string());
        return made;
    }();
    static const std::string reply = ReplyOf10000Invoices();
    const std::filesystem::path target = folder().path() / "export.db";

    long long peak = 0;
    double peakResident = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // copy_file throws if the target exists, so the last pass's file has to go first. On a
        // first pass with no file there, remove simply returns false.
        std::filesystem::remove(target);
        std::filesystem::copy_file(prepared, target);
        qv::bench::resetPeak();
        // The peak is lowered to the bytes live now, so the later subtraction gives only the
        // growth during this pass. With 2 MB live before and a peak of 50 MB, it reports 48 MB.
        const long long before = liveBytes.load();
        peakBytes = before;
        state.ResumeTiming();

        // Parsing is timed along with the export. The document lives until the end of the loop
        // body, after timing has resumed, so freeing its tree is timed too.
        pugi::xml_document doc;
        // load_buffer parses a private copy, which leaves the shared reply intact for the next
        // pass.
        doc.load_buffer(reply.data(), reply.size());
        std::string path = target.string();
        // SQLite matches table names without regard to case, so Invoice finds the table created as
        // invoice.
        std::string table = "Invoice";
        modAccess::GenMakeDBRecs(plimbex::FirstResponseElement(doc), path, table);

        state.PauseTiming();
        // Both peaks are read before the checking connection opens, which keeps its memory out of
        // them. Each pass overwrites the values, so the counters report the last one.
        peak = peakBytes.load() - before;
        peakResident = qv::bench::peakResidentMegabytes();
        qv::Database db;
        db.open(target.string());
        auto count = db.prepare("SELECT count(*) FROM invoicelinedetail");
        // A count query without grouping yields exactly one row, even for an empty table, so a
        // single step is enough.
        count.step();
        lines = static_cast<std::size_t>(count.getInt64(0));
        state.ResumeTiming();
    }
    // Checks the last pass only, and reports an error instead of a timing for an export that wrote
    // too little or too much. The cast comes before the multiplication, so the product is computed
    // as size_t.
    if (lines != static_cast<std::size_t>(kInvoices) * kLinesPerInvoice)
        state.SkipWithError("the export did not write every line");
    state.counters["reply_bytes"] = static_cast<double>(reply.size());
    // A ratio stays comparable if the reply changes size: 3.0 means three heap bytes at the peak
    // for each byte of reply. The casts avoid integer division.
    state.counters["peak_heap_per_reply_byte"] = static_cast<double>(peak) / static_cast<double>(reply.size());
    state.counters["peak_resident_mb"] = peakResident;
}
// The pass count is fixed at three, so the library does not choose one from the measured time.
BENCHMARK(BM_ExportReplyOf10000InvoicesOverwrite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
