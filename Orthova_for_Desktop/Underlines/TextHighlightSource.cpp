#include "Orthova_for_Desktop/Underlines/TextHighlightSource.h"

#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"

#include <QPointer>

namespace Orthova {

std::shared_ptr<TextHighlightSource> TextHighlightSource::makeStandIn() {
    return std::make_shared<TextHighlightSource>();
}

std::function<void()> TextHighlightSource::showHighlight(Platform::TextRange range,
                                                         const Platform::AXUIElement &element, RuleType type) {
    const quint64 id = m_nextId++;
    const auto lines = AccessibilityExtensions::lineBounds(element, range).value_or(std::vector<QRectF>{});
    m_requests.emplace(id, Request{type, QList<QRectF>(lines.begin(), lines.end())});
    appLogger(u"TextHighlightSource")
        .info("show highlight type=%s requests=%ld", type.rawValue().toUtf8().constData(), long(m_requests.size()));
    Q_EMIT highlightsChanged();
    return [source = QPointer<TextHighlightSource>(this), id] {
        if (source)
            source->remove(id);
    };
}

QList<Highlight> TextHighlightSource::highlights() const {
    QList<Highlight> all;
    for (const auto &[id, request] : m_requests) {
        for (const QRectF &line : request.lines)
            all.append({line, request.type});
    }
    return all;
}

void TextHighlightSource::remove(quint64 id) {
    if (m_requests.erase(id))
        Q_EMIT highlightsChanged();
}

}  // namespace Orthova

#include "moc_TextHighlightSource.cpp"
