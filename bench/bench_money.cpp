// Speed of the money paths every screen and list sort runs through: parsing typed amounts,
// the engine's text of a value and the user's currency format.
#include "platform/types/Currency.h"
#include "platform/types/UserLocale.h"
#include "quorvia/base/TextHelpers.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

namespace {

// Each benchmark here takes its argument as an index into one of two tables, texts as typed or
// ready amounts, and times one conversion of that entry. Its row is labelled from the same entry,
// so results can be matched to inputs. The texts differ in sign form, grouping, currency sign,
// decimals and padding.
constexpr std::array<std::string_view, 5> kTyped = {"12.50", "(1,234.50)", "$0.005", "-98,765,432.1234",
                                                    "  $12,345,678.99  "};

const std::array<qv::Currency, 4> kAmounts = {qv::Currency::fromRaw(125000), qv::Currency::fromRaw(-12345000),
                                              qv::Currency::fromRaw(50), qv::Currency::fromRaw(987654321001234)};

void BM_ParseCurrency(benchmark::State& state) {
    const std::string_view text = kTyped[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) benchmark::DoNotOptimize(qv::parseCurrency(text));
    state.SetLabel(std::string(text));
}
// DenseRange includes both ends, so the last argument must be the size less one: five texts give 0
// to 4. A text added to the table gets its own row.
BENCHMARK(BM_ParseCurrency)->DenseRange(0, kTyped.size() - 1);

void BM_CurrencyToText(benchmark::State& state) {
    const qv::Currency amount = kAmounts[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) benchmark::DoNotOptimize(amount.toText());
    state.SetLabel(amount.toText());
}
BENCHMARK(BM_CurrencyToText)->DenseRange(0, kAmounts.size() - 1);

void BM_LocaleFormatCurrency(benchmark::State& state) {
    const qv::Currency amount = kAmounts[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) benchmark::DoNotOptimize(qv::locale::formatCurrency(amount));
    // The label is the plain text, not the locale's, so an amount carries the same label here as
    // in BM_CurrencyToText.
    state.SetLabel(amount.toText());
}
BENCHMARK(BM_LocaleFormatCurrency)->DenseRange(0, kAmounts.size() - 1);

void BM_FormatMoneyText(benchmark::State& state) {
    const std::string_view text = kTyped[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) benchmark::DoNotOptimize(FormatMoneyText(text));
    state.SetLabel(std::string(text));
}
BENCHMARK(BM_FormatMoneyText)->DenseRange(0, kTyped.size() - 1);

}  // namespace
