// Splits one line into fields with quote and escape rules.
#include "quorvia/app/LineTokenizer.h"

#include <new>

namespace {

void splitLine(std::string_view line, const LineTokenizerConfig& config, std::vector<std::string>& fields) {
    const char delimiter = config.delimiter;
    const char quote = config.quote;
    const char escape = config.escape;
    const std::size_t length = line.size();
    if (length == 0) {
        return;
    }

    std::size_t i = 0;
    bool quoting = false;
    // Remembers an opening quote that is to be kept, because the string for the first field is
    // only created inside the loop.
    bool openingQuoteKept = false;
    if (quote != 0 && line[0] == quote && length >= 2) {
        quoting = true;
        openingQuoteKept = config.keepQuotes;
        i = 1;
    }

    // Still true after the loop only if the last thing read was a delimiter; each other character,
    // quote or escape resets it.
    bool endedAtDelimiter = false;
    while (i < length) {
        std::string field;
        if (openingQuoteKept) {
            field.push_back(quote);
            openingQuoteKept = false;
        }
        while (true) {
            // The run of escapes is counted first because its meaning depends on what follows:
            // before a quote it is halved, before anything else or at the end it is kept whole.
            std::size_t escapes = 0;
            if (escape != 0) {
                while (i < length && line[i] == escape) {
                    ++escapes;
                    ++i;
                }
            }
            if (escapes > 0) {
                endedAtDelimiter = false;
            }
            if (quote != 0 && i < length && line[i] == quote) {
                endedAtDelimiter = false;
                // Escapes before a quote pair up; they come out halved and ahead of the quote.
                field.append(escapes / 2, escape);
                if (escapes % 2 == 1) {
                    field.push_back(quote);
                    ++i;
                } else if (quoting && i + 1 < length && line[i + 1] == quote) {
                    // A doubled quote inside quoting is one literal quote; quoting goes on.
                    field.push_back(quote);
                    i += 2;
                } else {
                    if (config.keepQuotes) {
                        field.push_back(quote);
                    }
                    // Quoting can also switch in mid-field: a"b,c"d is the single field ab,cd.
                    quoting = !quoting;
                    ++i;
                }
                continue;
            }
            field.append(escapes, escape);
            // Also ends a field whose quote was never closed; it takes the rest of the line.
            if (i >= length) {
                break;
            }
            char character = line[i];
            if (!quoting && character == delimiter) {
                ++i;
                if (config.collapse) {
                    // A run at the start still leaves one empty field: ",,a" gives "" and "a".
                    while (i < length && line[i] == delimiter) {
                        ++i;
                    }
                }
                endedAtDelimiter = true;
                break;
            }
            field.push_back(character);
            ++i;
            endedAtDelimiter = false;
        }
        fields.push_back(std::move(field));
    }
    // "a,b," gives three fields by default and two with noTrailingField.
    if (endedAtDelimiter && !config.noTrailingField) {
        fields.emplace_back();
    }
}

}  // namespace

int CLineTokenizer::Split(std::string_view line, const LineTokenizerConfig& config) {
    Clear();
    lastError_.clear();
    try {
        splitLine(line, config, fields_);
    } catch (const std::bad_alloc&) {
        // Drops the fields already cut, so a failed split never leaves part of a line behind.
        Clear();
        lastError_ = "not enough memory";
        return 0;
    }
    return GetFieldCount();
}

void CLineTokenizer::Clear() {
    fields_.clear();
    fields_.shrink_to_fit();
}

const std::string& CLineTokenizer::GetField(int index) const {
    // Static, so the returned reference stays valid. A reference to a real field lasts only until
    // the next Split or Clear.
    static const std::string empty;
    if (index < 0 || static_cast<std::size_t>(index) >= fields_.size()) {
        return empty;
    }
    return fields_[static_cast<std::size_t>(index)];
}
