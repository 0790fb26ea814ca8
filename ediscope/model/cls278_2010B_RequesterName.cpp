// cls278_2010B_RequesterName: the child collections, made on first read.
#include "ediscope/model/cls278_2010B_RequesterName.h"

#include "ediscope/model/cls278_2000C_Col.h"

std::shared_ptr<::cls278_2000C_Col> cls278_2010B_RequesterName::cls278_2000C_Col() {
    if (!m_cls278_2000C_Col)
        m_cls278_2000C_Col = std::make_shared<::cls278_2000C_Col>();
    return m_cls278_2000C_Col;
}
