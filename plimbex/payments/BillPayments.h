// The company's bill payments of both kinds. The accounting program keeps check and card
// payments apart, so every query asks for the checks and then for the card payments, and the
// kind that returned a payment becomes its PaymentMethod. A vendor's prepared payment joins the
// master collection through AddMember.
#pragma once

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/payments/BillPayment.h"
#include "plimbex/transactions/TxnCollectionOf.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PLIMBEX_API BillPayments : public plimbex::TxnCollectionOf<BillPayment> {
public:
    BillPayments();

    // A New payment, the values set in this order (TxnDate and PaymentMethod only when given;
    // without a method it is a card payment). A let that raises ends Add; nothing is kept.
    std::shared_ptr<BillPayment> Add(const std::string& Payee = {}, qv::Currency Amount = {},
                                     const qv::DateValue& TxnDate = ModConvertDtypes::NullDate(),
                                     const std::string& APAccount = {}, const std::string& BankAccount = {},
                                     const std::string& CreditCardAccount = {}, bool IsToBePrinted = false,
                                     const std::string& Memo = {},
                                     qbEnumBillPaymentMethod PaymentMethod = static_cast<qbEnumBillPaymentMethod>(0),
                                     const std::string& RefNumber = {});
    // Finds the payment with GetByTxnID first (0x80040407 when neither kind has it), then deletes
    // it as its kind; a refusal raises 0x80040402 and removes nothing. Returns 0.
    std::int32_t Delete(const std::string& TxnId, bool bRemove = true);
    std::int32_t Void(const std::string& TxnId, bool bRemove = true) = delete;

    // The queries run a pass per kind, checks first; the check pass empties the members. A
    // refused pass is recorded in Errors and adds nothing. They return Count, the single-name ones 0.
    std::int32_t GetByDateMacro(qbEnumDateMacro DateMacro, bool IncludeLineItems = true, std::int32_t MaxReturned = 0,
                                const std::string& sMDBPath = {});
    std::int32_t GetByDateSpan(const qv::DateValue& FromDate, const qv::DateValue& ToDate, bool UseModifiedDate = false,
                               bool IncludeLineItems = true, std::int32_t MaxReturned = 0,
                               qbEnumPaidStatus PaidStatus = qbPaidStatusAll, const std::string& sMDBPath = {});
    // A never-dimensioned list (0x800403FB) or WithChildren with more than one name (0x80040640)
    // is recorded and raised before anything is sent; the members stay. MaxReturned is not sent.
    std::int32_t GetByEntity(const std::optional<std::vector<std::string>>& EntityList, bool WithChildren,
                             bool IncludeLineItems = true, std::int32_t MaxReturned = 0,
                             qbEnumPaidStatus PaidStatus = qbPaidStatusAll, const std::string& sMDBPath = {});
    std::int32_t GetByAccount(const std::optional<std::vector<std::string>>& AccountList, bool WithChildren,
                              bool IncludeLineItems = true, std::int32_t MaxReturned = 0,
                              qbEnumPaidStatus PaidStatus = qbPaidStatusAll, const std::string& sMDBPath = {});
    std::int32_t GetByRefNumber(const std::string& FromRefNumber, const std::string& ToRefNumber,
                                bool IncludeLineItems = true, std::int32_t MaxReturned = 0,
                                qbEnumPaidStatus PaidStatus = qbPaidStatusAll, const std::string& sMDBPath = {});
    std::int32_t GetByRefNumberMatch(const std::string& MatchString, qbEnumMatchType MatchType,
                                     bool IncludeLineItems = true, std::int32_t MaxReturned = 0,
                                     qbEnumPaidStatus PaidStatus = qbPaidStatusAll, const std::string& sMDBPath = {});
    std::int32_t GetAll(bool IncludeLineItems = true, std::int32_t MaxReturned = 0, const std::string& sMDBPath = {});
    std::int32_t GetBySingleEntity(const std::string& Entity, bool WithChildren, bool IncludeLineItems = true,
                                   const std::string& sMDBPath = {});
    std::int32_t GetBySingleAccount(const std::string& Account, bool WithChildren, bool IncludeLineItems = true,
                                    const std::string& sMDBPath = {});
    // A held payment of that TxnID (exact comparison) without a query; else the check kind, then
    // the card kind is asked. A found payment is held under its TxnID (by position when that key
    // is taken). Null when neither has it; a refused kind's status stays in Errors.
    std::shared_ptr<BillPayment> GetByTxnID(const std::string& TxnId, bool IncludeLineItems = true,
                                            const std::string& sMDBPath = {});

protected:
    // "BillPaymentCheckAddRq" or "BillPaymentCreditCardAddRq", by the member's kind.
    void WriteAddRequest(pxTxnEntity& member, xmlBldr& builder, std::int16_t requestID) override;

private:
    using Filter = std::function<void(xmlBldr&)>;
    // One pass: the kind's query with the filter, its answer loaded (the check pass empties the
    // members first) or exported. Null, or the first record of a TxnID query.
    std::shared_ptr<BillPayment> Pass(qbEnumBillPaymentMethod kind, const Filter& filter, const std::string& sMDBPath,
                                      bool byTxnId);
    std::int32_t BothPasses(const Filter& filter, const std::string& sMDBPath);
    std::int32_t ByNames(const std::optional<std::vector<std::string>>& names, bool WithChildren, bool accounts,
                         bool IncludeLineItems, qbEnumPaidStatus PaidStatus, const std::string& sMDBPath);
};
