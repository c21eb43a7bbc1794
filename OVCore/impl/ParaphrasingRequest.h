#pragma once

#include "JavascriptRuntime/JSArgument.h"
#include "OVCore/MultiSentenceParaphrasingMode.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace OVCore {

// The object the engine's AI command call takes for a multi-sentence rephrasing: "command"
// (the mode's raw value), "customCommandInput" (the empty text when there is none),
// "variantsCount" and "texts", one {"pre": "", "text": <text>, "post": ""} per text in order.
JavascriptRuntime::JSArgument paraphrasingRequest(const QStringList &texts, MultiSentenceParaphrasingMode mode,
                                                  std::int32_t variantsCount,
                                                  const std::optional<QString> &customCommandInput);

}  // namespace OVCore
