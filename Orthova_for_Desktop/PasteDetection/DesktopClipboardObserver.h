#pragma once

#include "Orthova_for_Desktop/Seams/ClipboardObserver.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace PasteDetection {

// Polls the general pasteboard's change count 7 times a second on the display-link timer and
// publishes a snapshot after each change; the first poll publishes what the pasteboard holds
// at start-up. Main actor.
class DesktopClipboardObserver final : public Orthova::ClipboardObserver {
public:
    static constexpr int pollsPerSecond = 7;

    void start() override;
    void poll();

    // CR LF, then every remaining CR, as LF.
    static QString normalizingLineBreaks(QString text);

private:
    std::optional<QString> windowTitle() const;

    bool m_started = false;
    std::optional<qint64> m_lastChangeCount;
};

}  // namespace PasteDetection
