#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace Orthova {

// Hands the chat page the account's id token ("empty-token" when there is none).
struct AIChatUpdateUserTokenMessage {
    struct Detail {
        struct Metadata {
            QString useridtoken;
            QString scope;
        };
        Metadata metadata;
        QString name;
    };
    Detail detail;

    static AIChatUpdateUserTokenMessage make(const QString &token);
};

// Tells the chat page the application's appearance.
struct AIChatChangeThemeMessage {
    enum class Theme {
        dark,
        light
    };
    struct Detail {
        struct Metadata {
            Theme theme = Theme::light;
            QString scope;
        };
        Metadata metadata;
        QString name;
    };
    Detail detail;

    static AIChatChangeThemeMessage make(Theme theme);
};

// The word the page gets for a missing token, and in place of the old one after an account change.
inline const QString aiChatEmptyToken = QStringLiteral("empty-token");

// Every key is required when decoding (DecodingError otherwise).
void to_json(nlohmann::json &json, const AIChatUpdateUserTokenMessage &message);
void from_json(const nlohmann::json &json, AIChatUpdateUserTokenMessage &message);
void to_json(nlohmann::json &json, const AIChatChangeThemeMessage &message);
void from_json(const nlohmann::json &json, AIChatChangeThemeMessage &message);

// The message's compact JSON text.
QString aiChatMessageJson(const AIChatUpdateUserTokenMessage &message);
QString aiChatMessageJson(const AIChatChangeThemeMessage &message);

// The script that dispatches the message to the page as the DOM event "appEvent".
QString aiChatDispatchScript(const QString &json);

// The text with the value of every "useridtoken" key replaced by "<redacted>", for logs and
// crash reports.
QString aiChatRedacted(const QString &text);

}  // namespace Orthova
