// What the simulated desktop's elements answer: their attributes, text and markers, and writes.
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"

#include "Platform/Accessibility/Simulated/impl/SimulatedElementReference.h"
#include "Platform/Accessibility/Simulated/impl/SimulatedNode.h"
#include "Platform/Accessibility/Simulated/impl/SimulatedTextMarkers.h"
#include "Platform/Accessibility/Simulated/impl/SimulatedWebText.h"

#include <algorithm>

namespace Platform {

namespace {
using Answer = AXResult<AXAttributeValue>;

Answer value(AXAttributeValue answer) { return {AXError::success, std::move(answer)}; }

Answer failure(AXError error) { return {error, {}}; }

const QString webAreaRole = QStringLiteral("AXWebArea");

// Attributes a node may compute; listed by copyAttributeNames when the node answers them.
const QStringList computedNames = {
    QStringLiteral("AXRole"),
    QStringLiteral("AXParent"),
    QStringLiteral("AXChildren"),
    QStringLiteral("AXWindow"),
    QStringLiteral("AXTopLevelUIElement"),
    QStringLiteral("AXPosition"),
    QStringLiteral("AXSize"),
    QStringLiteral("AXMinimized"),
    QStringLiteral("AXTitle"),
    QStringLiteral("AXWindows"),
    QStringLiteral("AXFocusedUIElement"),
    QStringLiteral("AXFocusedWindow"),
    QStringLiteral("AXMainWindow"),
    QStringLiteral("AXFocused"),
    QStringLiteral("AXValue"),
    QStringLiteral("AXNumberOfCharacters"),
    QStringLiteral("AXSelectedTextRange"),
    QStringLiteral("AXSelectedText"),
    QStringLiteral("AXVisibleCharacterRange"),
    QStringLiteral("AXStartTextMarker"),
    QStringLiteral("AXEndTextMarker"),
    QStringLiteral("AXSelectedTextMarkerRange"),
};

const QStringList rangeTextNames = {QStringLiteral("AXStringForRange"), QStringLiteral("AXAttributedStringForRange"),
                                    QStringLiteral("AXRTFForRange")};
const QStringList layoutNames = {QStringLiteral("AXBoundsForRange"), QStringLiteral("AXLineForIndex"),
                                 QStringLiteral("AXRangeForLine")};
const QStringList markerNames = {QStringLiteral("AXStringForTextMarkerRange"), QStringLiteral("AXIndexForTextMarker"),
                                 QStringLiteral("AXTextMarkerForIndex"),
                                 QStringLiteral("AXTextMarkerRangeForUIElement"),
                                 QStringLiteral("AXBoundsForTextMarkerRange")};

std::optional<TextRange> rangeParameter(const AXAttributeValue &parameter) {
    const AXValue *wrapped = parameter.get<AXValue>();
    return wrapped ? wrapped->range() : std::nullopt;
}

bool lies(TextRange range, int64_t length) {
    return range.location >= 0 && range.length >= 0 && range.location <= length - range.length;
}

// Just enough rich text for a reader to find the characters again.
QByteArray richText(const QString &text) {
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}')
            rtf += QByteArray("\\") + char(unit);
        else if (unit == u'\n')
            rtf += "\\par ";
        else if (unit >= 0x20 && unit < 0x80)
            rtf += char(unit);
        else
            rtf += "\\u" + QByteArray::number(int16_t(unit)) + '?';
    }
    return rtf + '}';
}
}  // namespace

bool SimulatedDesktop::isWebArea(const SimulatedNode &candidate) const { return candidate.role == webAreaRole; }

std::optional<QString> SimulatedDesktop::shownText(const SimulatedNode &shown) const {
    if (isWebArea(shown))
        return flattenWebArea(shown, [this](uint64_t id) { return node(id); }).text;
    return shown.text;
}

std::shared_ptr<const SimulatedTextLayout> SimulatedDesktop::layout(const SimulatedNode &shown) const {
    if (!shown.frame || m_cellSize.isEmpty())
        return nullptr;
    if (isWebArea(shown))
        return std::make_shared<const SimulatedTextLayout>(*shownText(shown), *shown.frame, m_cellSize,
                                                           shown.scrollOffset);
    if (!shown.text)
        return nullptr;
    if (!shown.layout)
        shown.layout =
            std::make_shared<const SimulatedTextLayout>(*shown.text, *shown.frame, m_cellSize, shown.scrollOffset);
    return shown.layout;
}

// --- Attributes -----------------------------------------------------------------------------

AXResult<AXAttributeValue> SimulatedDesktop::readAttribute(const SimulatedNode *found, const QString &attribute) {
    if (const auto error = injected(found ? found->id : m_systemWide, attribute))
        return failure(*error);
    if (!found)
        return systemWideAttribute(attribute);
    const auto stored = found->attributes.constFind(attribute);
    if (stored != found->attributes.constEnd())
        return value(stored.value());
    return computedAttribute(*found, attribute);
}

AXResult<AXAttributeValue> SimulatedDesktop::systemWideAttribute(const QString &attribute) const {
    if (attribute == u"AXRole")
        return value(QStringLiteral("AXSystemWide"));
    const SimulatedApplication *front = m_frontmost ? application(*m_frontmost) : nullptr;
    if (attribute == u"AXFocusedApplication")
        return front ? value(handle(*node(front->root))) : failure(AXError::noValue);
    if (attribute == u"AXFocusedUIElement") {
        const SimulatedNode *focused = front && front->focused ? node(*front->focused) : nullptr;
        return focused ? value(handle(*focused)) : failure(AXError::noValue);
    }
    return failure(AXError::attributeUnsupported);
}

AXResult<AXAttributeValue> SimulatedDesktop::computedAttribute(const SimulatedNode &asked,
                                                               const QString &attribute) const {
    const SimulatedApplication *owner = application(asked.pid);
    const bool isApplication = owner && owner->root == asked.id;
    const auto element = [this](std::optional<uint64_t> id) -> Answer {
        const SimulatedNode *found = id ? node(*id) : nullptr;
        return found ? value(handle(*found)) : failure(AXError::noValue);
    };
    const auto elements = [this](const std::vector<uint64_t> &ids) {
        AXAttributeValue::List list;
        for (const uint64_t id : ids)
            if (const SimulatedNode *found = node(id))
                list.emplace_back(handle(*found));
        return value(std::move(list));
    };

    if (attribute == u"AXRole")
        return asked.role ? value(*asked.role) : failure(AXError::attributeUnsupported);
    if (attribute == u"AXChildren")
        return elements(asked.children);
    if (attribute == u"AXPosition" && asked.frame)
        return value(AXValue(asked.frame->topLeft()));
    if (attribute == u"AXSize" && asked.frame)
        return value(AXValue(asked.frame->size()));
    if (attribute == u"AXMinimized" && asked.windowNumber)
        return value(asked.miniaturized);

    if (isApplication) {
        if (attribute == u"AXTitle" && owner->state->localizedName)
            return value(*owner->state->localizedName);
        if (attribute == u"AXWindows")
            return elements(owner->windows);
        if (attribute == u"AXFocusedUIElement")
            return element(owner->focused);
        if (attribute == u"AXFocusedWindow" || attribute == u"AXMainWindow") {
            const SimulatedNode *focused = owner->focused ? node(*owner->focused) : nullptr;
            const SimulatedNode *window = focused ? windowOf(*focused) : nullptr;
            if (window)
                return value(handle(*window));
            return element(owner->windows.empty() ? std::nullopt : std::optional(owner->windows.front()));
        }
        return failure(AXError::attributeUnsupported);
    }

    if (attribute == u"AXParent")
        return element(asked.parent);
    if (attribute == u"AXWindow" || attribute == u"AXTopLevelUIElement") {
        const SimulatedNode *window = windowOf(asked);
        return window ? value(handle(*window)) : failure(AXError::noValue);
    }
    if (attribute == u"AXFocused")
        return value(owner && owner->focused == asked.id);

    if (isWebArea(asked)) {
        const int64_t length = shownText(asked)->size();
        const auto marker = [&asked](int64_t index) { return encodeSimulatedMarker({asked.id, index}); };
        if (attribute == u"AXStartTextMarker")
            return value(marker(0));
        if (attribute == u"AXEndTextMarker")
            return value(marker(length));
        if (attribute == u"AXSelectedTextMarkerRange")
            return value(
                packTextMarkerRange(marker(asked.markerSelection.first), marker(asked.markerSelection.second)));
    } else if (asked.text) {
        if (attribute == u"AXValue")
            return value(*asked.text);
        if (attribute == u"AXNumberOfCharacters")
            return value(asked.text->size());
        if (attribute == u"AXSelectedTextRange")
            return value(AXValue(asked.selection));
        if (attribute == u"AXSelectedText") {
            const int64_t start = std::min(asked.selection.location, asked.selection.location + asked.selection.length);
            return value(asked.text->mid(start, std::abs(asked.selection.length)));
        }
    }
    if (attribute == u"AXVisibleCharacterRange")
        if (const auto shown = layout(asked))
            return value(AXValue(shown->visibleCharacterRange()));
    return failure(AXError::attributeUnsupported);
}

AXResult<AXAttributeValue> SimulatedDesktop::parameterizedAttribute(const SimulatedNode &asked,
                                                                    const QString &attribute,
                                                                    const AXAttributeValue &parameter) const {
    if (isWebArea(asked) && markerNames.contains(attribute))
        return markerAttribute(asked, attribute, parameter);
    const std::optional<QString> text = shownText(asked);
    if (!text)
        return failure(AXError::parameterizedAttributeUnsupported);
    if (rangeTextNames.contains(attribute)) {
        const auto range = rangeParameter(parameter);
        if (!range || !lies(*range, text->size()))
            return failure(AXError::illegalArgument);
        const QString part = text->mid(range->location, range->length);
        if (attribute == u"AXStringForRange")
            return value(part);
        if (attribute == u"AXAttributedStringForRange")
            return value(AXAttributedString{part});
        return value(richText(part));
    }
    const auto shown = layout(asked);
    if (!shown || !layoutNames.contains(attribute))
        return failure(AXError::parameterizedAttributeUnsupported);
    if (attribute == u"AXBoundsForRange") {
        const auto range = rangeParameter(parameter);
        if (const auto overridden = range ? overriddenBounds(asked.id, *range) : std::nullopt)
            return value(AXValue(*overridden));
        const auto bounds = range ? shown->bounds(*range) : std::nullopt;
        return bounds ? value(AXValue(*bounds)) : failure(AXError::illegalArgument);
    }
    const int64_t *number = parameter.get<int64_t>();
    if (attribute == u"AXLineForIndex") {
        const auto line = number ? shown->lineForIndex(*number) : std::nullopt;
        return line ? value(*line) : failure(AXError::illegalArgument);
    }
    const auto range = number ? shown->rangeForLine(*number) : std::nullopt;
    return range ? value(AXValue(*range)) : failure(AXError::illegalArgument);
}

std::optional<QRectF> SimulatedDesktop::overriddenBounds(uint64_t node, TextRange range) const {
    const auto found = m_boundsOverrides.find({node, range.location, range.length});
    return found == m_boundsOverrides.end() ? std::nullopt : std::optional(found->second);
}

AXResult<AXAttributeValue> SimulatedDesktop::markerAttribute(const SimulatedNode &webArea, const QString &attribute,
                                                             const AXAttributeValue &parameter) const {
    const SimulatedWebText web = flattenWebArea(webArea, [this](uint64_t id) { return node(id); });
    const int64_t length = web.text.size();
    const auto marker = [&webArea](int64_t index) { return encodeSimulatedMarker({webArea.id, index}); };
    const auto indexOf = [&](const AXTextMarker &asked) -> std::optional<int64_t> {
        const auto position = decodeSimulatedMarker(asked);
        if (!position || position->webArea != webArea.id || position->index < 0 || position->index > length)
            return std::nullopt;
        return position->index;
    };
    // The span of a marker range, start first.
    const auto span = [&]() -> std::optional<TextRange> {
        const auto *range = parameter.get<AXTextMarkerRange>();
        const auto markers = range ? unpackTextMarkerRange(*range) : std::nullopt;
        const auto start = markers ? indexOf(markers->first) : std::nullopt;
        const auto end = markers ? indexOf(markers->second) : std::nullopt;
        if (!start || !end)
            return std::nullopt;
        return TextRange{std::min(*start, *end), std::abs(*end - *start)};
    };

    if (attribute == u"AXIndexForTextMarker") {
        const auto *asked = parameter.get<AXTextMarker>();
        const auto index = asked ? indexOf(*asked) : std::nullopt;
        return index ? value(*index) : failure(AXError::illegalArgument);
    }
    if (attribute == u"AXTextMarkerForIndex") {
        const int64_t *index = parameter.get<int64_t>();
        return index && *index >= 0 && *index <= length ? value(marker(*index)) : failure(AXError::illegalArgument);
    }
    if (attribute == u"AXTextMarkerRangeForUIElement") {
        const auto *other = parameter.get<AXUIElement>();
        const auto *reference = other ? other->referenceAs<SimulatedElementReference>() : nullptr;
        const auto found = reference ? web.spans.constFind(reference->node) : web.spans.constEnd();
        if (found == web.spans.constEnd())
            return failure(AXError::illegalArgument);
        return value(packTextMarkerRange(marker(found->location), marker(found->location + found->length)));
    }
    const auto asked = span();
    if (!asked)
        return failure(AXError::illegalArgument);
    if (attribute == u"AXStringForTextMarkerRange")
        return value(web.text.mid(asked->location, asked->length));
    if (const auto overridden = overriddenBounds(webArea.id, *asked))
        return value(AXValue(*overridden));
    const auto shown = layout(webArea);
    const auto bounds = shown ? shown->bounds(*asked) : std::nullopt;
    return bounds ? value(AXValue(*bounds)) : failure(AXError::parameterizedAttributeUnsupported);
}

AXError SimulatedDesktop::writeAttribute(SimulatedNode &target, const QString &attribute,
                                         const AXAttributeValue &newValue, std::vector<Delivery> &deliveries) {
    SimulatedApplication *owner = application(target.pid);
    const bool isApplication = owner && owner->root == target.id;
    if (attribute == u"AXFocused" && !isApplication) {
        const bool *focus = newValue.get<bool>();
        if (!focus)
            return AXError::illegalArgument;
        if (*focus && !m_focusRefused.contains(target.id))
            setFocus(target, deliveries);
        return AXError::success;
    }
    if (attribute == u"AXFocusedUIElement" && isApplication) {
        const auto *focused = newValue.get<AXUIElement>();
        SimulatedNode *inside = focused ? node(*focused) : nullptr;
        if (!inside || inside->pid != target.pid)
            return AXError::illegalArgument;
        if (!m_focusRefused.contains(inside->id))
            setFocus(*inside, deliveries);
        return AXError::success;
    }
    if ((attribute == u"AXEnhancedUserInterface" || attribute == u"AXManualAccessibility") && isApplication) {
        if (!newValue.get<bool>())
            return AXError::illegalArgument;
        target.attributes.insert(attribute, newValue);
        return AXError::success;
    }
    if (attribute == u"AXSelectedTextRange" && target.text && !isWebArea(target)) {
        const auto range = rangeParameter(newValue);
        if (!range || !lies(*range, target.text->size()))
            return AXError::illegalArgument;
        target.selection = *range;
        collectDeliveries(target, QStringLiteral("AXSelectedTextChanged"), deliveries);
        return AXError::success;
    }
    // Written over the selection, as an editable text interface takes it.
    if (attribute == u"AXSelectedText" && target.text && !isWebArea(target) &&
        !target.attributes.contains(QStringLiteral("AXValue"))) {
        const QString *text = newValue.get<QString>();
        if (!text || !lies(target.selection, target.text->size()))
            return AXError::illegalArgument;
        target.text->replace(target.selection.location, target.selection.length, *text);
        target.layout.reset();
        target.selection = TextRange{target.selection.location + text->size(), 0};
        collectDeliveries(target, QStringLiteral("AXValueChanged"), deliveries);
        return AXError::success;
    }
    if (attribute == u"AXValue" && target.text && !target.attributes.contains(attribute)) {
        const QString *text = newValue.get<QString>();
        if (!text)
            return AXError::illegalArgument;
        target.text = *text;
        target.layout.reset();
        target.selection = TextRange{text->size(), 0};
        collectDeliveries(target, QStringLiteral("AXValueChanged"), deliveries);
        return AXError::success;
    }
    if (attribute == u"AXSelectedTextMarkerRange" && isWebArea(target)) {
        const int64_t length = shownText(target)->size();
        const auto indexOf = [&](const AXTextMarker &marker) -> int64_t {
            const auto position = decodeSimulatedMarker(marker);
            const bool inside =
                position && position->webArea == target.id && position->index >= 0 && position->index <= length;
            return inside ? position->index : -1;
        };
        const auto *range = newValue.get<AXTextMarkerRange>();
        const auto markers = range ? unpackTextMarkerRange(*range) : std::nullopt;
        const int64_t start = markers ? indexOf(markers->first) : -1;
        const int64_t end = markers ? indexOf(markers->second) : -1;
        if (start < 0 || end < 0)
            return AXError::illegalArgument;
        target.markerSelection = {start, end};
        collectDeliveries(target, QStringLiteral("AXSelectedTextChanged"), deliveries);
        return AXError::success;
    }
    if (target.attributes.contains(attribute)) {
        target.attributes.insert(attribute, newValue);
        return AXError::success;
    }
    return AXError::attributeUnsupported;
}

AXResult<QStringList> SimulatedDesktop::copyAttributeNames(const AXUIElement &element) {
    Lock lock(m_mutex);
    const SimulatedNode *found = nullptr;
    if (const AXError error = admit(element, QStringLiteral("copyAttributeNames"), found); error != AXError::success)
        return {error, {}};
    QStringList names;
    for (const QString &name : computedNames) {
        const AXError error = found ? computedAttribute(*found, name).error : systemWideAttribute(name).error;
        if (error == AXError::success || error == AXError::noValue)
            names.append(name);
    }
    if (!found) {
        names.append(QStringLiteral("AXFocusedApplication"));
        return {AXError::success, names};
    }
    for (auto stored = found->attributes.constBegin(); stored != found->attributes.constEnd(); ++stored)
        if (!names.contains(stored.key()))
            names.append(stored.key());
    return {AXError::success, names};
}

AXResult<QStringList> SimulatedDesktop::copyParameterizedAttributeNames(const AXUIElement &element) {
    Lock lock(m_mutex);
    const SimulatedNode *found = nullptr;
    if (const AXError error = admit(element, QStringLiteral("copyParameterizedAttributeNames"), found);
        error != AXError::success)
        return {error, {}};
    QStringList names;
    if (found && shownText(*found)) {
        names += rangeTextNames;
        if (layout(*found))
            names += layoutNames;
        if (isWebArea(*found))
            names += markerNames;
    }
    return {AXError::success, names};
}

}  // namespace Platform
