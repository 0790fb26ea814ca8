#include "plimbex/transactions/TxnLine.h"

#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"

namespace plimbex {

void RaiseLineEvent(const std::shared_ptr<pxEventSink>& sink, pwEnumEventTypes id, std::string& param) {
    if (sink) sink->Raise(id, param);
}

void MarkLineDirty(pwEnumObjectState& state, bool fixedOnceSaved, const LineShape& shape) {
    if (fixedOnceSaved && shape.versionAllowance) modQBObjLib::MarkDirtyByVersion(state, qbVersion(2, 1), shape.className);
    else modQBObjLib::MarkDirtyNewOnly(state, fixedOnceSaved, shape.className);
}

}  // namespace plimbex

std::shared_ptr<pxErrors> TxnLine::Errors() {
    if (!errors_) errors_ = std::make_shared<pxErrors>();
    return errors_;
}

bool TxnLine::ValidateLine() {
    Errors()->Clear();
    Checks();
    return Errors()->Count() == 0;
}
