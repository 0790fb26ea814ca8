// cls278_2010E_ServProvInfo: the child collections, made on first read.
#include "ediscope/model/cls278_2010E_ServProvInfo.h"

#include "ediscope/model/cls278_2000F_Col.h"

std::shared_ptr<::cls278_2000F_Col> cls278_2010E_ServProvInfo::cls278_2000F_Col() {
    if (!m_cls278_2000F_Col)
        m_cls278_2000F_Col = std::make_shared<::cls278_2000F_Col>();
    return m_cls278_2000F_Col;
}
