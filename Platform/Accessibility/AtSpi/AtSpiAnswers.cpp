// What an element answers: a run's or its marker text's answer first, else its object's
// interfaces in turn (Text before Value: a text field's AXValue is its text).
#include "Platform/Accessibility/AtSpi/AtSpiInterfaces_p.h"

#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"
#include "Platform/Accessibility/AtSpi/AtSpiWebText_p.h"

namespace Platform {

namespace {
using InterfaceRead = std::optional<AXAttributeValue> (*)(AtSpiReader &, const AtSpiReached &, const QString &);
using InterfaceWrite = bool (*)(AtSpiReader &, const AtSpiReached &, const QString &, const AXAttributeValue &);

constexpr InterfaceRead interfaceReads[] = {readAccessible, readComponent, readText, readValue};
constexpr InterfaceWrite interfaceWrites[] = {writeAccessible, writeComponent, writeSelection, writeText,
                                              writeEditableText};
}  // namespace

AXAttributeValue nativeAttribute(AtSpiReader &reader, const AtSpiReached &reached, const QString &name) {
    for (const InterfaceRead read : interfaceReads)
        if (std::optional<AXAttributeValue> answer = read(reader, reached, name))
            return std::move(*answer);
    throw unsupported();
}

AXAttributeValue nativeParameterized(AtSpiReader &reader, const AtSpiReached &reached, const QString &name,
                                     const AXAttributeValue &parameter) {
    if (std::optional<AXAttributeValue> answer = readTextParameterized(reader, reached, name, parameter))
        return std::move(*answer);
    throw AtSpiFailure{AXError::parameterizedAttributeUnsupported};
}

void nativeWrite(AtSpiReader &reader, const AtSpiReached &reached, const QString &name, const AXAttributeValue &value) {
    for (const InterfaceWrite write : interfaceWrites)
        if (write(reader, reached, name, value))
            return;
    throw unsupported();
}

AXAttributeValue elementAttribute(AtSpiReader &reader, const AtSpiReached &reached, const QString &name) {
    if (std::optional<AXAttributeValue> answer = AtSpiWebText(reader).attribute(reached, name))
        return std::move(*answer);
    return nativeAttribute(reader, reached, name);
}

AXAttributeValue elementParameterized(AtSpiReader &reader, const AtSpiReached &reached, const QString &name,
                                      const AXAttributeValue &parameter) {
    if (std::optional<AXAttributeValue> answer = AtSpiWebText(reader).parameterized(reached, name, parameter))
        return std::move(*answer);
    return nativeParameterized(reader, reached, name, parameter);
}

void elementWrite(AtSpiReader &reader, const AtSpiReached &reached, const QString &name,
                  const AXAttributeValue &value) {
    if (!AtSpiWebText(reader).write(reached, name, value))
        nativeWrite(reader, reached, name, value);
}

}  // namespace Platform
