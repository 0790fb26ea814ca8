// The makers of this folder's records and collections.
#include "plimbex/lists/RegisterLists.h"

#include "plimbex/core/Makers.h"
#include "plimbex/lists/Accounts.h"
#include "plimbex/lists/Class.h"
#include "plimbex/lists/Classes.h"
#include "plimbex/lists/Customer.h"
#include "plimbex/lists/CustomerMessage.h"
#include "plimbex/lists/CustomerMessages.h"
#include "plimbex/lists/CustomerType.h"
#include "plimbex/lists/CustomerTypes.h"
#include "plimbex/lists/Customers.h"
#include "plimbex/lists/DateDrivenTerm.h"
#include "plimbex/lists/Employee.h"
#include "plimbex/lists/Employees.h"
#include "plimbex/lists/Entities.h"
#include "plimbex/lists/JobType.h"
#include "plimbex/lists/JobTypes.h"
#include "plimbex/lists/OtherName.h"
#include "plimbex/lists/OtherNames.h"
#include "plimbex/lists/PaymentMethods.h"
#include "plimbex/lists/PayrollItemNonWages.h"
#include "plimbex/lists/PayrollItemWage.h"
#include "plimbex/lists/PayrollItemWages.h"
#include "plimbex/lists/SalesRep.h"
#include "plimbex/lists/SalesReps.h"
#include "plimbex/lists/SalesTaxCode.h"
#include "plimbex/lists/SalesTaxCodes.h"
#include "plimbex/lists/ShipMethod.h"
#include "plimbex/lists/ShipMethods.h"
#include "plimbex/lists/StandardTerm.h"
#include "plimbex/lists/TaxCodes.h"
#include "plimbex/lists/Templates.h"
#include "plimbex/lists/Terms.h"
#include "plimbex/lists/ToDo.h"
#include "plimbex/lists/ToDoList.h"
#include "plimbex/lists/Vendor.h"
#include "plimbex/lists/VendorType.h"
#include "plimbex/lists/VendorTypes.h"
#include "plimbex/lists/Vendors.h"

#include <memory>

namespace plimbex {
namespace {

template <class T>
void record(const char* retElement) {
    RegisterRecordMaker(retElement, [] { return std::make_shared<T>(); });
}

template <class T>
void collection(const char* name) {
    RegisterListMaker(name, [] {
        auto made = std::make_shared<T>();
        return MadeList{made, made, nullptr};
    });
}

}  // namespace

void RegisterListClasses() {
    record<Customer>("CustomerRet");
    record<Vendor>("VendorRet");
    record<Employee>("EmployeeRet");
    record<OtherName>("OtherNameRet");
    record<JobType>("JobTypeRet");
    record<VendorType>("VendorTypeRet");
    record<Class>("ClassRet");
    record<ShipMethod>("ShipMethodRet");
    record<SalesRep>("SalesRepRet");
    record<ToDo>("ToDoRet");
    record<StandardTerm>("StandardTermsRet");
    record<DateDrivenTerm>("DateDrivenTermsRet");
    record<CustomerMessage>("CustomerMsgRet");
    record<CustomerType>("CustomerTypeRet");
    record<SalesTaxCode>("SalesTaxCodeRet");
    record<PayrollItemWage>("PayrollItemWageRet");
    record<PaymentMethod>("PaymentMethodRet");
    record<Template>("TemplateRet");
    record<PayrollItemNonWage>("PayrollItemNonWageRet");
    record<TaxCode>("TaxCodeRet");
    collection<PaymentMethods>("PaymentMethods");
    collection<Templates>("Templates");
    collection<PayrollItemNonWages>("PayrollItemNonWages");
    collection<TaxCodes>("TaxCodes");
    collection<ShipMethods>("ShipMethods");
    collection<SalesTaxCodes>("SalesTaxCodes");
    collection<VendorTypes>("VendorTypes");
    collection<JobTypes>("JobTypes");
    collection<CustomerMessages>("CustomerMessages");
    collection<CustomerTypes>("CustomerTypes");
    collection<Classes>("Classes");
    collection<SalesReps>("SalesReps");
    collection<Terms>("Terms");
    collection<PayrollItemWages>("PayrollItemWages");
    collection<ToDoList>("ToDoList");
    collection<Customers>("Customers");
    collection<Vendors>("Vendors");
    collection<OtherNames>("OtherNames");
    collection<Employees>("Employees");
    collection<Entities>("Entities");
    collection<Accounts>("Accounts");
}

}  // namespace plimbex
