// <regex> for the tests. GCC 12 under the sanitizers warns of a member "used uninitialized" deep
// inside libstdc++'s regex automaton, which is not so; the warning is silenced for that code only.
#pragma once

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#else
#include <regex>
#endif
