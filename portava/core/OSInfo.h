// COSInfo: what Portava asks of the machine. Only the temporary folder is needed here; the
// questions about the desktop and the installer have no caller and no meaning on Linux.
#pragma once

#include <string>

class COSInfo {
public:
    // $TMPDIR when it is an absolute path, else /tmp; always ending in "/".
    std::string TempPath() const;
};
