#include "TNBase/PlatformType.h"

#include "Platform/Utilities/RawValueCoding.h"

template struct Platform::RawValueJsonCoding<TNBase::PlatformType>;
