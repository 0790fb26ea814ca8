#include "quorvia/print/form/ClaimFormPages.h"

#include "platform/db/DbError.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/StringTools.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/print/form/ClaimFormGeometry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

std::string dateText(const std::optional<qv::DateValue>& date, const std::string& pattern) {
    return date ? FormatPrintDate(*date, pattern) : std::string();
}

std::string beforeStar(const std::string& text) {
    return text.substr(0, text.find('*'));
}

std::string afterStar(const std::string& text) {
    const std::size_t star = text.find('*');
    return star == std::string::npos ? std::string() : text.substr(star + 1);
}

// The printed name of a provider: people by their name parts, organisations by their name.
std::string FormatPhysicianName(const std::string& entityType, const std::string& fullName, const std::string& first,
                                const std::string& last, const std::string& middle) {
    if (entityType == "1" && !last.empty()) {
        std::string name;
        if (!first.empty()) name += first + " ";
        if (!middle.empty()) name += middle + " ";
        return name + last;
    }
    return last.empty() ? fullName : last;
}

std::string printedName(const RecordValues& provider) {
    return FormatPhysicianName(provider.text("PhyEntityType"), provider.text("PhyName"), provider.text("PhyFirstName"),
                               provider.text("PhyLastName"), provider.text("PhyMiddleName"));
}

// The sign goes before the amount's absolute dollars, so -0.50 reads "-0" and "50".
struct MoneyTexts {
    std::string dollars;
    int cents = 0;
    bool zero = true;
};

MoneyTexts splitMoney(qv::Currency amount) {
    std::int64_t whole = 0;
    int cents = 0;
    const bool negative = SplitAmount(amount, whole, cents);
    MoneyTexts money;
    money.dollars = (negative ? "-" : "") + std::to_string(std::llabs(whole));
    money.cents = cents;
    money.zero = whole == 0 && cents == 0;
    return money;
}

std::string twoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

bool oneNumberMoney(const ClaimFormData& data) {
    const std::string format = data.patient.text("CurrencyFormat");
    return !format.empty() && format != "DD CC";
}

struct ProviderTexts {
    std::string billingName, billingAddress1, billingCityStateZip, billingPhone, billingNpi, billingQualifier,
        billingOtherId;
    std::string taxId;
    enum class TaxKind { None, Ssn, Ein } taxKind = TaxKind::None;
    std::string renderingName;
    std::string referringName, referringNpi, referringQualifier, referringOtherId;
    std::string facilityName, facilityAddress1, facilityCity, facilityState, facilityZip, facilityNpi,
        facilityQualifier, facilityOtherId;
};

}  // namespace

std::optional<std::filesystem::path> FindClaimFormImage(const ClaimFormFolders& folders) {
    for (const std::filesystem::path& folder : {folders.program, folders.database}) {
        if (folder.empty()) continue;
        const std::filesystem::path image = folder / kClaimFormImageName;
        std::error_code error;
        if (std::filesystem::is_regular_file(image, error)) return image;
    }
    return std::nullopt;
}

std::string MissingClaimFormImageMessage() {
    return std::string("Could not find the ") + kClaimFormImageName +
           " file to print the 1500 form.  Only the data will print.\n\nPlease copy " + kClaimFormImageName +
           " into the program's folder or the database's folder.";
}

std::optional<std::filesystem::path> SignatureBitmapPath(const std::filesystem::path& databaseFolder,
                                                         const std::string& name) {
    const std::string base = name.empty() ? std::string("Signature") : name;
    for (char c : base) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                             c == '-';
        if (!allowed) return std::nullopt;
    }
    return databaseFolder / (base + ".bmp");
}

ClaimFormPrinter::ClaimFormPrinter(qv::Database& db, ClaimFormSettings settings, const ClaimFormLayout& layout)
    : db_(db), settings_(std::move(settings)), layout_(layout) {}

void ClaimFormPrinter::text(ClaimCanvas& canvas, int x, int y, std::string_view value, TextAlign align) {
    if (value.empty()) return;
    const DevicePoint at = FormToDevice(x, y, sx_, sy_);
    canvas.drawText(at.x, at.y, align, value);
}

int ClaimFormPrinter::PrintPatientData(ClaimCanvas& canvas, const ClaimFormData& data, bool patientMode) {
    const RecordValues& patient = data.patient;
    const RecordValues& claim = data.claim;
    sx_ = scaleX(canvas.dpiX());
    sy_ = scaleY(canvas.dpiY(), settings_.verticalShiftAdj);

    const bool secondary = claim.integer("bBillSecondary") != 0;
    const long payerKey = secondary ? patient.integer("SecondaryPayerFKey") : patient.integer("PrimaryPayerFKey");
    const std::string pattern = GetPrintDateFormat(patient.text("DateFormat"));
    std::optional<qv::DateValue> billDate = claim.date(secondary ? "dtmSecBillDate" : "dtmBillDate");
    const std::string billDateText = FormatPrintDate(billDate ? *billDate : qv::DateValue::today(), pattern);

    ClaimFormLookups& lookups = lookups_;
    std::string payerBlock;
    std::string claimFilingCode;
    int ignoreRendering = 0;
    ProviderTexts p;
    try {
        if (payerKey != 0) {
            std::optional<RecordValues> payer = lookups.payer(payerKey);
            if (payer && payer->integer("PayerSuppressWhenPrinting") == 0) {
                payerBlock = payer->text("PayerName") + "\r\n" + payer->text("PayerAddr1") + "\r\n";
                if (!payer->text("PayerAddr2").empty()) payerBlock += payer->text("PayerAddr2") + "\r\n";
                payerBlock += payer->text("PayerCity") + " " + payer->text("PayerState") + " " + payer->text("PayerZip");
                claimFilingCode = payer->text("PayerRecCode");
                ignoreRendering = static_cast<int>(payer->integer("PayerIgnoreRenderingProvider"));
            }
        }
        const long billingKey = patient.integer("BillingProviderFID");
        const long referringKey = patient.integer("ReferringProviderFID");
        const long renderingKey = ignoreRendering != 0 ? 0
                                  : patientMode      ? patient.integer("RenderingProviderFID")
                                                     : claim.integer("RenderingPhyFID");
        const long facilityKey = patientMode ? patient.integer("FacilityFID") : claim.integer("FacilityClaimFID");
        auto taxKindOf = [](const std::string& codeType, ProviderTexts::TaxKind current) {
            if (codeType == "34") return ProviderTexts::TaxKind::Ssn;
            if (codeType == "24") return ProviderTexts::TaxKind::Ein;
            return current;
        };
        if (billingKey > 0) {
            if (std::optional<RecordValues> billing = lookups.physician(billingKey)) {
                p.billingName = printedName(*billing);
                p.billingPhone = billing->text("PhyTelephone");
                p.billingAddress1 = billing->text("PhyAddress1");
                p.billingCityStateZip =
                    billing->text("PhyCity") + " " + billing->text("PhyState") + " " + billing->text("PhyZip");
                p.billingNpi = billing->text("PhyNPI");
                p.taxId = billing->text("PhyPrimaryIDCode");
                p.taxKind = taxKindOf(billing->text("PhyPrimaryCodeType"), ProviderTexts::TaxKind::None);
            }
            if (std::optional<RecordValues> other = lookups.otherId(billingKey, payerKey)) {
                p.billingQualifier = other->text("PhyIDCodeType");
                p.billingOtherId = other->text("PhyIDNumber");
            }
        }
        if (renderingKey > 0) {
            if (std::optional<RecordValues> rendering = lookups.physician(renderingKey)) {
                p.renderingName = printedName(*rendering);
                if (patient.text("Reserved19") == "SS") {
                    p.taxId = rendering->text("PhyPrimaryIDCode");
                    p.taxKind = taxKindOf(rendering->text("PhyPrimaryCodeType"), p.taxKind);
                }
            }
        }
        if (referringKey > 0) {
            if (std::optional<RecordValues> referring = lookups.physician(referringKey)) {
                p.referringName = printedName(*referring);
                p.referringNpi = referring->text("PhyNPI");
            }
            if (std::optional<RecordValues> other = lookups.otherId(referringKey, payerKey)) {
                p.referringQualifier = other->text("PhyIDCodeType");
                p.referringOtherId = other->text("PhyIDNumber");
            }
        }
        if (facilityKey > 0) {
            if (std::optional<RecordValues> facility = lookups.physician(facilityKey)) {
                p.facilityName = printedName(*facility);
                p.facilityAddress1 = facility->text("PhyAddress1");
                p.facilityCity = facility->text("PhyCity");
                p.facilityState = facility->text("PhyState");
                p.facilityZip = facility->text("PhyZip");
                p.facilityNpi = facility->text("PhyNPI");
                if (std::optional<RecordValues> other = lookups.otherId(facilityKey, payerKey)) {
                    p.facilityQualifier = other->text("PhyIDCodeType");
                    p.facilityOtherId = other->text("PhyIDNumber");
                }
            }
        }
        if (!patientMode) {
            std::optional<RecordValues> trip = lookups.ambulance(claim.integer("ClaimID"));
            if (trip && !trip->text("AmbOriginInfo").empty()) {
                p.facilityName = trip->text("AmbOriginInfo");
                p.facilityAddress1 = trip->text("AmbDestinationInfo");
                p.facilityCity = trip->text("AmbBox32Line3");
                p.facilityState.clear();
                p.facilityZip.clear();
                p.facilityNpi.clear();
                p.facilityQualifier.clear();
                p.facilityOtherId.clear();
            }
        }
    } catch (const qv::DbError& error) {
        ProgramBox("PrintPatientData: Print Billing Provider Name: " + error.description());
    }

    // The payer block, moved by its own adjustments only.
    if (!payerBlock.empty()) {
        const LayoutEntry& block = layout_[1];
        const int offX = MulDiv(static_cast<std::int16_t>(settings_.caHorizontalAdj), canvas.dpiX(), 100);
        const int offY = -MulDiv(static_cast<std::int16_t>(settings_.caVerticalAdj), canvas.dpiY(), 100);
        std::size_t start = 0;
        for (int k = 0;; ++k) {
            const std::size_t end = payerBlock.find("\r\n", start);
            const std::string line = payerBlock.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!line.empty()) {
                canvas.drawText(static_cast<int>(static_cast<float>(block.x) * sx_ + static_cast<float>(offX)),
                                static_cast<int>(static_cast<float>(block.y + 45 * k) * sy_ + static_cast<float>(offY)),
                                TextAlign::Left, line);
            }
            if (end == std::string::npos) break;
            start = end + 2;
        }
    }

    auto swapped = [&](const char* secondarySource, const char* otherSource) {
        return patient.text(secondary ? secondarySource : otherSource);
    };
    auto swappedDate = [&](const char* secondarySource, const char* otherSource) {
        return dateText(patient.date(secondary ? secondarySource : otherSource), pattern);
    };
    auto mark = [&](long value, std::initializer_list<int> xs, int y) {
        int i = 1;
        for (int x : xs) {
            if (value == i++) text(canvas, x, y, "X");
        }
    };
    auto phone = [&](const std::string& number, int areaX, int numberX, int y) {
        if (number.size() == 10) {
            text(canvas, areaX, y, number.substr(0, 3));
            text(canvas, numberX, y, number.substr(3, 3) + " " + number.substr(6));
        } else {
            text(canvas, numberX, y, number);
        }
    };

    int box1 = static_cast<int>(patient.integer("InsuranceType"));
    if (secondary && !claimFilingCode.empty()) {
        if (claimFilingCode == "MP" || claimFilingCode == "MB" || claimFilingCode == "MI") box1 = 1;
        else if (claimFilingCode == "MC") box1 = 2;
        else if (claimFilingCode == "GP" || claimFilingCode == "HM") box1 = 5;
        else box1 = 7;
    }
    if (box1 == 1) text(canvas, 5, 0, "X");
    if (box1 == 2) text(canvas, 210, 0, settings_.medicaidMark);
    const int box1X[] = {425, 690, 900, 1140, 1320};
    if (box1 >= 3 && box1 <= 7) text(canvas, box1X[box1 - 3], 0, "X");
    text(canvas, 1480, 0, swapped("OtherInsuredIDNo", "InsuredIDNo"));

    text(canvas, 5, 100, patient.text("PatientLastName") + " " + patient.text("PatientFirstName") + " " + patient.text("PatientMI"));
    text(canvas, 900, 100, dateText(patient.date("PatientBirthDate"), pattern));
    mark(patient.integer("PatientSex"), {1230, 1380}, 100);
    text(canvas, 1480, 100, swapped("OtherInsuredName", "InsuredName"));

    text(canvas, 5, 200, patient.text("PatientStreetAddress"));
    if (secondary && box1 <= 2) {
        text(canvas, 960, 200, "X");
    } else {
        long relation = patient.integer("PatientRel");
        if (secondary && patient.integer("OtherPatientRel") != 0) relation = patient.integer("OtherPatientRel");
        mark(relation, {960, 1110, 1230, 1390}, 200);
    }
    text(canvas, 1480, 200, patient.text("InsuredStreetAddress"));

    text(canvas, 5, 300, patient.text("PatientCity"));
    text(canvas, 760, 300, patient.text("PatientState"));
    mark(patient.integer("PatientMarriedStatus"), {1020, 1200, 1390}, 300);
    text(canvas, 1480, 300, patient.text("InsuredCity"));
    text(canvas, 2200, 300, patient.text("InsuredState"));

    text(canvas, 5, 400, patient.text("PatientZipCode"));
    phone(patient.text("PatientPhoneNo"), 425, 560, 400);
    mark(patient.integer("PatientEmploymentStatus"), {1020, 1200, 1390}, 400);
    text(canvas, 1480, 400, patient.text("InsuredZipCode"));
    phone(patient.text("InsuredPhoneNo"), 1920, 2060, 400);

    text(canvas, 5, 500, swapped("InsuredName", "OtherInsuredName"));
    text(canvas, 1480, 500, swapped("OtherPolicyNo", "InsuredGroupNo"));

    if (secondary) {
        const std::string id = patient.text("InsuredIDNo");
        text(canvas, 5, 600, id.empty() ? patient.text("InsuredGroupNo") : id + " " + patient.text("InsuredGroupNo"));
    } else {
        text(canvas, 5, 600, patient.text("OtherPolicyNo"));
    }
    const long relatedTo = patient.integer("RelatedTo");
    auto yesNo = [&](long yesValue, int y) {
        if (relatedTo == yesValue) text(canvas, 1020, y, "X");
        else if (relatedTo >= 0 && relatedTo <= 3) text(canvas, 1200, y, "X");
    };
    yesNo(1, 600);
    text(canvas, 1575, 600, swappedDate("OtherDOB", "InsuredDOB"));
    mark(patient.integer(secondary ? "OtherSex" : "InsuredSex"), {2010, 2225}, 600);

    text(canvas, 40, 700, swappedDate("InsuredDOB", "OtherDOB"));
    mark(patient.integer(secondary ? "InsuredSex" : "OtherSex"), {510, 690}, 700);
    yesNo(2, 700);
    text(canvas, 1340, 700, patient.text("RelatedToState"));
    text(canvas, 1480, 700, swapped("OtherEmployerName", "InsuredEmployerName"));

    text(canvas, 5, 800, swapped("InsuredEmployerName", "OtherEmployerName"));
    yesNo(3, 800);
    text(canvas, 1480, 800, swapped("OtherPlanName", "InsuredPlanName"));

    text(canvas, 5, 900, swapped("InsuredPlanName", "OtherPlanName"));
    text(canvas, 880, 900, patient.text("Reserved10"));
    mark(patient.integer("AnotherPlan"), {1530, 1680}, 900);

    if (patient.integer("PatientSigOnFile") == 1) text(canvas, 200, 1075, "SIGNATURE ON FILE");
    const std::string patientSigText = patient.text("PatientSigText");
    text(canvas, 1090, 1075,
         patient.integer("PrintSigDate") == 1 && patientSigText.empty() ? billDateText : patientSigText);
    text(canvas, 1650, 1035, patient.text("InsuredSigText"));
    if (patient.integer("InsuredSigOnFile") == 1) text(canvas, 1650, 1075, "SIGNATURE ON FILE");

    text(canvas, 40, 1200, dateText(claim.date("dtmDateOfCurrent"), pattern));
    text(canvas, 1090, 1200, dateText(patient.date("FirstDateOfInjury"), pattern));
    text(canvas, 1590, 1200, dateText(patient.date("DateTotalFrom"), pattern));
    text(canvas, 2010, 1200, dateText(patient.date("DateTotalThrough"), pattern));

    text(canvas, 5, 1300, p.referringName);
    text(canvas, 870, 1250, p.referringQualifier);
    text(canvas, 940, 1250, p.referringOtherId);
    text(canvas, 940, 1300, p.referringNpi);
    text(canvas, 1590, 1300, dateText(claim.date("AdmittedDateClaim"), pattern));
    text(canvas, 2010, 1300, dateText(claim.date("DischargedDateClaim"), pattern));

    const std::string box19 = patientMode ? patient.text("Reserved19") : claim.text("ClaimReserved19");
    if (box19 != "SS") {
        if (box19.find('*') != std::string::npos) {
            text(canvas, 5, 1375, beforeStar(box19));
            text(canvas, 5, 1410, afterStar(box19));
        } else {
            text(canvas, 5, 1400, box19);
        }
    }
    mark(patient.integer("OutsideLab"), {1530, 1680}, 1400);
    text(canvas, 1830, 1400, patient.text("LabCharges"));

    text(canvas, 70, 1500, claim.text("Diagnosis1"));
    text(canvas, 882, 1500, claim.text("Diagnosis3"));
    text(canvas, 1480, 1500, claim.text("MedicaidResubmissionCode"));
    text(canvas, 1840, 1500, claim.text("OriginalRefNo"));
    text(canvas, 70, 1600, claim.text("Diagnosis2"));
    text(canvas, 882, 1600, claim.text("Diagnosis4"));
    text(canvas, 1480, 1600, claim.text(secondary ? "SecondaryPriorAuthorizationNo" : "PriorAuthorizationNo"));

    text(canvas, 5, 2390, p.taxId);
    if (p.taxKind == ProviderTexts::TaxKind::Ssn) text(canvas, 480, 2390, "X");
    if (p.taxKind == ProviderTexts::TaxKind::Ein) text(canvas, 550, 2390, "X");
    text(canvas, 680, 2390,
         settings_.printClaimId ? claim.text("ClaimID") + "-" + patient.text("PatientAccountNo")
                                : patient.text("PatientAccountNo"));
    mark(patient.integer("AcceptAssignment"), {1120, 1270}, 2390);

    // Boxes 31 to 33.
    std::string billingPhone = p.billingPhone;
    if (billingPhone.size() == 10) billingPhone = billingPhone.substr(0, 3) + " " + billingPhone.substr(3, 3) + " " + billingPhone.substr(6);
    const std::string facilityCityLine = p.facilityCity + " " + p.facilityState + " " + p.facilityZip;
    const bool physicianSig = patient.integer("PhysicianSigOnFile") == 1;
    const bool physicianDate = patient.integer("bPhysicianPrintDate") == 1;
    if (settings_.smallerFont == 1) {
        const ClaimFont previous = canvas.font();
        canvas.setFont({settings_.fontName, 90});
        const int ascent = canvas.fontAscent();
        const float base = 2480.0f * sy_;
        auto lineY = [&](int k) { return static_cast<int>(base + static_cast<float>(k * ascent)); };
        auto at = [&](int x, int line, const std::string& value) {
            if (!value.empty()) canvas.drawText(static_cast<int>(static_cast<float>(x) * sx_), lineY(line), TextAlign::Left, value);
        };
        int c = physicianDate ? 3 : 4;
        if (physicianSig) --c;
        if (!p.renderingName.empty()) {
            const bool split = p.renderingName.find('*') != std::string::npos;
            canvas.drawText(5, lineY(c++), TextAlign::Left, split ? beforeStar(p.renderingName) : p.renderingName);
            if (split) {
                const std::string rest = afterStar(p.renderingName);
                if (!rest.empty()) canvas.drawText(5, lineY(c), TextAlign::Left, rest);
                ++c;
            }
        }
        if (physicianSig) canvas.drawText(5, lineY(c++), TextAlign::Left, "SIGNATURE ON FILE");
        if (physicianDate) at(350, c, billDateText);
        at(700, 1, p.facilityName);
        at(700, 2, p.facilityAddress1);
        at(700, 3, facilityCityLine);
        at(730, 4, p.facilityNpi);
        at(1033, 4, p.facilityQualifier + p.facilityOtherId);
        at(1950, 0, billingPhone);
        at(1480, 1, p.billingName);
        at(1480, 2, p.billingAddress1);
        at(1480, 3, p.billingCityStateZip);
        at(1500, 4, p.billingNpi);
        at(1830, 4, p.billingQualifier + p.billingOtherId);
        canvas.setFont(previous);
    } else {
        const int step = settings_.smallerFont == 2 ? static_cast<int>(static_cast<float>(canvas.fontAscent()) / sy_) : 43;
        int c = 3;
        if (!p.renderingName.empty() && p.renderingName.find('*') != std::string::npos) {
            text(canvas, 5, 2470 + 2 * step, beforeStar(p.renderingName));
            text(canvas, 5, 2470 + 3 * step, afterStar(p.renderingName));
            c = 4;
        } else {
            text(canvas, 5, 2470 + 2 * step, p.renderingName);
        }
        if (physicianSig) text(canvas, 5, 2470 + c * step, "SIGNATURE ON FILE");
        ++c;
        if (physicianDate) text(canvas, 625, 2470 + c * step, billDateText, TextAlign::Right);
        text(canvas, 670, 2450 + step, p.facilityName);
        text(canvas, 670, 2450 + 2 * step, p.facilityAddress1);
        text(canvas, 670, 2450 + 3 * step, facilityCityLine);
        text(canvas, 690, 2470 + 4 * step, p.facilityNpi);
        text(canvas, 1023, 2470 + 4 * step, p.facilityQualifier + p.facilityOtherId);
        text(canvas, 1950, 2450, billingPhone);
        text(canvas, 1480, 2450 + step, p.billingName);
        text(canvas, 1480, 2450 + 2 * step, p.billingAddress1);
        text(canvas, 1480, 2450 + 3 * step, p.billingCityStateZip);
        text(canvas, 1500, 2470 + 4 * step, p.billingNpi);
        text(canvas, 1830, 2470 + 4 * step, p.billingQualifier + p.billingOtherId);
    }
    return ignoreRendering;
}

void ClaimFormPrinter::printMoney(ClaimCanvas& canvas, const ClaimFormData& data, qv::Currency amount, int dollarsEntry,
                                  float sx, float sy, std::optional<int> rowY) {
    const MoneyTexts money = splitMoney(amount);
    auto at = [&](int entry, const std::string& value) {
        const LayoutEntry& e = layout_[static_cast<std::size_t>(entry)];
        const DevicePoint point = FormToDevice(e.x, rowY ? *rowY : e.y, sx, sy);
        canvas.drawText(point.x, point.y, TextAlign::Right, value);
    };
    if (oneNumberMoney(data)) {
        at(dollarsEntry + 2, money.dollars + twoDigits(money.cents));
    } else {
        at(dollarsEntry, money.dollars);
        at(dollarsEntry + 1, twoDigits(money.cents));
    }
}

void ClaimFormPrinter::PrintClaim(ClaimCanvas& canvas, const ClaimFormData& data, int page, int pageCount) {
    const RecordValues& claim = data.claim;
    const RecordValues& patient = data.patient;
    const int linesPerPage = settings_.linesPerPage();
    int rowY = layout_[83].y;
    int rowStep = 100;
    if (linesPerPage == 12) {
        rowY = 1750;
        rowStep = 50;
    }
    const bool totalLastPageOnly = claim.integer("TotalLastPageOnly") != 0;
    const std::string datePattern = GetPrintDateFormat(patient.text("DateFormat"));
    const std::string serviceFormat = patient.text("ServiceDateFormat");
    const std::string servicePattern = serviceFormat == "Same" ? datePattern : GetPrintDateFormat(serviceFormat);

    const int ignoreRendering = PrintPatientData(canvas, data, false);
    const float sx = scaleX(canvas.dpiX());
    const float sy = lineScaleY(canvas.dpiY(), settings_.verticalShiftAdj);
    sx_ = sx;
    sy_ = sy;
    if (page == 1) totals_ = {};
    qv::Currency pageCharges;
    qv::Currency pagePaid;
    qv::Currency pageInsurance;

    std::string npi;
    std::string qualifier;
    std::string otherId;
    const long renderingId = claim.integer("RenderingPhyFID");
    try {
        if (renderingId != 0) {
            ClaimFormLookups& lookups = lookups_;
            if (std::optional<RecordValues> rendering = lookups.physician(renderingId)) {
                npi = rendering->text("PhyNPI");
                const long payerKey = claim.integer("bBillSecondary") != 0 ? patient.integer("SecondaryPayerFKey")
                                                                           : patient.integer("PrimaryPayerFKey");
                if (std::optional<RecordValues> other = lookups.otherId(renderingId, payerKey)) {
                    qualifier = other->text("PhyIDCodeType");
                    otherId = other->text("PhyIDNumber");
                }
            }
        }
    } catch (const qv::DbError& error) {
        ProgramBox("PrintClaim: Find Rendering Provider Name: " + error.description());
    }
    if (ignoreRendering != 0) npi.clear(), qualifier.clear(), otherId.clear();

    const bool blankAll = patient.integer("bBlankAllZeroAmounts") != 0;
    const bool multiplyUnits = claim.integer("MultiplyUnits") != 0;
    const int unitsX = layout_[93].x;
    const std::size_t first = static_cast<std::size_t>(std::max(page - 1, 0)) * static_cast<std::size_t>(linesPerPage);
    std::size_t index = first;
    for (int drawn = 0; index < data.lines.size() && drawn < linesPerPage; ++index, ++drawn, rowY += rowStep) {
        const RecordValues& line = data.lines[index];
        const int shadedY = rowY - 50;
        const CStringTools description(line.text("LineItemDesc"));
        if (!description.empty()) {
            const int fields = description.GetFieldCount('*');
            if (fields >= 2 && description.rfind("N4", 0) == 0) {
                text(canvas, 10, shadedY, description.GetField('*', 0));
                text(canvas, 955, shadedY, description.GetField('*', 1));
                if (fields >= 3) text(canvas, unitsX - 55, shadedY, description.GetField('*', 2), TextAlign::Center);
            } else {
                text(canvas, 10, shadedY, description);
            }
        }
        const std::optional<qv::DateValue> from = line.date("FromDate");
        const std::optional<qv::DateValue> to = line.date("ToDate");
        if (servicePattern == "%m %d %Y") {
            const std::pair<std::optional<qv::DateValue>, int> dates[] = {{from, 30}, {to, 310}};
            for (const auto& [date, x] : dates) {
                if (!date) continue;
                text(canvas, x, rowY, FormatPrintDate(*date, "%m"), TextAlign::Center);
                text(canvas, x + 70, rowY, FormatPrintDate(*date, "%d"), TextAlign::Center);
                text(canvas, x + 170, rowY, FormatPrintDate(*date, "%Y"), TextAlign::Center);
            }
        } else {
            if (from) text(canvas, 130, rowY, FormatPrintDate(*from, servicePattern), TextAlign::Center);
            if (to) text(canvas, 400, rowY, FormatPrintDate(*to, servicePattern), TextAlign::Center);
        }
        text(canvas, 585, rowY, line.text("Place"), TextAlign::Center);
        text(canvas, 665, rowY, line.text("EMG"), TextAlign::Center);
        text(canvas, 730, rowY, line.text("CPT"));
        text(canvas, 955, rowY, line.text("Modifier"));
        text(canvas, 1380, rowY, line.text("Diagnosis"), TextAlign::Center);

        qv::Currency charge;
        if (!line.isNull("Charges")) {
            charge = multiplyUnits && patient.integer("Summarize") != 0 ? line.currency("UnitCharges") : line.currency("Charges");
        }
        if (!(splitMoney(charge).zero && blankAll)) printMoney(canvas, data, charge, 90, sx, sy, rowY);

        if (const std::optional<double> days = line.number("Days")) {
            const double units = multiplyUnitsOnPrint ? *days * settings_.multiplyPrintedUnitsFactor : *days;
            char buffer[64];
            if (std::floor(*days) == *days) {
                std::snprintf(buffer, sizeof buffer, "%0.f", units);
                text(canvas, unitsX - 55, rowY, buffer, TextAlign::Center);
            } else {
                std::snprintf(buffer, sizeof buffer, "%g", units);
                text(canvas, unitsX, rowY, buffer, TextAlign::Right);
            }
        }
        pageCharges += multiplyUnits ? line.currency("UnitCharges") : line.currency("Charges");
        pagePaid += line.currency("AmountPaid");
        pageInsurance += line.currency("InsPay");

        const std::string epsdt = line.text("EPSDT");
        if (epsdt.size() >= 2) {
            text(canvas, 1895, rowY, epsdt.substr(epsdt.size() - 1), TextAlign::Right);
            text(canvas, 1895, shadedY, epsdt.substr(0, epsdt.size() - 1), TextAlign::Right);
        } else {
            text(canvas, 1895, rowY, epsdt, TextAlign::Right);
        }

        const std::string cob = line.text("COB");
        const CStringTools reserved(line.text("Reserved"));
        const bool reservedSplit = reserved.find('*') != std::string::npos;
        if (cob.empty() && reserved.empty()) {
            text(canvas, 1925, shadedY, qualifier);
            text(canvas, 2005, shadedY, otherId);
            text(canvas, 2005, rowY, npi);
        } else {
            if (!cob.empty()) text(canvas, 1925, shadedY, cob);
            if (!reservedSplit) {
                text(canvas, 2005, cob.empty() ? rowY : shadedY, reserved);
            } else {
                text(canvas, 2005, shadedY, reserved.GetField('*', 0));
                text(canvas, 2005, rowY, reserved.GetField('*', 1));
            }
        }
    }

    const bool lastPage = index >= data.lines.size();
    qv::Currency totalCharge = pageCharges;
    qv::Currency amountPaid = pagePaid;
    qv::Currency balanceDue = pageCharges - pagePaid;
    qv::Currency insurancePaid = pageInsurance;
    qv::Currency chargeLessInsurance = pageCharges - pageInsurance;
    totals_.totalCharge += totalCharge;
    totals_.amountPaid += amountPaid;
    totals_.balanceDue += balanceDue;
    totals_.insurancePaid += insurancePaid;
    totals_.chargeLessInsurance += chargeLessInsurance;
    if (lastPage && totalLastPageOnly) {
        totalCharge = claim.optionalCurrency("TotalCharge").value_or(totalCharge);
        amountPaid = claim.optionalCurrency("AmountPaid").value_or(amountPaid);
        balanceDue = claim.optionalCurrency("BalanceDue").value_or(balanceDue);
        insurancePaid = totals_.insurancePaid;
        chargeLessInsurance = totals_.chargeLessInsurance;
    }
    if (totalLastPageOnly && !lastPage) {
        text(canvas, 1600, 2390, "PG " + std::to_string(page) + "/" + std::to_string(pageCount) + " CONT ON NEXT PAGE");
        return;
    }
    if (!(splitMoney(totalCharge).zero && blankAll)) printMoney(canvas, data, totalCharge, 104, sx, sy, std::nullopt);
    if (claim.integer("SuppressAmtPaid") != 0) {
        amountPaid = insurancePaid = qv::Currency();
        balanceDue = chargeLessInsurance = totalCharge;
    }
    const bool insuranceOnly = claim.integer("bShowInsPaymentsOnly") != 0;
    const qv::Currency a = insuranceOnly ? insurancePaid : amountPaid;
    const qv::Currency b = insuranceOnly ? chargeLessInsurance : balanceDue;
    const bool aZero = splitMoney(a).zero;
    const bool bZero = splitMoney(b).zero;
    const bool blank2930 = patient.integer("bBlankZeroAmounts2930") != 0;
    if (!aZero || (!blankAll && !blank2930)) printMoney(canvas, data, a, 107, sx, sy, std::nullopt);
    if ((!bZero || !blankAll) && (!aZero || !blank2930) && patient.integer("bBlankBox30") == 0) {
        printMoney(canvas, data, b, 110, sx, sy, std::nullopt);
    }
}

void ClaimFormPrinter::PrintPatientPage(ClaimCanvas& canvas, const ClaimFormData& data) {
    const RecordValues& patient = data.patient;
    PrintPatientData(canvas, data, true);
    sx_ = scaleX(canvas.dpiX());
    sy_ = scaleY(canvas.dpiY(), settings_.verticalShiftAdj);
    text(canvas, 5, 1800, "Default Values");
    text(canvas, 560, 1800, patient.text("DefaultPlace"));
    text(canvas, 760, 1800, patient.text("DefaultProcedure"));
    text(canvas, 950, 1800, patient.text("DefaultModifier"));
    text(canvas, 1350, 1800, patient.text("DefaultDiagnosisCode"), TextAlign::Center);
    const bool oneNumber = oneNumberMoney(data);
    auto money = [&](qv::Currency amount, int y, int oneX, int dollarsX, int centsX) {
        const MoneyTexts m = splitMoney(amount);
        if (oneNumber) {
            text(canvas, oneX, y, m.dollars + twoDigits(m.cents), TextAlign::Right);
        } else {
            text(canvas, dollarsX, y, m.dollars, TextAlign::Right);
            text(canvas, centsX, y, twoDigits(m.cents), TextAlign::Right);
        }
    };
    money(patient.currency("DefaultCharge"), 1800, 1680, 1620, 1730);
    money(patient.currency("DefaultAmountPaid"), 2390, 2050, 1980, 2080);
    if (const std::optional<double> units = patient.number("DefaultfDays")) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, std::floor(*units) == *units ? "%0.f" : "%0.1f", *units);
        text(canvas, 1770, 1800, buffer);
    }
    text(canvas, 1850, 1800, patient.text("DefaultEPSDT"));
    text(canvas, 665, 1800, patient.text("DefaultEMG"));
    text(canvas, 2030, 1800, patient.text("DefaultCOB"));
    text(canvas, 2100, 1800, patient.text("DefaultReserved"));
    text(canvas, 5, 1900, "This page shows the patient record.  If you want to print a claim, click on");
    text(canvas, 5, 2000, "the Charges tab then click the Print 1500 button.");
}
