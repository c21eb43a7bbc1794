#pragma once

#include "LocalBackend/Routes/RouteSupport.h"

#include <QString>

namespace LocalBackend {

// POST "analytics/batch" ({"items": [...]}) appends one JSON line per item to
// analytics.jsonl, and POST "crash/report" (one JSON object) one line to
// crash-reports.jsonl, both in dataFolder. Reads the configuration's "analytics" member,
// {"key": "..."}: with a key, a request whose "X-Orthova-Key" differs is refused (401).
// Throws DecodingError when that member is malformed.
void registerAnalyticsRoutes(RouteTable &routes, const nlohmann::json &configuration, const QString &dataFolder);

}  // namespace LocalBackend
