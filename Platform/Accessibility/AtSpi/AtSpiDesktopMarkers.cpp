// Web content over AT-SPI: the runs of text between embedded objects, which answer through
// their parent, and text markers over an element's marker text.
#include "Platform/Accessibility/AtSpi/AtSpiDesktop.h"

#include "Platform/Accessibility/AtSpi/AtSpiDesktopTrees_p.h"
#include "Platform/Accessibility/AtSpi/AtSpiElementReference.h"
#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"

namespace Platform {

namespace {
AtSpiFailure illegal() { return {AXError::illegalArgument}; }

const QStringList &markerAttributeNames() {
    static const QStringList names = {QStringLiteral("AXStartTextMarker"), QStringLiteral("AXEndTextMarker"),
                                      QStringLiteral("AXSelectedTextMarkerRange")};
    return names;
}

const QStringList &markerParameterNames() {
    static const QStringList names = {QStringLiteral("AXIndexForTextMarker"), QStringLiteral("AXTextMarkerForIndex"),
                                      QStringLiteral("AXTextMarkerRangeForUIElement"),
                                      QStringLiteral("AXStringForTextMarkerRange"),
                                      QStringLiteral("AXBoundsForTextMarkerRange")};
    return names;
}

// The text attributes an element that shows runs answers from its marker text.
bool isMarkerTextName(const QString &name) {
    return name == u"AXValue" || name == u"AXNumberOfCharacters" || name == u"AXSelectedTextRange" ||
           name == u"AXSelectedText" || name == u"AXStringForRange" || name == u"AXAttributedStringForRange" ||
           name == u"AXBoundsForRange";
}
}  // namespace

// Whether the element answers the attribute from its marker text: markers where it offers
// hypertext (web content) and on runs; its own text where it shows runs.
bool AtSpiDesktop::answersFromMarkerText(const Reached &reached, const QString &name, bool markerName) {
    if (!markerName && !isMarkerTextName(name))
        return false;
    if (reached.isApplication)
        return false;
    if (markerName)
        return reached.run >= 0 || hasHypertext(reached.object);
    return reached.run < 0 && showsRuns(reached.object);
}

AXUIElement AtSpiDesktop::elementOf(const Reached &reached) {
    if (reached.run < 0)
        return handle(reached.pid, reached.object);
    return AXUIElement(
        AtSpiElementReference::textRun(*AtSpiElementReference::object(reached.pid, reached.object), reached.run));
}

// --- Runs --------------------------------------------------------------------------------

AXAttributeValue AtSpiDesktop::runAttribute(const Reached &run, const QString &name) {
    if (std::optional<AXAttributeValue> marker = markerAttribute(run, name))
        return std::move(*marker);
    Reached parent = run;
    parent.run = -1;
    if (name == u"AXRole")
        return QStringLiteral("AXStaticText");
    if (name == u"AXParent")
        return handle(run.pid, run.object);
    if (name == u"AXChildren")
        return AXAttributeValue::List{};
    if (name == u"AXValue")
        return runText(run);
    if (name == u"AXNumberOfCharacters")
        return int64_t(runRange(run).length);
    if (name == u"AXFocused")
        return false;
    if (name == u"AXWindow" || name == u"AXTopLevelUIElement" || name == u"AXEnabled")
        return nativeAttribute(parent, name);
    if (name == u"AXPosition" || name == u"AXSize") {
        const TextRange range = runRange(run);
        const AXAttributeValue bounds =
            runParameterized(run, QStringLiteral("AXBoundsForRange"), AXValue(TextRange{0, range.length}));
        const QRectF frame = bounds.get<AXValue>()->rect().value_or(QRectF());
        return name == u"AXPosition" ? AXValue(frame.topLeft()) : AXValue(frame.size());
    }
    if (name == u"AXSelectedTextRange" || name == u"AXSelectedText") {
        const TextRange range = runRange(run);
        const AXAttributeValue whole = nativeAttribute(parent, QStringLiteral("AXSelectedTextRange"));
        const TextRange selected = whole.get<AXValue>()->range().value_or(TextRange{});
        // The parent's selection, where it lies in the run.
        if (selected.location < range.location || selected.location + selected.length > range.location + range.length)
            throw AtSpiFailure{AXError::noValue};
        const TextRange local{selected.location - range.location, selected.length};
        if (name == u"AXSelectedText")
            return runText(run).mid(local.location, local.length);
        return AXValue(local);
    }
    throw unsupported();
}

AXAttributeValue AtSpiDesktop::runParameterized(const Reached &run, const QString &name,
                                                const AXAttributeValue &parameter) {
    if (std::optional<AXAttributeValue> marker = markerParameterized(run, name, parameter))
        return std::move(*marker);
    if (name != u"AXStringForRange" && name != u"AXAttributedStringForRange" && name != u"AXBoundsForRange")
        throw AtSpiFailure{AXError::parameterizedAttributeUnsupported};
    const TextRange range = runRange(run);
    const std::optional<TextRange> asked = rangeParameter(parameter);
    if (!asked || !lies(*asked, range.length))
        throw illegal();
    if (name == u"AXStringForRange")
        return runText(run).mid(asked->location, asked->length);
    if (name == u"AXAttributedStringForRange")
        return AXAttributedString{runText(run).mid(asked->location, asked->length)};
    Reached parent = run;
    parent.run = -1;
    return nativeParameterized(parent, name, AXValue(TextRange{range.location + asked->location, asked->length}));
}

void AtSpiDesktop::writeRun(const Reached &run, const QString &name, const AXAttributeValue &value) {
    if (writeMarkerSelection(run, name, value))
        return;
    if (name != u"AXSelectedTextRange")
        throw unsupported();
    const TextRange range = runRange(run);
    const std::optional<TextRange> asked = rangeParameter(value);
    if (!asked || !lies(*asked, range.length))
        throw illegal();
    Reached parent = run;
    parent.run = -1;
    nativeWrite(parent, name, AXValue(TextRange{range.location + asked->location, asked->length}));
}

// --- Markers -----------------------------------------------------------------------------

// What a leaf of the marker text answers for itself.
AXAttributeValue AtSpiDesktop::leafAttribute(const AXUIElement &leaf, const QString &name) {
    const Reached reached = within(leaf);
    return reached.run >= 0 ? runAttribute(reached, name) : nativeAttribute(reached, name);
}

AXAttributeValue AtSpiDesktop::leafParameterized(const AXUIElement &leaf, const QString &name,
                                                 const AXAttributeValue &parameter) {
    const Reached reached = within(leaf);
    return reached.run >= 0 ? runParameterized(reached, name, parameter)
                            : nativeParameterized(reached, name, parameter);
}

void AtSpiDesktop::leafWrite(const AXUIElement &leaf, const QString &name, const AXAttributeValue &value) {
    const Reached reached = within(leaf);
    reached.run >= 0 ? writeRun(reached, name, value) : nativeWrite(reached, name, value);
}

std::optional<TextRange> AtSpiDesktop::markerSelection(const AtSpiMarkerText &text) {
    // The selection lies in one leaf at a time: the first that holds one.
    for (const auto &[leaf, span] : text.leaves()) {
        std::optional<TextRange> selected;
        try {
            selected = leafAttribute(leaf, QStringLiteral("AXSelectedTextRange")).get<AXValue>()->range();
        } catch (const AtSpiFailure &failure) {
            if (failure.error != AXError::noValue && failure.error != AXError::attributeUnsupported)
                throw;
        }
        if (selected && selected->length > 0)
            return TextRange{span.location + selected->location, selected->length};
    }
    return std::nullopt;
}

AtSpiMarkerText AtSpiDesktop::markerText(const Reached &reached) {
    AtSpiDesktopTextTree tree(*this);
    return AtSpiMarkerText::of(tree, elementOf(reached));
}

std::optional<AXAttributeValue> AtSpiDesktop::markerAttribute(const Reached &reached, const QString &name) {
    const bool markerName = markerAttributeNames().contains(name);
    if (!answersFromMarkerText(reached, name, markerName))
        return std::nullopt;
    const AtSpiMarkerText text = markerText(reached);
    if (name == u"AXValue")
        return text.text();
    if (name == u"AXNumberOfCharacters")
        return int64_t(text.text().size());
    if (name == u"AXSelectedTextRange" || name == u"AXSelectedText") {
        const std::optional<TextRange> selected = markerSelection(text);
        if (!selected)
            throw AtSpiFailure{AXError::noValue};
        if (name == u"AXSelectedText")
            return text.text().mid(selected->location, selected->length);
        return AXValue(*selected);
    }
    if (!markerName)
        return std::nullopt;
    const QString element = elementOf(reached).description();
    const auto marker = [&](int64_t offset) { return encodeAtSpiMarker({element, offset}); };
    if (name == u"AXStartTextMarker")
        return AXAttributeValue(marker(0));
    if (name == u"AXEndTextMarker")
        return AXAttributeValue(marker(text.text().size()));
    const std::optional<TextRange> selected = markerSelection(text);
    if (!selected)
        throw AtSpiFailure{AXError::noValue};
    return AXAttributeValue(
        packTextMarkerRange(marker(selected->location), marker(selected->location + selected->length)));
}

std::optional<AXAttributeValue> AtSpiDesktop::markerParameterized(const Reached &reached, const QString &name,
                                                                  const AXAttributeValue &parameter) {
    const bool markerName = markerParameterNames().contains(name);
    if (!answersFromMarkerText(reached, name, markerName))
        return std::nullopt;
    const AtSpiMarkerText text = markerText(reached);
    const int64_t length = text.text().size();
    const QString element = elementOf(reached).description();
    const auto marker = [&](int64_t offset) { return encodeAtSpiMarker({element, offset}); };
    const auto indexOf = [&](const AXTextMarker &asked) -> std::optional<int64_t> {
        const auto position = decodeAtSpiMarker(asked);
        return position ? text.indexOf(*position) : std::nullopt;
    };
    // The range asked for: a character range, or a marker range (start first).
    std::optional<TextRange> asked;
    if (markerName) {
        const auto *range = parameter.get<AXTextMarkerRange>();
        const auto markers = range ? unpackTextMarkerRange(*range) : std::nullopt;
        const auto start = markers ? indexOf(markers->first) : std::nullopt;
        const auto end = markers ? indexOf(markers->second) : std::nullopt;
        if (start && end)
            asked = TextRange{std::min(*start, *end), std::abs(*end - *start)};
    } else {
        asked = rangeParameter(parameter);
        if (asked && !lies(*asked, length))
            asked.reset();
    }

    if (name == u"AXIndexForTextMarker") {
        const auto *position = parameter.get<AXTextMarker>();
        const auto index = position ? indexOf(*position) : std::nullopt;
        if (!index)
            throw illegal();
        return AXAttributeValue(*index);
    }
    if (name == u"AXTextMarkerForIndex") {
        const int64_t *index = parameter.get<int64_t>();
        if (!index || *index < 0 || *index > length)
            throw illegal();
        return AXAttributeValue(marker(*index));
    }
    if (name == u"AXTextMarkerRangeForUIElement") {
        const auto *other = parameter.get<AXUIElement>();
        const auto span = other ? text.spanOf(other->description()) : std::nullopt;
        if (!span)
            throw illegal();
        return AXAttributeValue(packTextMarkerRange(marker(span->location), marker(span->location + span->length)));
    }
    if (!asked)
        throw illegal();
    if (name == u"AXStringForTextMarkerRange" || name == u"AXStringForRange")
        return AXAttributeValue(text.text().mid(asked->location, asked->length));
    if (name == u"AXAttributedStringForRange")
        return AXAttributeValue(AXAttributedString{text.text().mid(asked->location, asked->length)});
    // Bounds: the union of the leaves' own.
    QRectF united;
    for (const auto &[leaf, part] : text.leavesOf(*asked)) {
        const AXAttributeValue bounds = leafParameterized(leaf, QStringLiteral("AXBoundsForRange"), AXValue(part));
        const QRectF rect = bounds.get<AXValue>()->rect().value_or(QRectF());
        united = united.isNull() ? rect : united.united(rect);
    }
    if (united.isNull())
        throw AtSpiFailure{AXError::noValue};
    return AXAttributeValue(AXValue(united));
}

bool AtSpiDesktop::writeMarkerSelection(const Reached &reached, const QString &name, const AXAttributeValue &value) {
    const bool markerName = name == u"AXSelectedTextMarkerRange";
    if (!markerName && name != u"AXSelectedTextRange")
        return false;
    if (!answersFromMarkerText(reached, name, markerName)) {
        if (markerName)
            throw unsupported();
        return false;
    }
    const AtSpiMarkerText text = markerText(reached);
    std::optional<TextRange> asked;
    if (markerName) {
        const auto *range = value.get<AXTextMarkerRange>();
        const auto markers = range ? unpackTextMarkerRange(*range) : std::nullopt;
        const auto position = [&](const AXTextMarker &marker) -> std::optional<int64_t> {
            const auto decoded = decodeAtSpiMarker(marker);
            return decoded ? text.indexOf(*decoded) : std::nullopt;
        };
        const auto start = markers ? position(markers->first) : std::nullopt;
        const auto end = markers ? position(markers->second) : std::nullopt;
        if (start && end)
            asked = TextRange{std::min(*start, *end), std::abs(*end - *start)};
    } else {
        asked = rangeParameter(value);
        if (asked && !lies(*asked, text.text().size()))
            asked.reset();
    }
    if (!asked)
        throw illegal();
    const auto leaves = text.leavesOf(*asked);
    // AT-SPI selects within one text object only.
    if (leaves.size() != 1)
        throw AtSpiFailure{AXError::failure};
    leafWrite(leaves.front().first, QStringLiteral("AXSelectedTextRange"), AXValue(leaves.front().second));
    return true;
}

}  // namespace Platform
