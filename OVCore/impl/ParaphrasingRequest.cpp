#include "OVCore/impl/ParaphrasingRequest.h"

namespace OVCore {

using JavascriptRuntime::JSArgument;

JSArgument paraphrasingRequest(const QStringList &texts, MultiSentenceParaphrasingMode mode, std::int32_t variantsCount,
                               const std::optional<QString> &customCommandInput) {
    JSArgument::List textObjects;
    textObjects.reserve(std::size_t(texts.size()));
    for (const QString &text : texts)
        textObjects.emplace_back(JSArgument::Map{
            {QStringLiteral("pre"), QString()}, {QStringLiteral("text"), text}, {QStringLiteral("post"), QString()}});
    return JSArgument::Map{
        {QStringLiteral("command"), mode.rawValue()},
        {QStringLiteral("customCommandInput"), customCommandInput.value_or(QString())},
        {QStringLiteral("variantsCount"), variantsCount},
        {QStringLiteral("texts"), std::move(textObjects)},
    };
}

}  // namespace OVCore
