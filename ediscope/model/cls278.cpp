// cls278: the child collections, made on first read.
#include "ediscope/model/cls278.h"

#include "ediscope/model/cls278_2000A_Col.h"

std::shared_ptr<::cls278_2000A_Col> cls278::cls278_2000A_Col() {
    if (!m_cls278_2000A_Col)
        m_cls278_2000A_Col = std::make_shared<::cls278_2000A_Col>();
    return m_cls278_2000A_Col;
}
