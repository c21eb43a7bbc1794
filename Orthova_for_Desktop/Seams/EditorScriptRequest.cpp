#include "Orthova_for_Desktop/Seams/EditorScriptRequest.h"

#include "Platform/Json/Json.h"

namespace Orthova {

using namespace Platform;

void to_json(nlohmann::ordered_json &json, EditorScriptRequestCommand command) {
    switch (command) {
    case EditorScriptRequestCommand::UNDO:
        json = "UNDO";
        return;
    case EditorScriptRequestCommand::REDO:
        json = "REDO";
        return;
    case EditorScriptRequestCommand::CHECK_TEXT:
        json = "CHECK_TEXT";
        return;
    case EditorScriptRequestCommand::SEARCH:
        json = "SEARCH";
        return;
    }
}

void to_json(nlohmann::ordered_json &json, const EditorScriptDefaultRequest &request) {
    json = nlohmann::ordered_json::object();
    json["command"] = request.command;
    if (request.text)
        json["text"] = request.text->toStdString();
    if (request.isHTML)
        json["isHTML"] = *request.isHTML;
    if (request.service)
        json["service"] = request.service->toStdString();
    if (request.trackingEvent)
        json["trackingEvent"] = request.trackingEvent->toStdString();
}

}  // namespace Orthova
