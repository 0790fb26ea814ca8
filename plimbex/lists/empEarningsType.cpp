// An earnings line: its wage item check, its reading and its "Earnings" children.
#include "plimbex/lists/empEarningsType.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"

// Keeps one earnings line: a reference to a payroll wage item plus a number that is either an
// amount or a percentage. The setters guard the line by its state, and reading from XML makes it
// Clean, which closes the wage item to change. One number serves both kinds of rate, and the flag
// beside it picks the element name when the line is written.
empEarningsType::empEarningsType() : wageItem_(pwListPayrollItemWages) {}

void empEarningsType::WageItem(const std::string& value) {
    // The name is tried on a separate reference, so an unknown item leaves the line untouched.
    // This check precedes the state check: on a line already read, an unknown name raises
    // 0x80040B0E, not 0x800403EA.
    pxListObjectRef candidate(pwListPayrollItemWages);
    candidate.SetFullName(value);
    if (!modQBObjLib::RefExists(candidate))
        throw plimbex::ComError(0x80040B0E, "empEarningsType", "Invalid payroll wage item specified.");
    modQBObjLib::MarkDirtyNewOnly(state_, true, "empEarningsType");
    // The full name only until the next read.
    wageItem_.SetFullName(value);
    // Without this the ListID of the previous item would stay paired with the new name.
    wageItem_.SetListID({});
}

void empEarningsType::Rate(qv::Currency value) {
    modQBObjLib::MarkDirtyNewOnly(state_, false, "empEarningsType");
    rate_ = value;
}

void empEarningsType::RateIsPercent(bool value) {
    modQBObjLib::MarkDirtyNewOnly(state_, false, "empEarningsType");
    rateIsPercent_ = value;
}

void empEarningsType::LoadFromDom(pugi::xml_node node) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = modQBObjLib::detail::BaseName(child);
        if (name == "PayrollItemWageRef") {
            wageItem_.LoadFromDom(child);
        } else if (name == "Rate" || name == "RatePercent") {
            rate_ = ModConvertDtypes::StrToCur(modQBObjLib::detail::NodeText(child));
            // The element name alone tells the two kinds apart; if both were present, the later
            // one would win for value and flag together.
            rateIsPercent_ = name == "RatePercent";
        } else {
            modQBObjLib::LogUnknownField("empEarningsType", "Unknown Field: " + std::string(name));
        }
    }
    state_ = pwObjectStateClean;
}

void empEarningsType::WriteXml(xmlBldr& builder) {
    std::string tag = "PayrollItemWageRef";
    wageItem_.WriteXml(builder, tag);
    // Exactly one of the two elements is written, also for a rate of 0.
    builder.CreateElement(rateIsPercent_ ? "RatePercent" : "Rate", ModConvertDtypes::CurToAmount(rate_));
}
