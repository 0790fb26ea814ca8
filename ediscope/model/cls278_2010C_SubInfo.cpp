// cls278_2010C_SubInfo: the child collections, made on first read.
#include "ediscope/model/cls278_2010C_SubInfo.h"

#include "ediscope/model/cls278_2000E_Col.h"

std::shared_ptr<::cls278_2000E_Col> cls278_2010C_SubInfo::cls278_2000E_Col() {
    if (!m_cls278_2000E_Col)
        m_cls278_2000E_Col = std::make_shared<::cls278_2000E_Col>();
    return m_cls278_2000E_Col;
}
