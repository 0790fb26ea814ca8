// Internal to platform/db: the file layer under the connections that scan, which reads ahead.
#pragma once

namespace qv::detail {

// The name of the layer (registered with the engine on first use) that read-only connections and
// writable ones opened to scan (OpenOptions::scans) are opened on: read-only ones read ahead; the
// others only while "PRAGMA qv_read_ahead = 1" holds.
const char* sequentialReadLayer();

}  // namespace qv::detail
