// Internal to platform/db: the file layer for connections that read a file's pages in order.
#pragma once

namespace qv::detail {

// The name of the layer (registered with the engine on first use) to open such a connection on.
const char* sequentialReadLayer();

}  // namespace qv::detail
