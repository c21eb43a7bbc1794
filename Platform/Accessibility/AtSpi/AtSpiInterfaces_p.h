#pragma once

// The AT-SPI back end's answers under the design's attribute names (MAPPING.md). Each AT-SPI
// interface answers the names it maps through one function over one table: nothing (false for a
// write) where the name is not its own, the element is not of the kind that answers it, or the
// object lacks the interface. Failures are thrown as AtSpiFailure.
#include "Platform/Accessibility/AXAttributeValue.h"
#include "Platform/Accessibility/AtSpi/AtSpiReader_p.h"
#include "Platform/Accessibility/TextRange.h"

#include <QString>

#include <optional>
#include <utility>

typedef struct _AtspiText AtspiText;

namespace Platform {

// Which elements answer a name.
enum class AtSpiScope {
    any,
    application,
    object
};

inline bool inScope(AtSpiScope scope, const AtSpiReached &reached) {
    return scope == AtSpiScope::any || (scope == AtSpiScope::application) == reached.isApplication;
}

std::optional<AXAttributeValue> readAccessible(AtSpiReader &reader, const AtSpiReached &reached, const QString &name);
std::optional<AXAttributeValue> readComponent(AtSpiReader &reader, const AtSpiReached &reached, const QString &name);
std::optional<AXAttributeValue> readText(AtSpiReader &reader, const AtSpiReached &reached, const QString &name);
std::optional<AXAttributeValue> readValue(AtSpiReader &reader, const AtSpiReached &reached, const QString &name);
std::optional<AXAttributeValue> readTextParameterized(AtSpiReader &reader, const AtSpiReached &reached,
                                                      const QString &name, const AXAttributeValue &parameter);

bool writeAccessible(AtSpiReader &reader, const AtSpiReached &reached, const QString &name,
                     const AXAttributeValue &value);
bool writeComponent(AtSpiReader &reader, const AtSpiReached &reached, const QString &name,
                    const AXAttributeValue &value);
// The parent's Selection, for its children's AXSelected.
bool writeSelection(AtSpiReader &reader, const AtSpiReached &reached, const QString &name,
                    const AXAttributeValue &value);
bool writeText(AtSpiReader &reader, const AtSpiReached &reached, const QString &name, const AXAttributeValue &value);
bool writeEditableText(AtSpiReader &reader, const AtSpiReached &reached, const QString &name,
                       const AXAttributeValue &value);

// The selection in the toolkit's characters, start before end: the one the program holds where
// the toolkit refused to set it, else the toolkit's first, else its caret.
std::pair<int, int> selectedCharacters(AtSpiReader &reader, const AtSpiReached &reached, AtspiText *text);
// The selection the program held is gone once the text it lay over was written.
void dropHeldSelection(AtSpiReader &reader, const AtSpiReached &reached);
// Text ScrollSubstringTo.
void scrollText(AtSpiReader &reader, const AtSpiReached &reached, TextRange range);

// What the object itself answers: its interfaces in turn.
AXAttributeValue nativeAttribute(AtSpiReader &reader, const AtSpiReached &reached, const QString &name);
AXAttributeValue nativeParameterized(AtSpiReader &reader, const AtSpiReached &reached, const QString &name,
                                     const AXAttributeValue &parameter);
void nativeWrite(AtSpiReader &reader, const AtSpiReached &reached, const QString &name, const AXAttributeValue &value);

// What the element answers: a run or the marker text first (AtSpiWebText), else the object.
AXAttributeValue elementAttribute(AtSpiReader &reader, const AtSpiReached &reached, const QString &name);
AXAttributeValue elementParameterized(AtSpiReader &reader, const AtSpiReached &reached, const QString &name,
                                      const AXAttributeValue &parameter);
void elementWrite(AtSpiReader &reader, const AtSpiReached &reached, const QString &name, const AXAttributeValue &value);

}  // namespace Platform
