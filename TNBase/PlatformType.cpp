#include "TNBase/PlatformType.h"

#include "Platform/ValueCoding/RawValueCoding.h"

template struct Platform::RawValueJsonCoding<TNBase::PlatformType>;
