#pragma once

#include "Platform/Json/Json.h"

#include <QVariant>

namespace Orthova {

// A property value as the analytics client sends it: texts, numbers, Booleans, lists and maps
// as themselves, dates as ISO 8601 text, an invalid or null value as null.
nlohmann::ordered_json analyticsJson(const QVariant &value);

}  // namespace Orthova
