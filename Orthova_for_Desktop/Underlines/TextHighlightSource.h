#pragma once

#include "Orthova_for_Desktop/Proposals/RuleType.h"
#include "Orthova_for_Desktop/Underlines/UnderlineWindow.h"
#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/TextRange.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>

namespace Orthova {

// The text highlights on the screen overlay: translucent fills over ranges of an element's
// text, each registered until its remover runs. Main thread.
class TextHighlightSource : public QObject, public Platform::SharedService<TextHighlightSource> {
    Q_OBJECT

public:
    // The real source, with no highlight: the program installs none.
    static std::shared_ptr<TextHighlightSource> makeStandIn();

    // Registers a highlight of the range's lines and logs it; the returned action removes it
    // again, and does nothing once this source is gone.
    std::function<void()> showHighlight(Platform::TextRange range, const Platform::AXUIElement &element, RuleType type);

    // One fill per line of every registered range, in accessibility space.
    QList<Highlight> highlights() const;

Q_SIGNALS:
    void highlightsChanged();

private:
    struct Request {
        RuleType type;
        QList<QRectF> lines;
    };

    void remove(quint64 id);

    std::map<quint64, Request> m_requests;
    quint64 m_nextId = 1;
};

}  // namespace Orthova
