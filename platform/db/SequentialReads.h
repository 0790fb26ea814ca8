// Internal to platform/db: the file layer under every connection to a file, which reads ahead.
#pragma once

namespace qv::detail {

// The name of the layer (registered with the engine on first use) every connection to a file is
// opened on: read-only ones read ahead; the others only while "PRAGMA qv_read_ahead = 1" holds.
const char* sequentialReadLayer();

}  // namespace qv::detail
