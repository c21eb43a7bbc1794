#pragma once

// Web content over AT-SPI: the runs of text between embedded objects, which answer through
// their parent, and text markers over an element's marker text.
#include "Platform/Accessibility/AXAttributeValue.h"
#include "Platform/Accessibility/AtSpi/AtSpiMarkerText.h"
#include "Platform/Accessibility/AtSpi/AtSpiReader_p.h"

#include <QString>

#include <optional>

namespace Platform {

// The marker text's tree over the accessibility bus.
class AtSpiDesktopTextTree final : public AtSpiTextTree {
public:
    explicit AtSpiDesktopTextTree(AtSpiReader &reader) : m_reader(reader) {}
    std::optional<QString> leafText(const AXUIElement &element) override;
    std::vector<AXUIElement> children(const AXUIElement &element) override;

private:
    AtSpiReader &m_reader;
};

class AtSpiWebText {
public:
    explicit AtSpiWebText(AtSpiReader &reader) : m_reader(reader) {}

    // A run's answers, and the marker text's where the element has one; nothing (false for a
    // write) where the object answers for itself.
    std::optional<AXAttributeValue> attribute(const AtSpiReached &reached, const QString &name);
    std::optional<AXAttributeValue> parameterized(const AtSpiReached &reached, const QString &name,
                                                  const AXAttributeValue &parameter);
    bool write(const AtSpiReached &reached, const QString &name, const AXAttributeValue &value);

    // A run's place in its parent's text (UTF-16), and its text.
    TextRange runRange(const AtSpiReached &run);
    QString runText(const AtSpiReached &run);

private:
    AXAttributeValue runAttribute(const AtSpiReached &run, const QString &name);
    AXAttributeValue runParameterized(const AtSpiReached &run, const QString &name, const AXAttributeValue &parameter);
    void writeRun(const AtSpiReached &run, const QString &name, const AXAttributeValue &value);
    AXAttributeValue runSelection(const AtSpiReached &run, const QString &name);

    bool answersFromMarkerText(const AtSpiReached &reached, const QString &name, bool markerName);
    AXUIElement elementOf(const AtSpiReached &reached);
    AtSpiMarkerText markerText(const AtSpiReached &reached);
    // What a leaf of the marker text answers for itself.
    AXAttributeValue leafAttribute(const AXUIElement &leaf, const QString &name);
    AXAttributeValue leafParameterized(const AXUIElement &leaf, const QString &name, const AXAttributeValue &parameter);
    void leafWrite(const AXUIElement &leaf, const QString &name, const AXAttributeValue &value);
    // The selection in marker indexes: the first leaf's that holds one.
    std::optional<TextRange> markerSelection(const AtSpiMarkerText &text);
    std::optional<AXAttributeValue> markerAttribute(const AtSpiReached &reached, const QString &name);
    std::optional<AXAttributeValue> markerParameterized(const AtSpiReached &reached, const QString &name,
                                                        const AXAttributeValue &parameter);
    AXAttributeValue markerBounds(const AtSpiMarkerText &text, TextRange range);
    bool writeMarkerSelection(const AtSpiReached &reached, const QString &name, const AXAttributeValue &value);

    AtSpiReader &m_reader;
};

}  // namespace Platform
