#include "Platform/Accessibility/Wayland/SwayIpcFraming.h"

#include <cstring>

namespace Platform {

namespace {
constexpr char swayIpcMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
constexpr qsizetype swayIpcHeader = qsizetype(sizeof swayIpcMagic) + 8;
}  // namespace

bool SwayIpcFraming::append(const QByteArray &bytes) {
    if (m_broken)
        return false;
    m_pending += bytes;
    while (m_pending.size() >= swayIpcHeader) {
        if (std::memcmp(m_pending.constData(), swayIpcMagic, sizeof swayIpcMagic) != 0) {
            m_broken = true;
            return false;
        }
        uint32_t length = 0;
        uint32_t type = 0;
        std::memcpy(&length, m_pending.constData() + sizeof swayIpcMagic, 4);
        std::memcpy(&type, m_pending.constData() + sizeof swayIpcMagic + 4, 4);
        if (length > largestPayload) {
            m_broken = true;
            return false;
        }
        if (m_pending.size() - swayIpcHeader < qsizetype(length))
            break;
        m_messages.push_back({type, m_pending.mid(swayIpcHeader, qsizetype(length))});
        m_pending.remove(0, swayIpcHeader + qsizetype(length));
    }
    return true;
}

std::optional<SwayIpcMessage> SwayIpcFraming::take() {
    if (m_messages.empty())
        return std::nullopt;
    SwayIpcMessage message = std::move(m_messages.front());
    m_messages.pop_front();
    return message;
}

QByteArray SwayIpcFraming::frame(uint32_t type, const QByteArray &payload) {
    QByteArray bytes(swayIpcMagic, sizeof swayIpcMagic);
    const auto length = uint32_t(payload.size());
    bytes.append(reinterpret_cast<const char *>(&length), 4);
    bytes.append(reinterpret_cast<const char *>(&type), 4);
    return bytes + payload;
}

}  // namespace Platform
