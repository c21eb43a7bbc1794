#include "Platform/Accessibility/Simulated/impl/SimulatedTree.h"

#include "Platform/Accessibility/Simulated/impl/SimulatedElementReference.h"
#include "Platform/Accessibility/Simulated/impl/SimulatedTextMarkers.h"
#include "Platform/Accessibility/Simulated/impl/SimulatedWebText.h"

#include <QSet>

#include <algorithm>
#include <stdexcept>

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
    QStringLiteral("AXCaretOffset"),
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

// The value stored under key, or null.
template <typename Map, typename Key>
auto *entryIn(Map &map, const Key &key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}
}  // namespace

std::optional<TextRange> simulatedTextRange(const AXAttributeValue &value) {
    const AXValue *wrapped = value.get<AXValue>();
    return wrapped ? wrapped->range() : std::nullopt;
}

bool liesInside(TextRange range, int64_t length) {
    return range.location >= 0 && range.length >= 0 && range.location <= length - range.length;
}

SimulatedTree::SimulatedTree() : systemWide(newSimulatedNodeNumber()) {}

SimulatedNode *SimulatedTree::node(uint64_t id) { return entryIn(nodes, id); }

const SimulatedNode *SimulatedTree::node(uint64_t id) const { return entryIn(nodes, id); }

SimulatedNode *SimulatedTree::node(const AXUIElement &element) {
    const auto *reference = element.referenceAs<SimulatedElementReference>();
    return reference ? node(reference->node) : nullptr;
}

const SimulatedNode *SimulatedTree::node(const AXUIElement &element) const {
    const auto *reference = element.referenceAs<SimulatedElementReference>();
    return reference ? node(reference->node) : nullptr;
}

SimulatedNode &SimulatedTree::requireNode(const AXUIElement &element) {
    SimulatedNode *found = node(element);
    if (!found)
        throw std::invalid_argument("not an element of this simulated desktop: " + element.description().toStdString());
    return *found;
}

AXUIElement SimulatedTree::handle(const SimulatedNode &node) const { return simulatedElement(node.id, node.pid); }

SimulatedApplication *SimulatedTree::application(pid_t pid) { return entryIn(applications, pid); }

const SimulatedApplication *SimulatedTree::application(pid_t pid) const { return entryIn(applications, pid); }

uint64_t SimulatedTree::newNode(pid_t pid, const std::optional<QString> &role, std::optional<uint64_t> parent) {
    SimulatedNode created;
    created.id = newSimulatedNodeNumber();
    created.pid = pid;
    created.role = role;
    created.parent = parent;
    const uint64_t id = created.id;
    nodes.emplace(id, std::move(created));
    if (parent)
        node(*parent)->children.push_back(id);
    application(pid)->nodes.push_back(id);
    return id;
}

const SimulatedNode *SimulatedTree::windowOf(const SimulatedNode &start) const {
    QSet<uint64_t> seen;
    for (const SimulatedNode *current = &start; current && !seen.contains(current->id);
         current = current->parent ? node(*current->parent) : nullptr) {
        if (current->windowNumber)
            return current;
        seen.insert(current->id);
    }
    return nullptr;
}

bool SimulatedTree::isWebArea(const SimulatedNode &candidate) const { return candidate.role == webAreaRole; }

std::optional<QString> SimulatedTree::shownText(const SimulatedNode &shown) const {
    if (isWebArea(shown))
        return flattenWebArea(shown, [this](uint64_t id) { return node(id); }).text;
    return shown.text;
}

std::shared_ptr<const SimulatedTextLayout> SimulatedTree::layout(const SimulatedNode &shown) const {
    if (!shown.frame || cellSize.isEmpty())
        return nullptr;
    if (isWebArea(shown))
        return std::make_shared<const SimulatedTextLayout>(*shownText(shown), *shown.frame, cellSize,
                                                           shown.scrollOffset);
    if (!shown.text)
        return nullptr;
    if (!shown.layout)
        shown.layout =
            std::make_shared<const SimulatedTextLayout>(*shown.text, *shown.frame, cellSize, shown.scrollOffset);
    return shown.layout;
}

AXResult<AXAttributeValue> SimulatedTree::systemWideAttribute(const QString &attribute) const {
    if (attribute == u"AXRole")
        return value(QStringLiteral("AXSystemWide"));
    const SimulatedApplication *front = frontmost ? application(*frontmost) : nullptr;
    if (attribute == u"AXFocusedApplication")
        return front ? value(handle(*node(front->root))) : failure(AXError::noValue);
    if (attribute == u"AXFocusedUIElement") {
        const SimulatedNode *focused = front && front->focused ? node(*front->focused) : nullptr;
        return focused ? value(handle(*focused)) : failure(AXError::noValue);
    }
    return failure(AXError::attributeUnsupported);
}

AXResult<AXAttributeValue> SimulatedTree::computedAttribute(const SimulatedNode &asked,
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
        if (attribute == u"AXCaretOffset")
            return value(asked.strandedCaret.value_or(asked.selection.location + asked.selection.length));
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

AXResult<AXAttributeValue> SimulatedTree::parameterizedAttribute(const SimulatedNode &asked, const QString &attribute,
                                                                 const AXAttributeValue &parameter) const {
    if (isWebArea(asked) && markerNames.contains(attribute))
        return markerAttribute(asked, attribute, parameter);
    const std::optional<QString> text = shownText(asked);
    if (!text)
        return failure(AXError::parameterizedAttributeUnsupported);
    if (rangeTextNames.contains(attribute)) {
        const auto range = simulatedTextRange(parameter);
        if (!range || !liesInside(*range, text->size()))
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
        const auto range = simulatedTextRange(parameter);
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

std::optional<QRectF> SimulatedTree::overriddenBounds(uint64_t node, TextRange range) const {
    const auto found = boundsOverrides.find({node, range.location, range.length});
    return found == boundsOverrides.end() ? std::nullopt : std::optional(found->second);
}

AXResult<AXAttributeValue> SimulatedTree::markerAttribute(const SimulatedNode &webArea, const QString &attribute,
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

AXResult<AXAttributeValue> SimulatedTree::attribute(const SimulatedNode *found, const QString &attribute) const {
    if (!found)
        return systemWideAttribute(attribute);
    const auto stored = found->attributes.constFind(attribute);
    if (stored != found->attributes.constEnd())
        return value(stored.value());
    return computedAttribute(*found, attribute);
}

QStringList SimulatedTree::attributeNames(const SimulatedNode *found) const {
    QStringList names;
    for (const QString &name : computedNames) {
        const AXError error = found ? computedAttribute(*found, name).error : systemWideAttribute(name).error;
        if (error == AXError::success || error == AXError::noValue)
            names.append(name);
    }
    if (!found) {
        names.append(QStringLiteral("AXFocusedApplication"));
        return names;
    }
    for (auto stored = found->attributes.constBegin(); stored != found->attributes.constEnd(); ++stored)
        if (!names.contains(stored.key()))
            names.append(stored.key());
    return names;
}

QStringList SimulatedTree::parameterizedAttributeNames(const SimulatedNode *found) const {
    QStringList names;
    if (found && shownText(*found)) {
        names += rangeTextNames;
        if (layout(*found))
            names += layoutNames;
        if (isWebArea(*found))
            names += markerNames;
    }
    return names;
}

}  // namespace Platform
