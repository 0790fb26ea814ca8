// Positional edits, searches and field extraction on a text.
#include "quorvia/base/StringTools.h"

#include <algorithm>

namespace {

std::size_t clampedPosition(int position) {
    return position < 0 ? 0 : static_cast<std::size_t>(position);
}

int toIndex(std::size_t position) {
    return position == std::string::npos ? -1 : static_cast<int>(position);
}

// Walks the fields split at delimiter (never empty) and returns field n (n >= 0).
std::string nthField(const std::string& text, std::string_view delimiter, int n) {
    std::size_t cursor = 0;
    std::string field;
    for (int i = 0; i <= n; ++i) {
        if (cursor >= text.size()) {
            return std::string();  // every later field is empty too
        }
        std::size_t found = text.find(delimiter, cursor);
        if (found == std::string::npos) {
            field = text.substr(cursor);
            cursor = text.size();
        } else {
            field = text.substr(cursor, found - cursor);
            cursor = found + delimiter.size();
        }
    }
    return field;
}

}  // namespace

CStringTools& CStringTools::InsertAt(int position, std::string_view text) {
    if (text.empty()) {
        return *this;
    }
    std::size_t at = clampedPosition(position);
    if (at > size()) {
        append(at - size(), ' ');
    }
    insert(at, text);
    return *this;
}

CStringTools& CStringTools::DeleteAt(int position, int count) {
    std::size_t at = clampedPosition(position);
    if (at >= size()) {
        return *this;
    }
    if (count < 0 || static_cast<std::size_t>(count) > size() - at) {
        erase(at);
    } else {
        erase(at, static_cast<std::size_t>(count));
    }
    return *this;
}

CStringTools& CStringTools::ReplaceAt(int position, int count, std::string_view text) {
    DeleteAt(position, count);
    return InsertAt(position, text);
}

int CStringTools::FindChar(char character, int start) const {
    return toIndex(find(character, clampedPosition(start)));
}

int CStringTools::FindText(std::string_view text, int start) const {
    if (text.empty()) {
        return -1;
    }
    return toIndex(find(text, clampedPosition(start)));
}

int CStringTools::FindReplace(std::string_view searchText, std::string_view replacement, bool all) {
    if (searchText.empty()) {
        return 0;
    }
    int replaced = 0;
    std::size_t cursor = 0;
    while ((cursor = find(searchText, cursor)) != std::string::npos) {
        replace(cursor, searchText.size(), replacement);
        cursor += replacement.size();
        ++replaced;
        if (!all) {
            break;
        }
    }
    return replaced;
}

std::string CStringTools::GetField(char delimiter, int n) const {
    if (n < 0) {
        return std::string();
    }
    return nthField(*this, std::string_view(&delimiter, 1), n);
}

int CStringTools::GetFieldCount(char delimiter) const {
    return 1 + static_cast<int>(std::count(begin(), end(), delimiter));
}

std::string CStringTools::GetFieldByText(std::string_view delimiter, int n) const {
    if (n < 0) {
        return std::string();
    }
    if (delimiter.empty()) {
        return n == 0 ? std::string(*this) : std::string();
    }
    return nthField(*this, delimiter, n);
}

int CStringTools::GetFieldCountByText(std::string_view delimiter) const {
    if (delimiter.empty()) {
        return 1;
    }
    int count = 1;
    for (std::size_t cursor = find(delimiter); cursor != std::string::npos;
         cursor = find(delimiter, cursor + delimiter.size())) {
        ++count;
    }
    return count;
}

int CStringTools::FindFieldIndex(char delimiter, std::string_view value) const {
    std::string_view text(*this);
    int found = -1;
    int number = 1;
    for (std::size_t cursor = 0;; ++number) {
        std::size_t end = text.find(delimiter, cursor);
        if (text.substr(cursor, end == std::string_view::npos ? std::string_view::npos : end - cursor) == value) {
            found = number;
        }
        if (end == std::string_view::npos) {
            return found;
        }
        cursor = end + 1;
    }
}

std::string CStringTools::GetDelimitedField(std::string_view startText, std::string_view endText, int n) const {
    if (n < 0 || startText.empty() || endText.empty()) {
        return std::string();
    }
    std::size_t cursor = 0;
    for (int i = 0;; ++i) {
        std::size_t start = find(startText, cursor);
        if (start == std::string::npos) {
            return std::string();
        }
        std::size_t fieldBegin = start + startText.size();
        std::size_t end = find(endText, fieldBegin);
        if (end == std::string::npos) {
            return std::string();
        }
        if (i == n) {
            return substr(fieldBegin, end - fieldBegin);
        }
        // Past the whole start text, so that each occurrence is counted once.
        cursor = fieldBegin;
    }
}
