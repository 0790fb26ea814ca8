// The lines of a claim's invoice: each service line's amount, item, description, quantity, rate
// and class, the items found or made on the way, and in the payments-on-the-invoice mode one
// negative line per recorded payment or adjustment.
#pragma once

#include "platform/db/Database.h"
#include "platform/types/Currency.h"
#include "qvlink/core/TransferOptions.h"
#include "qvlink/core/TransferRecords.h"
#include "qvlink/core/TransferView.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

class Invoice;

namespace qvlink {

// The procedure code library a run searches, read once: the first row of a code and product
// code, letters in any case; a null product code and an empty one are the same.
class ProcedureLibrary {
public:
    // All groups' rows, or those of one group when group is given.
    static ProcedureLibrary Load(qv::Database& database, std::optional<std::int64_t> group);
    void Add(const std::string& code, const std::string& product, const std::optional<std::string>& description);
    // nullptr when no row matches; the row's description may be null.
    const std::optional<std::string>* Find(const std::string& code, const std::string& product) const;

private:
    std::unordered_map<std::string, std::optional<std::string>> rows_;
};

// What a service line becomes.
struct LineValues {
    qv::Currency amount;
    std::string code;
    std::string product;
    std::string libraryDescription;   // empty when no row matched or its description is null
    std::string suffix;               // " - " and the library description; empty when no row matched
    float quantity = 1.0f;
    double rate = 0;                  // amount / quantity
    std::string itemName;
};

LineValues WorkOutLine(const ServiceLine& line, const TransferOptions& options, const ProcedureLibrary& library);

// The line's description by the option LineItemFormat; dates in the user's short form.
std::string LineDescription(const std::string& lineItemFormat, const ServiceLine& line, const LineValues& values);

// A number as FieldUpdate takes it, whatever the user's locale: 15 significant digits, a point
// for the decimals, no exponent for the amounts of a bill.
std::string NumberText(double value);
std::string NumberText(float value);

// A line the library would not take: the claim's (or line's) invoice cannot go over.
class LineRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LineContext {
    const TransferOptions& options;
    const ProcedureLibrary& library;
    qv::Database& database;
    TransferView& view;
    std::string& step;
    const std::string& className;
    const std::string& rowName;   // the list row's name, for reports
    int& paymentCount;
};

// Adds the service line's invoice line (none for a negative amount) and, in the
// payments-on-the-invoice mode, its payment lines. LineRefused when the library refuses a line.
void AddInvoiceLines(Invoice& invoice, const ServiceLine& line, LineContext& context);

}  // namespace qvlink
