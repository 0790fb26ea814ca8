// A kind of job that customers' jobs are filed under; a hierarchy. Fields can be set only while New.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/SimpleListEntity.h"

class PLIMBEX_API JobType : public SimpleListEntity {
public:
    JobType();
};
