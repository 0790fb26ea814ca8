// The class-to-mirror table of service lines, shared by the pay-off and the remittance posting.
#include "quorvia/db/LinePaymentMirror.h"

#include "platform/types/UserLocale.h"

namespace {

// The line's Text columns hold the date as the user writes it, without time; OtherAdjDate is a date.
enum class DateForm { None, Text, Date };

struct Mirror {
    const char* paymentClass;
    const char* totals;       // ?1 amount, ?2 date (when it has one), last ?: the line
    const char* references;   // the same, with the references after the date
    DateForm date;
    // Which of the last row's values follow the date in `references`.
    bool ref1 = false;
    bool ref2 = false;
    bool code1 = false;
};

constexpr Mirror Mirrors[] = {
    {"Insurance Pmt", R"(UPDATE "Billing Item Table" SET "CurrencyCol2" = ?1, "TextCol3" = ?2 WHERE "BillingItemID" = ?3)",
     R"(UPDATE "Billing Item Table" SET "CurrencyCol2" = ?1, "TextCol3" = ?2, "TextCol4" = ?3, "InsPayRef2" = ?4 )"
     R"(WHERE "BillingItemID" = ?5)",
     DateForm::Text, true, true, false},
    {"Sec Ins Pmt", R"(UPDATE "Billing Item Table" SET "CurrencyCol6" = ?1, "TextCol8" = ?2 WHERE "BillingItemID" = ?3)",
     R"(UPDATE "Billing Item Table" SET "CurrencyCol6" = ?1, "TextCol8" = ?2, "TextCol9" = ?3, "SecInsPayRef2" = ?4 )"
     R"(WHERE "BillingItemID" = ?5)",
     DateForm::Text, true, true, false},
    {"Patient Pmt", R"(UPDATE "Billing Item Table" SET "CurrencyCol1" = ?1, "TextCol1" = ?2 WHERE "BillingItemID" = ?3)",
     R"(UPDATE "Billing Item Table" SET "CurrencyCol1" = ?1, "TextCol1" = ?2 WHERE "BillingItemID" = ?3)",
     DateForm::Text},
    {"Contract Adj", R"(UPDATE "Billing Item Table" SET "CurrencyCol3" = ?1 WHERE "BillingItemID" = ?2)",
     R"(UPDATE "Billing Item Table" SET "CurrencyCol3" = ?1 WHERE "BillingItemID" = ?2)", DateForm::None},
    {"Other Adj", R"(UPDATE "Billing Item Table" SET "CurrencyCol4" = ?1, "OtherAdjDate" = ?2 WHERE "BillingItemID" = ?3)",
     R"(UPDATE "Billing Item Table" SET "CurrencyCol4" = ?1, "OtherAdjDate" = ?2, "TextCol7" = ?3 WHERE "BillingItemID" = ?4)",
     DateForm::Date, false, false, true},
};

// The class names are compared exactly: a class spelt otherwise fills no mirror.
int mirrorIndex(std::string_view paymentClass) {
    for (int i = 0; i < static_cast<int>(std::size(Mirrors)); ++i)
        if (paymentClass == Mirrors[i].paymentClass) return i;
    return -1;
}

}  // namespace

LinePaymentMirrorWriter::LinePaymentMirrorWriter(qv::Database& db, MirrorColumns columns) : db_(db), columns_(columns) {}

std::string LinePaymentMirrorWriter::statementFor(std::string_view paymentClass) const {
    const int index = mirrorIndex(paymentClass);
    if (index < 0) return {};
    return columns_ == MirrorColumns::Totals ? Mirrors[index].totals : Mirrors[index].references;
}

void LinePaymentMirrorWriter::write(const LinePaymentTotal& total) {
    const int index = mirrorIndex(total.paymentClass);
    if (index < 0) return;
    const Mirror& mirror = Mirrors[index];
    auto& slot = prepared_[static_cast<std::size_t>(index)];
    if (!slot) slot = db_.prepare(statementFor(total.paymentClass));
    qv::Statement& update = *slot;
    update.reset();
    update.clearBindings();
    update.bind(1, total.sum);
    int next = 2;
    if (mirror.date == DateForm::Text) {
        update.bind(next++, total.latest ? qv::locale::formatShortDate(total.latest->dateOnly()) : std::string());
    } else if (mirror.date == DateForm::Date) {
        update.bind(next++, total.latest);
    }
    if (columns_ == MirrorColumns::TotalsAndReferences) {
        if (mirror.ref1) update.bind(next++, total.lastRef1);
        if (mirror.ref2) update.bind(next++, total.lastRef2);
        if (mirror.code1) update.bind(next++, total.lastCode1);
    }
    update.bind(next, total.line);
    update.exec();
}
