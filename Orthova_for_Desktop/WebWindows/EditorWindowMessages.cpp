#include "Orthova_for_Desktop/WebWindows/EditorWindowMessages.h"

#include "Platform/Json/Json.h"

#include <QRegularExpression>

#include <array>
#include <utility>

namespace Orthova {

namespace {
using Json = nlohmann::json;

constexpr std::array<std::pair<EditorWindowCommand::Kind, const char *>, 8> commandNames{{
    {EditorWindowCommand::Kind::show, "show"},
    {EditorWindowCommand::Kind::hide, "hide"},
    {EditorWindowCommand::Kind::pageRequest, "pageRequest"},
    {EditorWindowCommand::Kind::openSettings, "openSettings"},
    {EditorWindowCommand::Kind::reload, "reload"},
    {EditorWindowCommand::Kind::resetSession, "resetSession"},
    {EditorWindowCommand::Kind::close, "close"},
    {EditorWindowCommand::Kind::shortcuts, "shortcuts"},
}};

// Named as the page names them (the commands' own to_json).
constexpr std::array requestCommands{EditorScriptRequestCommand::UNDO, EditorScriptRequestCommand::REDO,
                                     EditorScriptRequestCommand::CHECK_TEXT, EditorScriptRequestCommand::SEARCH};

std::optional<EditorScriptRequestCommand> requestCommandNamed(const Json &json) {
    if (!json.is_string())
        return std::nullopt;
    for (const EditorScriptRequestCommand command : requestCommands)
        if (nlohmann::ordered_json(command).get_ref<const std::string &>() == json.get_ref<const std::string &>())
            return command;
    return std::nullopt;
}

constexpr std::array<std::pair<WebLoadingState, const char *>, 3> loadingNames{{
    {WebLoadingState::loading, "loading"},
    {WebLoadingState::done, "done"},
    {WebLoadingState::error, "error"},
}};

constexpr std::array<std::pair<EditorWindowEvent::Kind, const char *>, 5> eventNames{{
    {EditorWindowEvent::Kind::ready, "ready"},
    {EditorWindowEvent::Kind::loading, "loading"},
    {EditorWindowEvent::Kind::closed, "closed"},
    {EditorWindowEvent::Kind::shortcut, "shortcut"},
    {EditorWindowEvent::Kind::signIn, "signIn"},
}};

// Longer than any key sequence's text ("Ctrl+Alt+Shift+Backspace").
constexpr std::size_t maximumKeySequenceLength = 40;

bool isKeySequenceText(const Json &json) {
    return json.is_string() && !json.get_ref<const std::string &>().empty() &&
           json.get_ref<const std::string &>().size() <= maximumKeySequenceLength;
}

template <typename Value, std::size_t count>
const char *nameOf(const std::array<std::pair<Value, const char *>, count> &names, Value value) {
    for (const auto &[known, name] : names)
        if (known == value)
            return name;
    return "";
}

template <typename Value, std::size_t count>
std::optional<Value> valueNamed(const std::array<std::pair<Value, const char *>, count> &names, const Json &json) {
    if (!json.is_string())
        return std::nullopt;
    const std::string &text = json.get_ref<const std::string &>();
    for (const auto &[value, name] : names)
        if (text == name)
            return value;
    return std::nullopt;
}

// An absent or null field is nothing; a present one must be a string.
bool readOptionalString(const Json &object, const char *key, std::optional<QString> &into) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return true;
    if (!found->is_string())
        return false;
    into = QString::fromStdString(found->get<std::string>());
    return true;
}

// Settings sections are words such as "account" or "style-guide".
bool isPlainWord(const QString &section) {
    static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9_-]{0,64}$"));
    return word.match(section).hasMatch();
}

// As the page takes it.
Json encodeRequest(const EditorScriptDefaultRequest &request) { return Json(nlohmann::ordered_json(request)); }

std::optional<EditorScriptDefaultRequest> decodeRequest(const Json &json) {
    if (!json.is_object() || !json.contains("command"))
        return std::nullopt;
    const std::optional<EditorScriptRequestCommand> command = requestCommandNamed(json["command"]);
    if (!command)
        return std::nullopt;
    EditorScriptDefaultRequest request{*command};
    if (const auto isHTML = json.find("isHTML"); isHTML != json.end() && !isHTML->is_null()) {
        if (!isHTML->is_boolean())
            return std::nullopt;
        request.isHTML = isHTML->get<bool>();
    }
    if (!readOptionalString(json, "text", request.text) || !readOptionalString(json, "service", request.service) ||
        !readOptionalString(json, "trackingEvent", request.trackingEvent))
        return std::nullopt;
    return request;
}
}  // namespace

Json encodeEditorWindowCommand(const EditorWindowCommand &command) {
    Json json{{"type", nameOf(commandNames, command.kind)}};
    if (command.request)
        json["request"] = encodeRequest(*command.request);
    if (command.section)
        json["section"] = command.section->toStdString();
    if (command.kind == EditorWindowCommand::Kind::shortcuts) {
        json["keySequences"] = Json::array();
        for (const QString &keySequence : command.keySequences)
            json["keySequences"].push_back(keySequence.toStdString());
    }
    return json;
}

std::optional<EditorWindowCommand> decodeEditorWindowCommand(const Json &message) {
    if (!message.is_object() || !message.contains("type"))
        return std::nullopt;
    const std::optional<EditorWindowCommand::Kind> kind = valueNamed(commandNames, message["type"]);
    if (!kind)
        return std::nullopt;
    EditorWindowCommand command{*kind};
    if (*kind == EditorWindowCommand::Kind::pageRequest) {
        command.request = message.contains("request") ? decodeRequest(message["request"]) : std::nullopt;
        if (!command.request)
            return std::nullopt;
    }
    if (*kind == EditorWindowCommand::Kind::openSettings && (!readOptionalString(message, "section", command.section) ||
                                                             (command.section && !isPlainWord(*command.section))))
        return std::nullopt;
    if (*kind == EditorWindowCommand::Kind::shortcuts) {
        const auto keySequences = message.find("keySequences");
        if (keySequences == message.end() || !keySequences->is_array() ||
            keySequences->size() > std::size_t(EditorWindowCommand::maximumShortcuts))
            return std::nullopt;
        for (const Json &keySequence : *keySequences) {
            if (!isKeySequenceText(keySequence))
                return std::nullopt;
            command.keySequences.append(QString::fromStdString(keySequence.get<std::string>()));
        }
    }
    return command;
}

Json encodeEditorWindowEvent(const EditorWindowEvent &event) {
    Json json{{"type", nameOf(eventNames, event.kind)}};
    if (event.kind == EditorWindowEvent::Kind::loading)
        json["state"] = nameOf(loadingNames, event.loadingState);
    if (event.kind == EditorWindowEvent::Kind::shortcut)
        json["keySequence"] = event.keySequence.toStdString();
    return json;
}

std::optional<EditorWindowEvent> decodeEditorWindowEvent(const Json &message) {
    if (!message.is_object() || !message.contains("type"))
        return std::nullopt;
    const std::optional<EditorWindowEvent::Kind> kind = valueNamed(eventNames, message["type"]);
    if (!kind)
        return std::nullopt;
    EditorWindowEvent event{*kind};
    if (*kind == EditorWindowEvent::Kind::loading) {
        const std::optional<WebLoadingState> state =
            message.contains("state") ? valueNamed(loadingNames, message["state"]) : std::nullopt;
        if (!state)
            return std::nullopt;
        event.loadingState = *state;
    }
    if (*kind == EditorWindowEvent::Kind::shortcut) {
        const auto keySequence = message.find("keySequence");
        if (keySequence == message.end() || !isKeySequenceText(*keySequence))
            return std::nullopt;
        event.keySequence = QString::fromStdString(keySequence->get<std::string>());
    }
    return event;
}

}  // namespace Orthova
