#include "OVCore/CheckLevel.h"

#include "Orthova_for_Desktop/Languages/RawValueCoding.h"

template struct Orthova::RawValueJsonCoding<OVCore::CheckLevel>;
