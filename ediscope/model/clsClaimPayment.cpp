// clsClaimPayment: the child collections, made on first read.
#include "ediscope/model/clsClaimPayment.h"

#include "ediscope/model/clsServiceLinePaymentCol.h"

std::shared_ptr<::clsServiceLinePaymentCol> clsClaimPayment::clsServiceLinePaymentCol() {
    if (!m_clsServiceLinePaymentCol)
        m_clsServiceLinePaymentCol = std::make_shared<::clsServiceLinePaymentCol>();
    return m_clsServiceLinePaymentCol;
}
