// A duration of hours, minutes and seconds in the qbXML form "PT8H30M0S". The numbers are kept
// as given (90 minutes stay 90 minutes, negatives allowed); a day part counts 24 hours each.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <string>

class PLIMBEX_API pxTimeInterval {
public:
    // New for the interval's whole life.
    pwEnumObjectState ObjectState() const { return pwObjectStateNew; }
    std::int32_t Hours() const { return hours_; }
    void Hours(std::int32_t value) { hours_ = value; }
    std::int32_t Minutes() const { return minutes_; }
    void Minutes(std::int32_t value) { minutes_ = value; }
    std::int32_t Seconds() const { return seconds_; }
    void Seconds(std::int32_t value) { seconds_ = value; }
    // Every field 0 ("1 h and -1 min" is not zero).
    bool IsZero() const { return hours_ == 0 && minutes_ == 0 && seconds_ == 0; }
    // Reads "PT…H…M…S" (letters in any case, parts missing are 0, malformed text gives 0s).
    // "P1DT2H" is 26 hours. A number beyond the 32-bit range raises error 6.
    void FromString(const std::string& s);
    std::string ToQBString() const;

private:
    std::int32_t hours_ = 0;
    std::int32_t minutes_ = 0;
    std::int32_t seconds_ = 0;
};
