// The customer messages collection.
#include "plimbex/lists/CustomerMessages.h"

#include "plimbex/core/pxErrors.h"

namespace {
constexpr plimbex::ListKind kCustomerMessagesKind{.listType = pwListCustomerMessages,
                                  .recordListType = pwListCustomerMessages,
                                  .className = "CustomerMsg",
                                  .objectType = pwObjectTypeCustomerMessage,
                                  .queryName = "CustomerMsgQueryRq",
                                  .hierarchical = false,
                                  .modifiesDirty = false,
                                  .singleValueStatus = true,
                                  .ownCommitBuilder = true};
}  // namespace

CustomerMessages::CustomerMessages() : SimpleListCollection(kCustomerMessagesKind) {}

std::shared_ptr<CustomerMessage> CustomerMessages::Add(const std::string& Name, bool IsActive) {
    Errors()->Clear();
    return AddEntry(Name, IsActive);
}
