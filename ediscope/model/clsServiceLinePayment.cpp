// clsServiceLinePayment: the child collections, made on first read (never by reading a const record).
#include "ediscope/model/clsServiceLinePayment.h"

#include "ediscope/model/clsServiceLineAdjCol.h"
#include "ediscope/model/clsServiceLineReferenceCol.h"

// Gives access to a line's two child lists, with constness choosing the overload: a non-const line
// creates a missing list and keeps it, a const one leaves the line unchanged.
std::shared_ptr<::clsServiceLineAdjCol> clsServiceLinePayment::clsServiceLineAdjCol() {
    // This read can write the member, so threads sharing a non-const line must synchronize even
    // for reading.
    if (!m_clsServiceLineAdjCol)
        m_clsServiceLineAdjCol = std::make_shared<::clsServiceLineAdjCol>();
    return m_clsServiceLineAdjCol;
}

std::shared_ptr<::clsServiceLineReferenceCol> clsServiceLinePayment::clsServiceLineReferenceCol() {
    if (!m_clsServiceLineReferenceCol)
        m_clsServiceLineReferenceCol = std::make_shared<::clsServiceLineReferenceCol>();
    return m_clsServiceLineReferenceCol;
}

std::shared_ptr<const ::clsServiceLineAdjCol> clsServiceLinePayment::clsServiceLineAdjCol() const {
    // A line held as non-const needs std::as_const or a const reference to reach this overload.
    return ediscope::model::readable(m_clsServiceLineAdjCol);
}

std::shared_ptr<const ::clsServiceLineReferenceCol> clsServiceLinePayment::clsServiceLineReferenceCol() const {
    return ediscope::model::readable(m_clsServiceLineReferenceCol);
}
