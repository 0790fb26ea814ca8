// The routines QvLink's forms and modules share: checks, options, the accounting connection, the transfer
// log, text.
#include "qvlink/core/modUtilities.h"

#include "platform/shell/DesktopOpen.h"
#include "platform/types/Cp1252.h"
#include "platform/types/DateValue.h"
#include "platform/types/UserLocale.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/PlimbexGlobals.h"
#include "plimbex/core/QBConnection.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "shared/TextRoutines.h"

#include <fcntl.h>
#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace modUtilities {

namespace {

void ShowNumbered(const char* routine, const std::exception& error) {
    qv::showMemberError(routine, error);
}

}  // namespace

std::string GetPathPart(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    glob_t found{};
    // GLOB_NOESCAPE: a backslash is a character of the name, as it is for the file system.
    const int result = ::glob(path.c_str(), GLOB_NOESCAPE, nullptr, &found);
    bool exists = false;
    if (result == 0) {
        for (std::size_t i = 0; i < found.gl_pathc && !exists; ++i) {
            const std::string name = found.gl_pathv[i];
            const std::string last = name.substr(name.rfind('/') + 1);
            struct stat info {};
            exists = !last.empty() && last[0] != '.' && ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
        }
    }
    ::globfree(&found);
    return exists;
}

WaitClock SystemClock(std::function<void()> processEvents) {
    return WaitClock{[] { return std::time(nullptr); }, std::move(processEvents)};
}

void WaitSeconds(std::int16_t seconds, const WaitClock& clock) {
    try {
        const std::time_t end = clock.now() + seconds;
        do {
            if (clock.processEvents) clock.processEvents();
        } while (clock.now() < end);
    } catch (const std::exception& error) {
        qv::messages().inform(std::string("modUtilities: WaitSeconds: ") + error.what(), qvlink::ProgramTitle,
                              qv::MessageIcon::None);
    }
}

bool IsExistingTable(qv::Database& database, const std::string& name) {
    try {
        for (const std::string& table : database.tables()) {
            if (table == name) return true;
        }
    } catch (const std::exception& error) {
        ShowNumbered("IsExistingTable", error);
    }
    return false;
}

// ---- Transfer options ----------------------------------------------------------------------

namespace {

struct KnownOption {
    const char* key;
    const char* defaultValue;
};

// In the order the keys are tested; the first equal key decides.
constexpr std::array<KnownOption, 28> kKnownOptions{{
    {"DoctorAsClass", "1"},
    {"LogOn", "0"},
    {"IncomeAccount", "Income"},
    {"ReceivablesAccount", "Accounts Receivable"},
    {"LineItemFormat", "Date - Procedure Code - Procedure description from code library"},
    {"UseProductCodeAsLineItem", "0"},
    {"UseProcedureCodeAsLineItem", "1"},
    {"UseSelectedCodesAsLineItem", "0"},
    {"StartingInvoiceNumber", ""},
    {"SetQBExportDate", "0"},
    {"AddCustomerAuto", "1"},
    {"UsePrimaryPayer", "0"},
    {"LineItemUniqueInvoices", "0"},
    {"UseBillDate", "0"},
    {"UseServiceDateForInvoiceNum", "0"},
    {"UseServiceIDAsInvoice", "0"},
    {"UseClaimIDAsInvoice", "0"},
    {"UsePatIfNoPayer", "0"},
    {"UseAmountPaidAsCharge", "0"},
    {"SkipAmountsPaid", "0"},
    {"InvoiceTerms", ""},
    {"AddPatientAsPayerJob", "1"},
    {"TransferPaymentInformation", "1"},
    {"PaymentsAsSeparateTrans", "1"},
    {"PaymentsWithInvoice", "0"},
    {"ContractAdjTransWithPayment", "0"},
    {"IsToBePrinted", "0"},
    {"NoMemoField", "0"},
}};

}  // namespace

std::string GetProgramOption(const std::string& key) {
    try {
        for (const KnownOption& option : kKnownOptions) {
            if (key != option.key) continue;
            // Fixed off: the transfer has no such choice any more, whatever is stored.
            if (key == "ContractAdjTransWithPayment") return "0";
            return gQBSettings().ReadEntry(key, option.defaultValue);
        }
        return gQBSettings().ReadEntry(key, "");
    } catch (const std::exception& error) {
        qv::messages().inform(std::string("modUtilities: GetProgramOption: ") + error.what(), qvlink::ProgramTitle,
                              qv::MessageIcon::None);
        return {};
    }
}

// ---- Connection ------------------------------------------------------------------------------

namespace {

constexpr std::uint32_t kNotRunning = 0x8004041D;
constexpr std::uint32_t kModalState = 0x80040414;
constexpr std::uint32_t kCouldNotOpenFile = 0x80040408;
constexpr std::uint32_t kNoFileOpen = 0x80040416;
constexpr std::uint32_t kCannotCreate = 429;

constexpr const char* kAppName = "Quorvia Medical Billing Software";

void GeneralConnectMessage(const std::string& file, const std::string& description) {
    qv::messages().inform("Error trying to connect to QB company file:\r\n" + file + "\r\n\r\nmodUtilities: ConnectToQB: " +
                              description,
                          qvlink::ProgramTitle, qv::MessageIcon::None);
}

bool FailureEnd(ConnectionView& view) {
    gQBConnection().reset();
    view.SetFileStatus(ConnectFailedStatus);
    return false;
}

}  // namespace

bool ConnectToQB(std::string& CompanyFile, ConnectionView& view) {
    if (gQBConnection()) return false;
    bool creating = true;
    bool created = false;
    int lastFileRetries = 0;
    int boxRetries = 0;
    for (;;) {
        std::uint32_t number = 0;
        std::string description;
        try {
            if (!created) {
                gQBConnection() = PlimbexGlobals().QBConnection();
                creating = false;
                created = true;
                if (GetProgramOption("LogOn") == "1") gQBConnection()->DebugLogPath(gDatabaseFolder() + "plimbex.txt");
            }
            const std::int32_t status = gQBConnection()->Connect("", kAppName, qbOpenModeDontCare, "", CompanyFile);
            if (status == 0) {
                view.SetCompanyFileText(gQBConnection()->CompanyPath());
                gQBSettings().WriteEntry("LastQBFileOpened", gQBConnection()->CompanyPath());
                return true;
            }
            qv::messages().inform("Unable to establish a link to the QuickBooks company file.  \r\n\r\nPlease open "
                                  "Quickbooks, open the company file or make sure there are no dialog boxes open then "
                                  "try again.",
                                  "Link to QuickBooks", qv::MessageIcon::Warning);
            gQBConnection().reset();
            view.SetFileStatus(ConnectFailedStatus);
            return false;
        } catch (const plimbex::ComError& error) {
            number = error.hresult();
            description = error.description();
        } catch (const std::exception& error) {
            number = static_cast<std::uint32_t>(qv::errorNumber(error));
            description = error.what();
        }
        if (number == kNotRunning) {
            qv::messages().inform("QuickBooks must be running to use the QvLink Application.  If you would like QvLink "
                                  "to log into QuickBooks automatically, see the 'Allow this application to log in "
                                  "automatically' section of the QuickBooks help file for more information.",
                                  "QuickBooks Not Running", qv::MessageIcon::None);
            view.SetCompanyFileText("");
            return FailureEnd(view);
        }
        if (number == kModalState) {
            qv::messages().inform("QuickBooks is locked in a Modal state. Please stop editing information in QuickBooks "
                                  "and try again.",
                                  "QuickBooks Locked", qv::MessageIcon::None);
            view.SetCompanyFileText("");
            return FailureEnd(view);
        }
        if (number == kCouldNotOpenFile) {
            CompanyFile = gQBSettings().ReadEntry("LastQBFileOpened", "");
            if (CompanyFile.empty()) {
                GeneralConnectMessage("<UNKNOWN>", description);
                view.SetCompanyFileText("");
                return FailureEnd(view);
            }
            // The same error may come back for the stored file too: the retries are bounded.
            if (lastFileRetries++ < ConnectRetryBound) {
                view.SetCompanyFileText(CompanyFile);
                continue;
            }
        } else if (number == kNoFileOpen) {
            if (!view.CompanyFileText().empty() && boxRetries++ < ConnectRetryBound) {
                CompanyFile = view.CompanyFileText();
                continue;
            }
        } else if (number == kCannotCreate && creating) {
            // The library is linked into the program: there is nothing to register and try again.
            return FailureEnd(view);
        } else if (number == kCannotCreate) {
            // No request processor could be made: the accounting program is not on this machine.
            qv::messages().inform(NoRequestProcessorText, NoRequestProcessorCaption, qv::MessageIcon::Warning);
            gQBConnection().reset();
            view.SetFileStatus(NoRequestProcessorStatus);
            return false;
        }
        GeneralConnectMessage(view.CompanyFileText(), description);
        view.SetCompanyFileText("");
        return FailureEnd(view);
    }
}

// ---- Transfer log ------------------------------------------------------------------------------

std::string TransferLogPath() {
    return gDatabaseFolder() + "TransferLog.txt";
}

namespace {

// The log holds patients' names: it is made readable by its owner only.
void WriteLogBytes(const std::string& bytes, bool truncate) {
    const std::string path = TransferLogPath();
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (truncate ? O_TRUNC : O_APPEND);
    const int descriptor = ::open(path.c_str(), flags, 0600);
    if (descriptor < 0) throw std::system_error(errno, std::generic_category(), path);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t part = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (part < 0) {
            if (errno == EINTR) continue;
            const int reason = errno;
            ::close(descriptor);
            throw std::system_error(reason, std::generic_category(), path);
        }
        written += static_cast<std::size_t>(part);
    }
    if (::close(descriptor) != 0) throw std::system_error(errno, std::generic_category(), path);
}

}  // namespace

void ClearTransferLog() {
    WriteLogBytes({}, true);
}

void WriteTransferLog(const std::string& Prompt, qv::MessageIcon Icon, const std::string& Title, bool NoMessageBox) {
    const std::string title = Title.empty() ? std::string(qvlink::ProgramTitle) : Title;
    if (!gQuietLog() && !NoMessageBox) {
        qv::messages().inform(Prompt,
                              title + " - Version " + std::to_string(qvlink::VersionMajor) + "." +
                                  std::to_string(qvlink::VersionMinor) + "." + std::to_string(qvlink::VersionRevision),
                              Icon);
    }
    const std::string line = qv::locale::formatDateTime(qv::DateValue::now()) + " - " + Prompt + "\r\n";
    WriteLogBytes(qv::cp1252::fromUtf8(line), false);
}

void ShowTransferLog() {
    const qv::StartResult result = qv::openWithDesktop(TransferLogPath());
    if (!result.started()) throw std::runtime_error(result.reason);
}

// ---- Values and texts ----------------------------------------------------------------------------

namespace {

// A small routine's failure is told under its name and gives the empty result of its kind.
template <class Result, class Body>
Result Reported(const char* routine, Result empty, const Body& body) {
    try {
        return body();
    } catch (const std::exception& error) {
        ShowNumbered(routine, error);
        return empty;
    }
}

}  // namespace

std::string ReplaceString(const std::string& text, const std::string& search, const std::string& replacement,
                          bool matchCase) {
    return Reported("ReplaceString", std::string(), [&] { return qvtext::ReplaceString(text, search, replacement, matchCase); });
}

std::string StripChars(const std::string& text, const std::string& characters) {
    return Reported("StripChars", std::string(), [&] { return qvtext::StripChars(text, characters); });
}

std::int32_t CountDelimitedWords(const std::string& text, const std::string& delimiter) {
    return Reported("CountDelimitedWords", std::int32_t{0}, [&] { return qvtext::CountDelimitedWords(text, delimiter); });
}

std::string GetDelimitedWord(const std::string& text, std::int32_t index, const std::string& delimiter) {
    return Reported("GetDelimitedWord", std::string(), [&] { return qvtext::GetDelimitedWord(text, index, delimiter); });
}

// ---- Fields ------------------------------------------------------------------------------------

namespace {

std::string TextForm(const FieldScalar& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    return std::get<std::string>(value);
}

}  // namespace

FieldType FieldKindOf(const qv::ColumnInfo& column) {
    if (column.declaredType.rfind("TEXT(", 0) == 0) return {FieldKind::Text, column.size};
    if (column.declaredType.rfind("INTEGER", 0) == 0) return {FieldKind::Number, 0};
    return {FieldKind::Other, 0};
}

void ReportFieldError(const std::string& fieldName, const FieldInput& value, const std::string& description) {
    qv::messages().inform("modUtilities: SetFieldValue: " + description + "\r\n\r\nField Name: '" + fieldName +
                              "'\r\nValue: '" + (value ? TextForm(*value) : std::string()) + "'",
                          qvlink::ProgramTitle, qv::MessageIcon::None);
}

std::optional<StoredValue> SetFieldValue(FieldType type, const FieldInput& value, const std::string& fieldName) {
    if (!value) return StoredValue{};
    const std::string text = TextForm(*value);
    switch (type.kind) {
    case FieldKind::Date: {
        std::string dateText = text;
        if (text.size() == 6 || text.size() == 8) dateText = text.substr(0, 2) + "/" + text.substr(2, 2) + "/" + text.substr(4);
        // Month, day, year whatever the machine's settings say.
        const auto date = qv::locale::parseDate(dateText);
        if (!date) {
            if (text.size() == 6 || text.size() == 8) {
                ReportFieldError(fieldName, value, "Data type conversion error.");
                return std::nullopt;
            }
            return StoredValue{};
        }
        return StoredValue{date->toIsoDate()};
    }
    case FieldKind::Currency: {
        const std::string digits = qvtext::StripChars(text, "$.#,- ");
        std::int64_t cents = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), cents);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
            ReportFieldError(fieldName, value, "Data type conversion error.");
            return std::nullopt;
        }
        const bool negative = text.find('-') != std::string::npos;
        // Ten-thousandths, the stored form of money.
        return StoredValue{(negative ? -cents : cents) * 100};
    }
    case FieldKind::Text: {
        if (text.empty()) return StoredValue{};
        const std::u32string chars = qvtext::ToChars(text);
        if (type.size > 0 && chars.size() > static_cast<std::size_t>(type.size))
            return StoredValue{qvtext::ToText(std::u32string_view(chars).substr(0, type.size))};
        return StoredValue{text};
    }
    case FieldKind::Number: {
        if (std::holds_alternative<std::int64_t>(*value)) break;
        std::int64_t number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            ReportFieldError(fieldName, value, "Data type conversion error.");
            return std::nullopt;
        }
        return StoredValue{number};
    }
    case FieldKind::Other:
        break;
    }
    return StoredValue{*value};
}

}  // namespace modUtilities
