#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace Orthova {

// What the web editor page is asked to do.
enum class EditorScriptRequestCommand {
    UNDO,
    REDO,
    CHECK_TEXT,
    SEARCH
};

// A request to the web editor page, handed over as a JSON object.
struct EditorScriptDefaultRequest {
    EditorScriptRequestCommand command;
    // The editor text; HTML when isHTML is true.
    std::optional<QString> text = std::nullopt;
    std::optional<bool> isHTML = std::nullopt;
    std::optional<QString> service = std::nullopt;
    // Where the text came from, e.g. "mac:shortcut".
    std::optional<QString> trackingEvent = std::nullopt;
};

// Keys in field order, absent fields left out (never null); ordered_json keeps that order.
void to_json(nlohmann::ordered_json &json, EditorScriptRequestCommand command);
void to_json(nlohmann::ordered_json &json, const EditorScriptDefaultRequest &request);

}  // namespace Orthova
