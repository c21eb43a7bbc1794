#include "Orthova_for_Desktop/TextAccess/AccessibleTextWriter.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Accessibility/AXBackend.h"

#include <utility>

namespace Orthova {

using namespace Platform;

namespace {
const Logger &accessibleTextWriterLog() { return appLogger(u"AccessibleTextWriter"); }
}  // namespace

AccessibleTextWriter::AccessibleTextWriter(std::shared_ptr<TextWriter> keys, std::shared_ptr<ClipboardPaste> clipboard)
    : m_keys(std::move(keys)), m_clipboard(std::move(clipboard)) {}

ReplacementResult AccessibleTextWriter::writeOverSelection(const AXUIElement &element, const QString &replacement) {
    return write(element, replacement, false);
}

ReplacementResult AccessibleTextWriter::pasteOverSelection(const AXUIElement &element, const QString &text) {
    return write(element, text, true);
}

ReplacementResult AccessibleTextWriter::write(const AXUIElement &element, const QString &text, bool paste) {
    static constexpr const char *signature = "write(element:text:)";
    // The window the write started in; keys go nowhere else.
    const std::optional<std::int64_t> nativeWindow = m_clipboard->nativeWindowInFront();
    const AXError written = AXBackend::shared()->setAttributeValue(element, QStringLiteral("AXSelectedText"), text);
    if (written == AXError::success)
        return {};
    accessibleTextWriterLog().info("🖍️ %{public}s > accessibility refused the write (%d) > %{public}s", signature,
                                   int(written), nativeWindow ? QStringLiteral("pasting") : QStringLiteral("typing"));
    if (!nativeWindow)
        return paste ? m_keys->pasteOverSelection(element, text) : m_keys->writeOverSelection(element, text);
    switch (m_clipboard->paste(text, *nativeWindow)) {
    case ClipboardPaste::Outcome::pasted:
        return {};
    case ClipboardPaste::Outcome::focusMoved:
        return {ReplacerError::focusMoved};
    case ClipboardPaste::Outcome::keysAsked:
        return {ReplacerError::keysAsked};
    case ClipboardPaste::Outcome::failed:
        break;
    }
    return {ReplacerError::writeFailed};
}

QCoro::Task<bool> AccessibleTextWriter::keysAnswered() { co_return co_await m_clipboard->keysAnswered(); }

}  // namespace Orthova
