#include "OVCore/CheckLevel.h"

#include "Platform/ValueCoding/RawValueCoding.h"

template struct Platform::RawValueJsonCoding<OVCore::CheckLevel>;
