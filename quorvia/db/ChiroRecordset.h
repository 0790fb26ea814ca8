// The chiropractic treatment data of a claim (at most one row per claim).
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <optional>
#include <string>

class CChiroRecordset : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CChiroRecordset(qv::Database* database = nullptr);

    std::int32_t m_ChiroRecID = 0;
    std::int32_t m_ChiroClaimFID = 0;
    std::string m_ChiroTreatNumber;
    std::string m_ChiroTreatSeriesTotal;
    std::string m_ChiroSubLevelCode1;
    std::string m_ChiroSubLevelCode2;
    std::string m_ChiroTreatSeriesPeriodUnit;
    std::string m_ChiroTreatSeriesPeriod;
    std::string m_ChiroTreatNumberInMonth;
    std::string m_ChiroNatureOfCondition;
    std::string m_ChiroComplicationInd;
    std::string m_ChiroConditionDesc1;
    std::string m_ChiroConditionDesc2;
    std::string m_ChiroXRaysAvailable;
    std::optional<qv::DateValue> m_ChiroManDate;
};
