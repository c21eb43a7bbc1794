#pragma once

#include <QSize>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace Orthova {

// The lines between the program and its clip player process. The player: a frame of this size is
// in the shared frame. The program: it took that frame, the next may come.
nlohmann::json clipPlayerFrameMessage(QSize size);
nlohmann::json clipPlayerFrameTakenMessage();

// The size a frame message gives, when the message is one and the size one the shared frame holds.
std::optional<QSize> clipPlayerFrameSize(const nlohmann::json &message);
bool isClipPlayerFrameTaken(const nlohmann::json &message);

}  // namespace Orthova
