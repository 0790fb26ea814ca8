// What the libraries read of the program's state: shared codes or not, and the current patient group.
#include "quorvia/libraries/io/LibraryOptions.h"

#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/ProgramState.h"

#include <charconv>

bool UseSameCodesAllGroups() { return DataEntryOptions::Current().UseSameCodesAllGroups; }

std::int64_t CurrentContractId() {
    const std::string& text = Program().currentContract;
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc() && end == text.data() + text.size() ? id : 0;
}
