// How long proving a typed password takes: one derivation at the count a stored hash carries.
// A wrong password is used, so every round pays the whole derivation, as a first log-in does.
#include "platform/crypto/PasswordHash.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_VerifyNewHash(benchmark::State& state) {
    const std::string stored = qv::hashPassword("Clinic42");
    for (auto _ : state) benchmark::DoNotOptimize(qv::verifyPassword("Clinic43", stored));
}
BENCHMARK(BM_VerifyNewHash)->Unit(benchmark::kMillisecond)->Iterations(10);

// A hash an earlier release wrote, with 100,000 iterations.
void BM_VerifyEarlierReleaseHash(benchmark::State& state) {
    const std::string stored = "pbkdf2-sha256$100000$30313233343536373839616263646566$"
                               "7f01259ce13664f4a40031a9dbe15f9a4e44f3c95bd0d9ee19ad3a670ee16797";
    for (auto _ : state) benchmark::DoNotOptimize(qv::verifyPassword("Passwörd", stored));
}
BENCHMARK(BM_VerifyEarlierReleaseHash)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
