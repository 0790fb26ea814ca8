// The control ids of the claim page (dialog 141) that the engine reads and writes; the window
// binds its controls to the same numbers.
#pragma once

namespace claims::ids {

// Check boxes.
constexpr int ReadyForEdi = 1761, Permanent = 1582, Paid = 1165, Archived = 1583, BillSecondary = 1939,
              MultiplyUnits = 1202, PrintZeroPaid = 1578, TotalsLastPage = 1463, UseInsuranceBalance = 1665;
// Date edits.
constexpr int BillDate = 1393, SecBillDate = 1396, PaidDate = 1394, FollowUpDate = 1395, DateOfCurrent = 1584,
              Admitted = 1587, Discharged = 1588, LastSeen = 1398, OtherDate = 1874, OtherDate2 = 1875;
// Money edits and the insurance total.
constexpr int TotalCharge = 1108, TotalApplied = 1109, Balance = 1110, DefaultCharge = 1100, DefaultApplied = 1101,
              InsuranceTotal = 1663;
// Text edits and combos.
constexpr int PriorAuth = 1335, SecPriorAuth = 1336, Diagnosis1 = 1427, Diagnosis2 = 1428, Diagnosis3 = 1429,
              Diagnosis4 = 1430, CmnText = 1610, ResubmissionCode = 1866, OriginalRef = 1058, FollowUpRef = 1807,
              DelayCode = 1867, ClaimAdjustment = 1847, QbInvoice = 1870, OtherQualifier = 1872,
              OtherQualifier2 = 1876, ClaimStatus = 1834, PaperReport = 1909, PaperTransmission = 1910,
              PaperControl = 1914, MoaSegment = 1912, SupervisingQualifier = 1958, Reserved19 = 1848,
              StatusText = 1141, ClaimIdLine = 1764, PatientName = 1092, Template = 1579, ReportPicker = 1898;
// The reason a remittance gave for denying the claim (a label of this program's own).
constexpr int DenialReason = 2990;
// Provider pickers.
constexpr int Rendering = 1641, Facility = 1647, Ordering = 1643, Supervising = 1645;
// The default-values row and the rendering provider's hidden ID edits.
constexpr int DefaultPlace = 1095, DefaultType = 1096, DefaultCode = 1097, DefaultModifiers = 1098,
              DefaultPointer = 1103, DefaultUnits = 1102, DefaultEpsdt = 1104, DefaultEmg = 1105, DefaultCob = 1106,
              DefaultReserved = 1107, DefaultDescription = 1977, RenderingId = 1974, RenderingQualifier = 1975,
              RenderingSecondId = 1976;
// Grids, calendars and buttons.
constexpr int LineGrid = 1025, OtherFieldsGrid = 1026, LeftCalendar = 1123, RightCalendar = 1124,
              NotesButton = 1444, CmnButton = 1609, OtherFieldsButton = 1399, PreviousMonth = 1117, NextMonth = 1118,
              Reports = 1529, Print1500 = 1154, DeleteClaim = 1146, FirstDelete = 1147, Lookup = 1177,
              PreviousPatient = 1307, NextPatient = 1306, Ambulance = 1558, Chiropractic = 1559, Ub92 = 1832,
              AuthPick = 1779, TemplatePreview = 1580, TemplateSave = 1581, TemplateDelete = 1585,
              FollowUpReport = 1586, QuickReport = 1589;

}  // namespace claims::ids
