#include "Orthova_for_Desktop/TextAccess/AccessibleTextWriter.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Pasteboard/ClipboardPaste.h"

namespace Orthova {

using namespace Platform;

namespace {
const Logger &accessibleTextWriterLog() { return appLogger(u"AccessibleTextWriter"); }
}  // namespace

ReplacementResult AccessibleTextWriter::writeOverSelection(const AXUIElement &element, const QString &replacement) {
    return write(element, replacement, false);
}

ReplacementResult AccessibleTextWriter::pasteOverSelection(const AXUIElement &element, const QString &text) {
    return write(element, text, true);
}

ReplacementResult AccessibleTextWriter::write(const AXUIElement &element, const QString &text, bool paste) {
    static constexpr const char *signature = "write(element:text:)";
    // The window the write started in; keys go nowhere else.
    const std::shared_ptr<ClipboardPaste> clipboard = ClipboardPaste::shared();
    const std::optional<std::int64_t> nativeWindow = clipboard->nativeWindowInFront();
    const AXError written = AXBackend::shared()->setAttributeValue(element, QStringLiteral("AXSelectedText"), text);
    if (written == AXError::success)
        return {};
    accessibleTextWriterLog().info("🖍️ %{public}s > accessibility refused the write (%d) > %{public}s", signature,
                                   int(written), nativeWindow ? QStringLiteral("pasting") : QStringLiteral("typing"));
    if (!nativeWindow)
        return paste ? m_keys->pasteOverSelection(element, text) : m_keys->writeOverSelection(element, text);
    switch (clipboard->paste(text, *nativeWindow)) {
    case ClipboardPaste::Outcome::pasted:
        return {};
    case ClipboardPaste::Outcome::focusMoved:
        return {ReplacerError::focusMoved};
    case ClipboardPaste::Outcome::failed:
        break;
    }
    return {ReplacerError::writeFailed};
}

}  // namespace Orthova
