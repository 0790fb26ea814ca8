// clsClaimPayment: the child collections, made on first read (never by reading a const record).
#include "ediscope/model/clsClaimPayment.h"

#include "ediscope/model/clsServiceLinePaymentCol.h"

std::shared_ptr<::clsServiceLinePaymentCol> clsClaimPayment::clsServiceLinePaymentCol() {
    if (!m_clsServiceLinePaymentCol)
        m_clsServiceLinePaymentCol = std::make_shared<::clsServiceLinePaymentCol>();
    return m_clsServiceLinePaymentCol;
}

std::shared_ptr<const ::clsServiceLinePaymentCol> clsClaimPayment::clsServiceLinePaymentCol() const {
    return ediscope::model::readable(m_clsServiceLinePaymentCol);
}
