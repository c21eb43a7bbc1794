#include "Orthova_for_Desktop/PlayerView/ClipPlayerMessages.h"

#include "Orthova_for_Desktop/PlayerView/SharedFrame.h"
#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"

using Platform::DecodingError;
using Platform::JsonReader;

namespace Orthova {

namespace {
const QString kindKey = QStringLiteral("kind");
const QString frameKind = QStringLiteral("frame");
const QString frameTakenKind = QStringLiteral("frame-taken");

// The message's kind, when it is an object with one.
std::optional<QString> kindOf(const nlohmann::json &message) {
    try {
        return JsonReader(message).object().required(kindKey).string();
    } catch (const DecodingError &) {
        return std::nullopt;
    }
}
}  // namespace

nlohmann::json clipPlayerFrameMessage(QSize size) {
    return {{kindKey.toStdString(), frameKind.toStdString()}, {"width", size.width()}, {"height", size.height()}};
}

nlohmann::json clipPlayerFrameTakenMessage() { return {{kindKey.toStdString(), frameTakenKind.toStdString()}}; }

std::optional<QSize> clipPlayerFrameSize(const nlohmann::json &message) {
    if (kindOf(message) != frameKind)
        return std::nullopt;
    try {
        const JsonReader reader(message);
        return QSize(int(reader.required(QStringLiteral("width")).integer(1, SharedFrame::maximumWidth)),
                     int(reader.required(QStringLiteral("height")).integer(1, SharedFrame::maximumHeight)));
    } catch (const DecodingError &) {
        return std::nullopt;
    }
}

bool isClipPlayerFrameTaken(const nlohmann::json &message) { return kindOf(message) == frameTakenKind; }

}  // namespace Orthova
