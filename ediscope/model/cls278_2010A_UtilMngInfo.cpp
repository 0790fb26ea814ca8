// cls278_2010A_UtilMngInfo: the child collections, made on first read.
#include "ediscope/model/cls278_2010A_UtilMngInfo.h"

#include "ediscope/model/cls278_2000B_Col.h"

std::shared_ptr<::cls278_2000B_Col> cls278_2010A_UtilMngInfo::cls278_2000B_Col() {
    if (!m_cls278_2000B_Col)
        m_cls278_2000B_Col = std::make_shared<::cls278_2000B_Col>();
    return m_cls278_2000B_Col;
}
