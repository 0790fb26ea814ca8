// The global object. Everything it hands out lives in the library's module-level state.
#include "plimbex/core/PlimbexGlobals.h"

#include "plimbex/core/Company.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"

namespace {

// Forwards a host's calls to the enumeration registry, to this thread's connection or to the
// company held in the session. Connecting goes through the connection object, which is made the
// first time it is asked for. The collection getters pass one check that wants both a ticket and a
// company in the session, so a host has to connect before it reads them. Look-ups of enumeration
// texts and codes turn their errors into empty results, while the collection getters let errors
// through.
std::shared_ptr<QBConnection>& globalConnection() {
    thread_local std::shared_ptr<QBConnection> connection;
    return connection;
}

}  // namespace

PlimbexGlobals::PlimbexGlobals() { modQBObjLib::EnsureStarted(); }

std::string PlimbexGlobals::EStr(std::int32_t Code, pwEnumerationType Enumeration) const {
    try {
        // A code outside the signed 16-bit range ends here: 40000 gives the empty text without a
        // search, while -32768 and 32767 still go to the registry.
        if (Code < -32768 || Code > 32767) return {};
        // A throw at any step of this chain lands in the catch below, so an empty result does not
        // tell the caller which step failed.
        return QBEnumerations().Item(Enumeration)->ItemByCode(Code)->Description();
    } catch (...) {
        return {};
    }
}

std::string PlimbexGlobals::EXMLStr(std::int32_t Code, pwEnumerationType Enumeration) const {
    try {
        if (Code < -32768 || Code > 32767) return {};
        // Takes the same path as EStr and differs only in the text read from the entry at the end.
        return QBEnumerations().Item(Enumeration)->ItemByCode(Code)->XMLTag();
    } catch (...) {
        return {};
    }
}

std::int32_t PlimbexGlobals::eVal(const std::string& Description, pwEnumerationType Enumeration) const {
    try {
        return QBEnumerations().Item(Enumeration)->Item(std::string_view(Description))->Code();
    } catch (...) {
        // A caller cannot tell this 0 from an entry whose code really is 0.
        return 0;
    }
}

qv::DateValue PlimbexGlobals::qbNullDate() const { return ModConvertDtypes::NullDate(); }

const Enumerations& PlimbexGlobals::QBEnumerations() const { return modQBObjLib::QBEnumerations(); }

std::shared_ptr<QBConnection> PlimbexGlobals::QBConnection() const {
    auto& connection = globalConnection();
    // The leading :: is needed because inside this class the plain name means the member function,
    // not the type.
    if (!connection) connection = std::make_shared<::QBConnection>();
    return connection;
}

std::int32_t PlimbexGlobals::QBConnect(const std::string& AppID, const std::string& AppName,
                                       qbEnumFileOpenMode ConnectionType, const std::string& AccessCode,
                                       const std::string& QBWFilePath) const {
    return QBConnection()->Connect(AppID, AppName, ConnectionType, AccessCode, QBWFilePath);
}

Company& PlimbexGlobals::SessionCompany() const {
    const auto& state = plimbex::session();
    // The ticket is tested before the company, so a session without a ticket reports the connect
    // error, and error 91 is left for a ticket with no company behind it.
    if (state.ticket.empty())
        throw plimbex::ComError(plimbex::comNumber(0x800403E8), "Plimbex", "QBConnect has not been called, or it failed");
    if (!state.company) throw plimbex::ComError(91, "Plimbex", "Object variable or With block variable not set");
    return *state.company;
}

std::shared_ptr<Company> PlimbexGlobals::Company() const {
    if (plimbex::session().ticket.empty())
        throw plimbex::ComError(plimbex::comNumber(0x800403E8), "Plimbex", "QBConnect has not been called, or it failed");
    // Returns the pointer as it stands: with a ticket but no company the caller gets an empty
    // pointer here, where SessionCompany would throw error 91.
    return plimbex::session().company;
}

// The type and the getter share one name, so the return type needs the :: prefix to reach the
// class. Each name used must also be a getter of the company.
#define PLIMBEX_GLOBAL_GETTER(Name) \
    std::shared_ptr<::Name> PlimbexGlobals::Name() const { return SessionCompany().Name(); }

PLIMBEX_GLOBAL_GETTER(Accounts)
PLIMBEX_GLOBAL_GETTER(Customers)
PLIMBEX_GLOBAL_GETTER(SalesOrders)
PLIMBEX_GLOBAL_GETTER(Items)
PLIMBEX_GLOBAL_GETTER(Vendors)
PLIMBEX_GLOBAL_GETTER(JournalEntries)
PLIMBEX_GLOBAL_GETTER(SalesTaxCodes)
PLIMBEX_GLOBAL_GETTER(PaymentMethods)
PLIMBEX_GLOBAL_GETTER(Classes)
PLIMBEX_GLOBAL_GETTER(CustomerTypes)
PLIMBEX_GLOBAL_GETTER(OtherNames)
PLIMBEX_GLOBAL_GETTER(Bills)
PLIMBEX_GLOBAL_GETTER(Terms)
PLIMBEX_GLOBAL_GETTER(Employees)
PLIMBEX_GLOBAL_GETTER(Checks)
PLIMBEX_GLOBAL_GETTER(SalesReps)
PLIMBEX_GLOBAL_GETTER(PurchaseOrders)
PLIMBEX_GLOBAL_GETTER(CustomerMessages)
PLIMBEX_GLOBAL_GETTER(ToDoList)
PLIMBEX_GLOBAL_GETTER(VendorCredits)
PLIMBEX_GLOBAL_GETTER(CreditCardCharges)
PLIMBEX_GLOBAL_GETTER(CreditCardCredits)
PLIMBEX_GLOBAL_GETTER(Invoices)
PLIMBEX_GLOBAL_GETTER(TimeTrackings)
PLIMBEX_GLOBAL_GETTER(ShipMethods)
PLIMBEX_GLOBAL_GETTER(SalesReceipts)
PLIMBEX_GLOBAL_GETTER(CreditMemos)
PLIMBEX_GLOBAL_GETTER(Estimates)
PLIMBEX_GLOBAL_GETTER(Entities)
PLIMBEX_GLOBAL_GETTER(JobTypes)
PLIMBEX_GLOBAL_GETTER(VendorTypes)
PLIMBEX_GLOBAL_GETTER(PayrollItemWages)
PLIMBEX_GLOBAL_GETTER(ReceivePayments)
PLIMBEX_GLOBAL_GETTER(BillPayments)
PLIMBEX_GLOBAL_GETTER(UndepositedFunds)
PLIMBEX_GLOBAL_GETTER(Deposits)
PLIMBEX_GLOBAL_GETTER(StatementCharges)
PLIMBEX_GLOBAL_GETTER(InventoryAdjustments)
PLIMBEX_GLOBAL_GETTER(SalesTaxPaymentChecks)
PLIMBEX_GLOBAL_GETTER(Templates)
PLIMBEX_GLOBAL_GETTER(ItemReceipts)
PLIMBEX_GLOBAL_GETTER(PayrollItemNonWages)
PLIMBEX_GLOBAL_GETTER(PriceLevels)

#undef PLIMBEX_GLOBAL_GETTER

std::shared_ptr<TaxCodes> PlimbexGlobals::TaxCodes() const {
    // Fetched first so that a missing session is reported ahead of an edition error.
    auto& company = SessionCompany();
    modQBObjLib::CheckEditionProperty(true);
    return company.TaxCodes();
}

std::shared_ptr<UIExtensionSubscriptions> PlimbexGlobals::UIExtensionSubscriptions() const {
    // Goes through the connection instead of the company, so it works without a ticket and creates
    // the connection if there is none yet.
    return QBConnection()->UIExtensionSubscriptions();
}

std::shared_ptr<UISubscriptions> PlimbexGlobals::UISubscriptions() const { return QBConnection()->UISubscriptions(); }
