// One report of the report catalogue: what the report query needs to know about it. It
// answers the same questions as an enumeration entry, so the catalogue is an enumeration table.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxEnumValue.h"

#include <string>

class PLIMBEX_API rptDescriptor : public pxEnumValue {
public:
    qbEnumReportType ReportType() const { return reportType_; }
    qbEnumReportGroups ReportGroup() const { return reportGroup_; }
    bool NeedAccount() const { return needAccount_; }
    bool NeedEntity() const { return needEntity_; }
    bool NoCalendarAllowed() const { return noCalendarAllowed_; }
    bool NoDateAllowed() const { return noDateAllowed_; }
    bool HasTxns() const { return hasTxns_; }
    // Library-internal: the report's word in a request, its tag or else its key.
    std::string ReportTypeTag() const { return XMLTag().empty() ? CollectionKey() : XMLTag(); }

    // Library-internal setters.
    void SetReportType(qbEnumReportType value) { reportType_ = value; }
    void SetReportGroup(qbEnumReportGroups value) { reportGroup_ = value; }
    void SetNeedAccount(bool value) { needAccount_ = value; }
    void SetNeedEntity(bool value) { needEntity_ = value; }
    void SetNoCalendarAllowed(bool value) { noCalendarAllowed_ = value; }
    void SetNoDateAllowed(bool value) { noDateAllowed_ = value; }
    void SetHasTxns(bool value) { hasTxns_ = value; }

private:
    qbEnumReportType reportType_ = ReportTypeAging;
    qbEnumReportGroups reportGroup_ = qbRptGrpCompanyAndFinancial;
    bool needAccount_ = false;
    bool needEntity_ = false;
    bool noCalendarAllowed_ = false;
    bool noDateAllowed_ = false;
    bool hasTxns_ = false;
};
