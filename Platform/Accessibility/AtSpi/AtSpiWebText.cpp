#include "Platform/Accessibility/AtSpi/AtSpiWebText_p.h"

#include "Platform/Accessibility/AtSpi/AtSpiInterfaces_p.h"
#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"
#include "Platform/Accessibility/AtSpi/AtSpiTextRuns.h"
#include "Platform/Accessibility/AtSpi/impl/AtSpiElementReference.h"

namespace Platform {

namespace {
AtSpiFailure illegalMarkerArgument() { return {AXError::illegalArgument}; }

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

// The range a marker text is asked for: a marker range (start first) where `markerName`, else a
// character range inside the text; nothing where it is neither.
std::optional<TextRange> markerTextRange(const AtSpiMarkerText &text, const AXAttributeValue &asked, bool markerName) {
    if (!markerName) {
        const std::optional<TextRange> range = rangeParameter(asked);
        return range && lies(*range, text.text().size()) ? range : std::nullopt;
    }
    const auto *range = asked.get<AXTextMarkerRange>();
    const auto markers = range ? unpackTextMarkerRange(*range) : std::nullopt;
    const auto indexOf = [&](const AXTextMarker &marker) -> std::optional<int64_t> {
        const auto position = decodeAtSpiMarker(marker);
        return position ? text.indexOf(*position) : std::nullopt;
    };
    const auto start = markers ? indexOf(markers->first) : std::nullopt;
    const auto end = markers ? indexOf(markers->second) : std::nullopt;
    if (!start || !end)
        return std::nullopt;
    return TextRange{std::min(*start, *end), std::abs(*end - *start)};
}
}  // namespace

std::optional<AXAttributeValue> AtSpiWebText::attribute(const AtSpiReached &reached, const QString &name) {
    if (reached.run >= 0)
        return runAttribute(reached, name);
    return markerAttribute(reached, name);
}

std::optional<AXAttributeValue> AtSpiWebText::parameterized(const AtSpiReached &reached, const QString &name,
                                                            const AXAttributeValue &parameter) {
    if (reached.run >= 0)
        return runParameterized(reached, name, parameter);
    return markerParameterized(reached, name, parameter);
}

bool AtSpiWebText::write(const AtSpiReached &reached, const QString &name, const AXAttributeValue &value) {
    if (reached.run >= 0) {
        writeRun(reached, name, value);
        return true;
    }
    return writeMarkerSelection(reached, name, value);
}

// Whether the element answers the attribute from its marker text: markers where it offers
// hypertext (web content) and on runs; its own text where it shows runs.
bool AtSpiWebText::answersFromMarkerText(const AtSpiReached &reached, const QString &name, bool markerName) {
    if (!markerName && !isMarkerTextName(name))
        return false;
    if (reached.isApplication)
        return false;
    if (markerName)
        return reached.run >= 0 || m_reader.hasHypertext(reached.object);
    return reached.run < 0 && m_reader.showsRuns(reached.object);
}

AXUIElement AtSpiWebText::elementOf(const AtSpiReached &reached) {
    if (reached.run < 0)
        return m_reader.handle(reached.object);
    return AXUIElement(
        AtSpiElementReference::textRun(*AtSpiElementReference::object(reached.pid, reached.object), reached.run));
}

// --- Runs --------------------------------------------------------------------------------

TextRange AtSpiWebText::runRange(const AtSpiReached &run) {
    const std::vector<TextRange> runs = textRuns(m_reader.textOf(run.object).text());
    // The parent's text changed under the run: the run is gone.
    if (run.run >= int(runs.size()))
        throw AtSpiFailure{AXError::invalidUIElement};
    return runs[std::size_t(run.run)];
}

QString AtSpiWebText::runText(const AtSpiReached &run) {
    const TextRange range = runRange(run);
    return m_reader.textOf(run.object).text().mid(range.location, range.length);
}

AXAttributeValue AtSpiWebText::runAttribute(const AtSpiReached &run, const QString &name) {
    if (std::optional<AXAttributeValue> marker = markerAttribute(run, name))
        return std::move(*marker);
    if (name == u"AXRole")
        return QStringLiteral("AXStaticText");
    if (name == u"AXParent")
        return m_reader.handle(run.object);
    if (name == u"AXChildren")
        return AXAttributeValue::List{};
    if (name == u"AXValue")
        return runText(run);
    if (name == u"AXNumberOfCharacters")
        return int64_t(runRange(run).length);
    if (name == u"AXFocused")
        return false;
    if (name == u"AXWindow" || name == u"AXTopLevelUIElement" || name == u"AXEnabled")
        return nativeAttribute(m_reader, run.runParent(), name);
    if (name == u"AXPosition" || name == u"AXSize") {
        const TextRange range = runRange(run);
        const AXAttributeValue bounds =
            runParameterized(run, QStringLiteral("AXBoundsForRange"), AXValue(TextRange{0, range.length}));
        const QRectF frame = bounds.get<AXValue>()->rect().value_or(QRectF());
        return name == u"AXPosition" ? AXValue(frame.topLeft()) : AXValue(frame.size());
    }
    if (name == u"AXSelectedTextRange" || name == u"AXSelectedText")
        return runSelection(run, name);
    throw unsupported();
}

// The parent's selection, where it lies in the run.
AXAttributeValue AtSpiWebText::runSelection(const AtSpiReached &run, const QString &name) {
    const TextRange range = runRange(run);
    const AXAttributeValue whole = nativeAttribute(m_reader, run.runParent(), QStringLiteral("AXSelectedTextRange"));
    const TextRange selected = whole.get<AXValue>()->range().value_or(TextRange{});
    if (selected.location < range.location || selected.location + selected.length > range.location + range.length)
        throw AtSpiFailure{AXError::noValue};
    const TextRange local{selected.location - range.location, selected.length};
    if (name == u"AXSelectedText")
        return runText(run).mid(local.location, local.length);
    return AXValue(local);
}

AXAttributeValue AtSpiWebText::runParameterized(const AtSpiReached &run, const QString &name,
                                                const AXAttributeValue &parameter) {
    if (std::optional<AXAttributeValue> marker = markerParameterized(run, name, parameter))
        return std::move(*marker);
    if (name != u"AXStringForRange" && name != u"AXAttributedStringForRange" && name != u"AXBoundsForRange")
        throw AtSpiFailure{AXError::parameterizedAttributeUnsupported};
    const TextRange range = runRange(run);
    const std::optional<TextRange> asked = rangeParameter(parameter);
    if (!asked || !lies(*asked, range.length))
        throw illegalMarkerArgument();
    if (name == u"AXStringForRange")
        return runText(run).mid(asked->location, asked->length);
    if (name == u"AXAttributedStringForRange")
        return AXAttributedString{runText(run).mid(asked->location, asked->length)};
    return nativeParameterized(m_reader, run.runParent(), name,
                               AXValue(TextRange{range.location + asked->location, asked->length}));
}

void AtSpiWebText::writeRun(const AtSpiReached &run, const QString &name, const AXAttributeValue &value) {
    if (writeMarkerSelection(run, name, value))
        return;
    if (name != u"AXSelectedTextRange")
        throw unsupported();
    const TextRange range = runRange(run);
    const std::optional<TextRange> asked = rangeParameter(value);
    if (!asked || !lies(*asked, range.length))
        throw illegalMarkerArgument();
    nativeWrite(m_reader, run.runParent(), name, AXValue(TextRange{range.location + asked->location, asked->length}));
}

// --- Markers -----------------------------------------------------------------------------

std::optional<QString> AtSpiDesktopTextTree::leafText(const AXUIElement &element) {
    const AtSpiReached reached = m_reader.within(element);
    if (!reached.object)
        return std::nullopt;
    if (reached.run >= 0)
        return AtSpiWebText(m_reader).runText(reached);
    const QString role = m_reader.roleName(reached.object);
    const bool textWidget = role == u"AXTextField" || role == u"AXTextArea";
    if (role != u"AXStaticText" && !(textWidget && !m_reader.hasHypertext(reached.object)))
        return std::nullopt;
    try {
        return m_reader.textOf(reached.object).text();
    } catch (const AtSpiFailure &failure) {
        // A label without a text interface shows its name.
        if (failure.error != AXError::attributeUnsupported)
            throw;
        return m_reader.name(reached.object);
    }
}

std::vector<AXUIElement> AtSpiDesktopTextTree::children(const AXUIElement &element) {
    const AtSpiReached reached = m_reader.within(element);
    if (!reached.object || reached.run >= 0)
        return {};
    return m_reader.childElements(reached.object);
}

AXAttributeValue AtSpiWebText::leafAttribute(const AXUIElement &leaf, const QString &name) {
    const AtSpiReached reached = m_reader.within(leaf);
    return reached.run >= 0 ? runAttribute(reached, name) : nativeAttribute(m_reader, reached, name);
}

AXAttributeValue AtSpiWebText::leafParameterized(const AXUIElement &leaf, const QString &name,
                                                 const AXAttributeValue &parameter) {
    const AtSpiReached reached = m_reader.within(leaf);
    return reached.run >= 0 ? runParameterized(reached, name, parameter)
                            : nativeParameterized(m_reader, reached, name, parameter);
}

void AtSpiWebText::leafWrite(const AXUIElement &leaf, const QString &name, const AXAttributeValue &value) {
    const AtSpiReached reached = m_reader.within(leaf);
    reached.run >= 0 ? writeRun(reached, name, value) : nativeWrite(m_reader, reached, name, value);
}

std::optional<TextRange> AtSpiWebText::markerSelection(const AtSpiMarkerText &text) {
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

AtSpiMarkerText AtSpiWebText::markerText(const AtSpiReached &reached) {
    AtSpiDesktopTextTree tree(m_reader);
    return AtSpiMarkerText::of(tree, elementOf(reached));
}

std::optional<AXAttributeValue> AtSpiWebText::markerAttribute(const AtSpiReached &reached, const QString &name) {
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

std::optional<AXAttributeValue> AtSpiWebText::markerParameterized(const AtSpiReached &reached, const QString &name,
                                                                  const AXAttributeValue &parameter) {
    const bool markerName = markerParameterNames().contains(name);
    if (!answersFromMarkerText(reached, name, markerName))
        return std::nullopt;
    const AtSpiMarkerText text = markerText(reached);
    const int64_t length = text.text().size();
    const QString element = elementOf(reached).description();
    const auto marker = [&](int64_t offset) { return encodeAtSpiMarker({element, offset}); };
    if (name == u"AXIndexForTextMarker") {
        const auto *asked = parameter.get<AXTextMarker>();
        const auto position = asked ? decodeAtSpiMarker(*asked) : std::nullopt;
        const auto index = position ? text.indexOf(*position) : std::nullopt;
        if (!index)
            throw illegalMarkerArgument();
        return AXAttributeValue(*index);
    }
    if (name == u"AXTextMarkerForIndex") {
        const int64_t *index = parameter.get<int64_t>();
        if (!index || *index < 0 || *index > length)
            throw illegalMarkerArgument();
        return AXAttributeValue(marker(*index));
    }
    if (name == u"AXTextMarkerRangeForUIElement") {
        const auto *other = parameter.get<AXUIElement>();
        const auto span = other ? text.spanOf(other->description()) : std::nullopt;
        if (!span)
            throw illegalMarkerArgument();
        return AXAttributeValue(packTextMarkerRange(marker(span->location), marker(span->location + span->length)));
    }
    // The range asked for: a character range, or a marker range (start first).
    const std::optional<TextRange> asked = markerTextRange(text, parameter, markerName);
    if (!asked)
        throw illegalMarkerArgument();
    if (name == u"AXStringForTextMarkerRange" || name == u"AXStringForRange")
        return AXAttributeValue(text.text().mid(asked->location, asked->length));
    if (name == u"AXAttributedStringForRange")
        return AXAttributeValue(AXAttributedString{text.text().mid(asked->location, asked->length)});
    return markerBounds(text, *asked);
}

// Bounds: the union of the leaves' own.
AXAttributeValue AtSpiWebText::markerBounds(const AtSpiMarkerText &text, TextRange range) {
    QRectF united;
    for (const auto &[leaf, part] : text.leavesOf(range)) {
        const AXAttributeValue bounds = leafParameterized(leaf, QStringLiteral("AXBoundsForRange"), AXValue(part));
        const QRectF rect = bounds.get<AXValue>()->rect().value_or(QRectF());
        united = united.isNull() ? rect : united.united(rect);
    }
    if (united.isNull())
        throw AtSpiFailure{AXError::noValue};
    return AXAttributeValue(AXValue(united));
}

bool AtSpiWebText::writeMarkerSelection(const AtSpiReached &reached, const QString &name,
                                        const AXAttributeValue &value) {
    const bool markerName = name == u"AXSelectedTextMarkerRange";
    if (!markerName && name != u"AXSelectedTextRange")
        return false;
    if (!answersFromMarkerText(reached, name, markerName)) {
        if (markerName)
            throw unsupported();
        return false;
    }
    const AtSpiMarkerText text = markerText(reached);
    const std::optional<TextRange> asked = markerTextRange(text, value, markerName);
    if (!asked)
        throw illegalMarkerArgument();
    const auto leaves = text.leavesOf(*asked);
    // AT-SPI selects within one text object only.
    if (leaves.size() != 1)
        throw AtSpiFailure{AXError::failure};
    leafWrite(leaves.front().first, QStringLiteral("AXSelectedTextRange"), AXValue(leaves.front().second));
    return true;
}

}  // namespace Platform
