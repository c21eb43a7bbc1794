#include "OVCore/CheckLevel.h"

#include "Platform/Utilities/RawValueCoding.h"

template struct Platform::RawValueJsonCoding<OVCore::CheckLevel>;
