// The numbers CProgramSettings and CMRU take for a settings root, as the registry numbers its
// predefined keys: callers across the suite pass them as they stand.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kCurrentUserRootKey = 0x80000001;
inline constexpr std::uint32_t kLocalMachineRootKey = 0x80000002;
