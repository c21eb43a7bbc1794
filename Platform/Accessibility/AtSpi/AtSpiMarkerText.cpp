#include "Platform/Accessibility/AtSpi/AtSpiMarkerText.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace Platform {

namespace {
// Deeper trees are cut off, as a loop in a broken tree would be.
constexpr int depthLimit = 64;

int64_t end(TextRange range) { return range.location + range.length; }
}  // namespace

AXTextMarker encodeAtSpiMarker(const AtSpiMarkerPosition &position) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << position.element << qint64(position.offset);
    return AXTextMarker(bytes);
}

std::optional<AtSpiMarkerPosition> decodeAtSpiMarker(const AXTextMarker &marker) {
    QDataStream stream(marker.bytes());
    AtSpiMarkerPosition position;
    qint64 offset = 0;
    stream >> position.element >> offset;
    if (stream.status() != QDataStream::Ok || !stream.atEnd() || position.element.isEmpty())
        return std::nullopt;
    position.offset = offset;
    return position;
}

AtSpiMarkerText AtSpiMarkerText::of(AtSpiTextTree &tree, const AXUIElement &root) {
    AtSpiMarkerText result;
    result.append(tree, root, 0);
    return result;
}

void AtSpiMarkerText::append(AtSpiTextTree &tree, const AXUIElement &element, int depth) {
    const int64_t start = m_text.size();
    if (const std::optional<QString> text = tree.leafText(element)) {
        m_text += *text;
        m_leaves.emplace_back(element, TextRange{start, text->size()});
    } else if (depth < depthLimit) {
        for (const AXUIElement &child : tree.children(element))
            append(tree, child, depth + 1);
    }
    m_spans.emplace_back(element.description(), TextRange{start, m_text.size() - start});
}

std::optional<TextRange> AtSpiMarkerText::spanOf(const QString &element) const {
    const auto found =
        std::find_if(m_spans.begin(), m_spans.end(), [&](const auto &span) { return span.first == element; });
    return found == m_spans.end() ? std::nullopt : std::optional(found->second);
}

std::optional<int64_t> AtSpiMarkerText::indexOf(const AtSpiMarkerPosition &position) const {
    const std::optional<TextRange> span = spanOf(position.element);
    if (!span || position.offset < 0 || position.offset > span->length)
        return std::nullopt;
    return span->location + position.offset;
}

std::vector<std::pair<AXUIElement, TextRange>> AtSpiMarkerText::leavesOf(TextRange range) const {
    std::vector<std::pair<AXUIElement, TextRange>> found;
    if (range.location < 0 || range.length < 0 || end(range) > m_text.size())
        return found;
    if (range.length == 0) {
        // A place between two leaves belongs to the one it starts.
        const std::pair<AXUIElement, TextRange> *last = nullptr;
        for (const auto &leaf : m_leaves) {
            if (leaf.second.location <= range.location && range.location < end(leaf.second))
                return {{leaf.first, TextRange{range.location - leaf.second.location, 0}}};
            if (end(leaf.second) == range.location)
                last = &leaf;
        }
        if (last)
            found.push_back({last->first, TextRange{last->second.length, 0}});
        return found;
    }
    for (const auto &[leaf, span] : m_leaves) {
        const int64_t start = std::max(range.location, span.location);
        const int64_t stop = std::min(end(range), end(span));
        if (start < stop)
            found.push_back({leaf, TextRange{start - span.location, stop - start}});
    }
    return found;
}

}  // namespace Platform
