#include "AccessibilityExtensions/AXUIElementTextRanges.h"

#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AccessibilityLog.h"
#include "AccessibilityExtensions/impl/AXRequests.h"

#include <QHash>

#include <algorithm>
#include <cstdlib>

using namespace Platform;

namespace AccessibilityExtensions {

namespace {
const QString boundsForRange = QStringLiteral("AXBoundsForRange");

// Standardised edges: a negative height counts as positive.
double bottomEdge(const QRectF &rect) { return rect.normalized().bottom(); }

double topEdge(const QRectF &rect) { return rect.normalized().top(); }

// Whether two boxes sit on one line: bottoms less than half a box apart. Hosts without character
// heights (KTextEditor) give boxes whose placed bottoms differ by a pixel or two along a line;
// the next line lies a whole line further.
bool onOneLine(const QRectF &one, const QRectF &other) {
    const double slack = std::min(one.normalized().height(), other.normalized().height()) / 2;
    return std::abs(bottomEdge(one) - bottomEdge(other)) <= std::max(slack, 0.0);
}

// Collects the ranges of the visual lines of (location, length) into `lines`.
void collectLineRanges(const AXUIElement &element, TextRange range, bool breakCharacter,
                       std::vector<TextRange> &lines) {
    while (true) {
        if (range.length <= 0)
            return;
        if (range.length == 1) {
            lines.push_back({range.location, 1});
            return;
        }
        const std::optional<QRectF> first = bounds(element, {range.location, 1});
        if (!first)
            return;
        int64_t count = 2;
        for (;; ++count) {
            const std::optional<QRectF> grown = bounds(element, {range.location, count});
            if (!grown)
                return;
            if (!onOneLine(*grown, *first))
                break;
            if (count == range.length) {
                lines.push_back(range);
                return;
            }
        }
        lines.push_back({range.location, count - 1});
        const int64_t consumed = count - 1 + (breakCharacter ? 1 : 0);
        range = {range.location + consumed, range.length - consumed};
        breakCharacter = false;
    }
}

// Between an index that passes and one that fails, in either order, the passing index next to
// where the answer changes: a binary search.
template <typename Passes>
int64_t passingNextToBoundary(int64_t passing, int64_t failing, Passes passes) {
    while (std::abs(failing - passing) > 1) {
        const int64_t middle = (passing + failing) / 2;
        (passes(middle) ? passing : failing) = middle;
    }
    return passing;
}

// The bounds of single characters, each asked for once per search.
class CharacterBounds {
public:
    CharacterBounds(const AXUIElement &element, const QRectF &visible) : m_element(element), m_visible(visible) {}

    // Readable, taller than nothing, and not below the rectangle.
    bool reachesDownTo(int64_t index) {
        return usable(index, [this](const QRectF &r) { return !below(r); });
    }
    // Readable, taller than nothing, and not above the rectangle.
    bool reachesUpTo(int64_t index) {
        return usable(index, [this](const QRectF &r) { return !above(r); });
    }

private:
    bool below(const QRectF &rect) const { return bottomEdge(rect) > bottomEdge(m_visible); }
    bool above(const QRectF &rect) const { return topEdge(rect) < topEdge(m_visible); }

    template <typename Test>
    bool usable(int64_t index, Test test) {
        auto found = m_known.constFind(index);
        if (found == m_known.constEnd())
            found = m_known.insert(index, bounds(m_element, {index, 1}));
        const std::optional<QRectF> &rect = found.value();
        return rect && rect->normalized().height() > 0 && test(*rect);
    }

    const AXUIElement &m_element;
    QRectF m_visible;
    QHash<int64_t, std::optional<QRectF>> m_known;
};
}  // namespace

std::optional<QRectF> frame(const AXUIElement &element) {
    const AXResult<std::vector<AXAttributeValue>> answer = AXBackend::shared()->copyMultipleAttributeValues(
        element, {QStringLiteral("AXPosition"), QStringLiteral("AXSize")});
    if (answer.error != AXError::success || answer.value.size() != 2)
        return std::nullopt;
    const QPointF origin = unwrapPoint(answer.value[0]).value_or(QPointF(0, 0));
    const QSizeF size = unwrapSize(answer.value[1]).value_or(QSizeF(0, 0));
    return QRectF(origin, size);
}

std::optional<QRectF> bounds(const AXUIElement &element, TextRange range) {
    const AXResult<AXAttributeValue> answer = parameterizedRequest(element, boundsForRange, AXValue(range));
    if (answer.error != AXError::success)
        return std::nullopt;
    return unwrapRect(answer.value);
}

std::optional<std::vector<QRectF>> lineBounds(const AXUIElement &element, TextRange range, bool breakCharacter) {
    if (range.length <= 0)
        return std::nullopt;
    const std::optional<QRectF> whole = bounds(element, range);
    const std::optional<QRectF> first = whole ? bounds(element, {range.location, 1}) : std::nullopt;
    if (!whole || !first)
        return std::nullopt;
    if (onOneLine(*first, *whole))
        return std::vector<QRectF>{*whole};
    std::vector<TextRange> lines;
    collectLineRanges(element, range, breakCharacter, lines);
    std::vector<QRectF> rects;
    for (const TextRange &line : lines)
        if (const std::optional<QRectF> rect = bounds(element, line))
            rects.push_back(*rect);
    return rects;
}

std::optional<TextRange> visibleRange(const AXUIElement &element, TextRange range, const QRectF &rect) {
    if (const std::optional<TextRange> visible = visibleCharacterRange(element)) {
        const int64_t start = std::max(range.location, visible->location);
        const int64_t end = std::min(range.location + range.length, visible->location + visible->length);
        if (start >= end)
            return std::nullopt;
        range = {start, end - start};
    }
    if (range.length <= 0)
        return std::nullopt;
    const int64_t first = range.location;
    const int64_t last = first + range.length - 1;
    CharacterBounds characters(element, rect);
    if (!characters.reachesDownTo(first))
        return std::nullopt;

    const auto reachesDown = [&characters](int64_t index) { return characters.reachesDownTo(index); };
    const int64_t lastVisible = reachesDown(last) ? last : passingNextToBoundary(first, last, reachesDown);
    if (!characters.reachesUpTo(lastVisible))
        return std::nullopt;

    const auto reachesUp = [&characters](int64_t index) { return characters.reachesUpTo(index); };
    const int64_t firstVisible = reachesUp(first) ? first : passingNextToBoundary(lastVisible, first, reachesUp);
    if (lastVisible < firstVisible)
        return std::nullopt;
    return TextRange{firstVisible, lastVisible - firstVisible + 1};
}

std::optional<TextRange> visibleCharacterRange(const AXUIElement &element) {
    const std::optional<AXAttributeValue> read = directRead(element, QStringLiteral("AXVisibleCharacterRange"));
    if (!read)
        return std::nullopt;
    return unwrapRange(*read).value_or(TextRange{0, 0});
}

std::optional<TextRange> selectedTextRange(const AXUIElement &element) {
    const std::optional<AXAttributeValue> read = directRead(element, QStringLiteral("AXSelectedTextRange"));
    const AXValue *wrapped = read ? read->get<AXValue>() : nullptr;
    const std::optional<TextRange> range = wrapped ? wrapped->range() : std::nullopt;
    return range ? std::optional(normalizedRange(*range)) : std::nullopt;
}

std::optional<QString> selectedText(const AXUIElement &element) {
    const std::optional<AXAttributeValue> selection = directRead(element, QStringLiteral("AXSelectedTextRange"));
    if (!selection)
        return std::nullopt;
    const AXResult<AXAttributeValue> answer =
        parameterizedRequest(element, QStringLiteral("AXStringForRange"), *selection);
    if (answer.error != AXError::success || answer.value.isNull())
        return std::nullopt;
    return answer.value.description();
}

std::optional<int64_t> caretOffset(const AXUIElement &element) {
    const std::optional<AXAttributeValue> read = directRead(element, QStringLiteral("AXCaretOffset"));
    const int64_t *offset = read ? read->get<int64_t>() : nullptr;
    return offset ? std::optional(*offset) : std::nullopt;
}

void setSelectedTextRange(const AXUIElement &element, TextRange range) {
    AXBackend::shared()->setAttributeValue(element, QStringLiteral("AXSelectedTextRange"), AXValue(range));
}

std::optional<QRectF> selectedTextBounds(const AXUIElement &element) {
    const std::optional<AXAttributeValue> selection = directRead(element, QStringLiteral("AXSelectedTextRange"));
    if (!selection)
        return std::nullopt;
    const AXResult<AXAttributeValue> answer = parameterizedRequest(element, boundsForRange, *selection);
    if (answer.error != AXError::success)
        return std::nullopt;
    return unwrapRect(answer.value);
}

std::optional<TextRange> sharedCharacterRange(const AXUIElement &element) {
    const std::optional<AXAttributeValue> read = directRead(element, QStringLiteral("AXSharedCharacterRange"));
    return read ? unwrapRange(*read) : std::nullopt;
}

std::optional<int64_t> lineNumberForLocation(const AXUIElement &element, int64_t location) {
    const auto operation = operationName("lineNumberForLocation(_:)");
    const AXResult<AXAttributeValue> answer = parameterizedRequest(element, QStringLiteral("AXLineForIndex"), location);
    if (answer.error != AXError::success) {
        accessibilityLogger().error("%s > copy attribute failed", operation);
        return std::nullopt;
    }
    const std::optional<int64_t> line = AXAttributeKind<int64_t>::cast(answer.value);
    if (!line) {
        accessibilityLogger().error("%s > could not cast to Int", operation);
        return std::nullopt;
    }
    return *line;
}

std::optional<TextRange> rangeForLineAt(const AXUIElement &element, int64_t index) {
    const AXResult<AXAttributeValue> answer = parameterizedRequest(element, QStringLiteral("AXRangeForLine"), index);
    if (answer.error != AXError::success) {
        accessibilityLogger().error("%s > copy attribute failed", operationName("rangeForLineAt(index:)"));
        return std::nullopt;
    }
    return unwrapRange(answer.value);
}

std::optional<AXAttributedString> attributedTextValue(const AXUIElement &element, TextRange range) {
    const auto operation = operationName("attributedTextValue(range:)");
    const AXResult<AXAttributeValue> answer =
        parameterizedRequest(element, QStringLiteral("AXAttributedStringForRange"), AXValue(range));
    if (answer.error != AXError::success) {
        accessibilityLogger().error("%s > copy attribute failed", operation);
        return std::nullopt;
    }
    const AXAttributedString *text = answer.value.get<AXAttributedString>();
    if (!text) {
        accessibilityLogger().error("%s > could not cast to attributed string", operation);
        return std::nullopt;
    }
    return *text;
}

std::optional<QByteArray> richTextValue(const AXUIElement &element, TextRange range) {
    const auto operation = operationName("richTextValue(range:)");
    const AXResult<AXAttributeValue> answer =
        parameterizedRequest(element, QStringLiteral("AXRTFForRange"), AXValue(range));
    if (answer.error != AXError::success) {
        accessibilityLogger().error("%s > copy attribute failed", operation);
        accessibilityLogger().info("%s > available attributes > %{public}s", operation,
                                   parameterizedAttributeNamesDescription(element));
        return std::nullopt;
    }
    const QByteArray *bytes = answer.value.get<QByteArray>();
    if (!bytes) {
        accessibilityLogger().error("%s > could not cast to data", operation);
        return std::nullopt;
    }
    return *bytes;
}

QString plainTextValue(const AXUIElement &element) {
    const std::optional<AXAttributeValue> read = directRead(element, QStringLiteral("AXValue"));
    if (!read)
        return QString();
    if (const AXAttributedString *attributed = read->get<AXAttributedString>())
        return attributed->string;
    if (const QString *text = read->get<QString>())
        return *text;
    return QString();
}

TextRange normalizedRange(TextRange range) {
    if (range.length >= 0)
        return range;
    return {range.location + range.length, -range.length};
}

}  // namespace AccessibilityExtensions
