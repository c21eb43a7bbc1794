#pragma once

#include "Orthova_for_Desktop/TextAccess/TextWriter.h"

#include <memory>

namespace Orthova {

// Writes over the selection of an application that synthesized keys do not reach (a native
// Wayland application) by setting the focused field's text whole through accessibility, the
// caret after the replacement; any other application is written to by `keys`. Main actor.
class EditableTextWriter final : public TextWriter {
public:
    explicit EditableTextWriter(std::shared_ptr<TextWriter> keys) : m_keys(std::move(keys)) {}

    void writeOverSelection(const QString &replacement) override;
    void pasteOverSelection(const QString &text) override;

private:
    // Whether the field took the selection replaced.
    bool writeThroughAccessibility(const QString &replacement);

    std::shared_ptr<TextWriter> m_keys;
};

}  // namespace Orthova
