// The tables through which the folders above the core give it their classes without the core
// depending on them: list collections the company keeps, made by name ("PaymentMethods"), and
// record classes made for a response element ("CustomerRet"). The folders fill them through one
// explicit registration call at library start (no static initializers: a static library's link
// may drop them).
#pragma once

#include "plimbex/core/PlimbexExport.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class pxList;
class pxListObject;

namespace plimbex {

class TxnCollection;

// A collection as the company keeps it: the list interface (or, for a transaction collection,
// the transaction frame) and the object itself, so the company can hand the collection out under
// its own class.
struct MadeList {
    std::shared_ptr<pxList> list;
    std::shared_ptr<void> object;
    std::shared_ptr<TxnCollection> transactions;
};

using ListMaker = std::function<MadeList()>;
using RecordMaker = std::function<std::shared_ptr<pxListObject>()>;

// A second registration under the same name replaces the first.
PLIMBEX_API void RegisterListMaker(std::string name, ListMaker maker);
PLIMBEX_API void RegisterRecordMaker(std::string retElement, RecordMaker maker);
// The usual makers: a fresh record of class T, a fresh collection of class T.
template <class T>
void RegisterRecordClass(std::string retElement) {
    RegisterRecordMaker(std::move(retElement), [] { return std::make_shared<T>(); });
}
template <class T>
void RegisterListClass(std::string name) {
    RegisterListMaker(std::move(name), [] {
        auto made = std::make_shared<T>();
        return MadeList{made, made, nullptr};
    });
}
template <class T>
void RegisterTxnCollectionClass(std::string name) {
    RegisterListMaker(std::move(name), [] {
        auto made = std::make_shared<T>();
        return MadeList{nullptr, made, made};
    });
}
// Nothing (empty members / null) when no maker is registered under the name.
MadeList MakeList(std::string_view name);
std::shared_ptr<pxListObject> MakeRecord(std::string_view retElement);

}  // namespace plimbex
