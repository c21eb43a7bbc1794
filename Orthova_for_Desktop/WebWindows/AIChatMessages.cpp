#include "Orthova_for_Desktop/WebWindows/AIChatMessages.h"

#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"

#include <QRegularExpression>

namespace Orthova {

using namespace Platform;

namespace {

const QString aiChatScope = QStringLiteral("DESKTOP_MAC");

QString themeRawValue(AIChatChangeThemeMessage::Theme theme) {
    return theme == AIChatChangeThemeMessage::Theme::dark ? QStringLiteral("dark") : QStringLiteral("light");
}

// The detail object of either message, the metadata read by readMetadata.
template <typename Detail, typename ReadMetadata>
Detail readAIChatDetail(const nlohmann::json &json, ReadMetadata readMetadata) {
    const JsonReader message = JsonReader(json).object();
    const JsonReader detail = message.required(QStringLiteral("detail")).object();
    Detail read;
    read.metadata = readMetadata(detail.required(QStringLiteral("metadata")).object());
    read.name = detail.required(QStringLiteral("name")).string();
    return read;
}

}  // namespace

AIChatUpdateUserTokenMessage AIChatUpdateUserTokenMessage::make(const QString &token) {
    return {.detail = {.metadata = {.useridtoken = token, .scope = aiChatScope},
                       .name = QStringLiteral("UPDATE_USER_ID_TOKEN")}};
}

AIChatChangeThemeMessage AIChatChangeThemeMessage::make(Theme theme) {
    return {.detail = {.metadata = {.theme = theme, .scope = aiChatScope}, .name = QStringLiteral("SWITCH_THEME")}};
}

void to_json(nlohmann::json &json, const AIChatUpdateUserTokenMessage &message) {
    json = {{"detail",
             {{"metadata",
               {{"useridtoken", message.detail.metadata.useridtoken.toStdString()},
                {"scope", message.detail.metadata.scope.toStdString()}}},
              {"name", message.detail.name.toStdString()}}}};
}

void from_json(const nlohmann::json &json, AIChatUpdateUserTokenMessage &message) {
    message.detail = readAIChatDetail<AIChatUpdateUserTokenMessage::Detail>(json, [](const JsonReader &metadata) {
        return AIChatUpdateUserTokenMessage::Detail::Metadata{
            .useridtoken = metadata.required(QStringLiteral("useridtoken")).string(),
            .scope = metadata.required(QStringLiteral("scope")).string()};
    });
}

void to_json(nlohmann::json &json, const AIChatChangeThemeMessage &message) {
    json = {{"detail",
             {{"metadata",
               {{"theme", themeRawValue(message.detail.metadata.theme).toStdString()},
                {"scope", message.detail.metadata.scope.toStdString()}}},
              {"name", message.detail.name.toStdString()}}}};
}

void from_json(const nlohmann::json &json, AIChatChangeThemeMessage &message) {
    message.detail = readAIChatDetail<AIChatChangeThemeMessage::Detail>(json, [](const JsonReader &metadata) {
        const JsonReader theme = metadata.required(QStringLiteral("theme"));
        const QString raw = theme.string();
        if (raw != u"dark" && raw != u"light")
            theme.fail(JsonReader::Kind::DataCorrupted, QStringLiteral("not a theme: ") + raw);
        return AIChatChangeThemeMessage::Detail::Metadata{
            .theme = raw == u"dark" ? AIChatChangeThemeMessage::Theme::dark : AIChatChangeThemeMessage::Theme::light,
            .scope = metadata.required(QStringLiteral("scope")).string()};
    });
}

QString aiChatMessageJson(const AIChatUpdateUserTokenMessage &message) {
    return QString::fromStdString(nlohmann::json(message).dump());
}

QString aiChatMessageJson(const AIChatChangeThemeMessage &message) {
    return QString::fromStdString(nlohmann::json(message).dump());
}

QString aiChatDispatchScript(const QString &json) {
    return QStringLiteral("window.dispatchEvent(\n  new CustomEvent('appEvent', ") + json + QStringLiteral(")\n);");
}

QString aiChatRedacted(const QString &text) {
    static const QRegularExpression token(QStringLiteral(R"("useridtoken"\s*:\s*"(?:[^"\\]|\\.)*")"));
    QString redacted = text;
    return redacted.replace(token, QStringLiteral(R"("useridtoken":"<redacted>")"));
}

}  // namespace Orthova
