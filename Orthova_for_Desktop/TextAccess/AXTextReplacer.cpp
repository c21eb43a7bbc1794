#include "Orthova_for_Desktop/TextAccess/AXTextReplacer.h"

#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTextMarkers.h"
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Accessibility/UserChosenRequests.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/TaskClock.h"

#include <utility>

namespace Orthova {

using namespace Platform;
namespace AX = AccessibilityExtensions;

namespace {
const Logger &axTextReplacerLog() { return appLogger(u"AXTextReplacer"); }

bool isSpaceOrPunctuation(char32_t codePoint) { return QChar::isSpace(codePoint) || QChar::isPunct(codePoint); }
}  // namespace

AXTextReplacer::AXTextReplacer(std::shared_ptr<TextWriter> writer, std::shared_ptr<KeyInputManager> keys)
    : m_writer(writer), m_fieldWrite(std::move(writer), std::move(keys)) {}

QCoro::Task<ReplacementResult> AXTextReplacer::replace(QString text, TextRange range, QString replacement,
                                                       AXUIElement element, QString app, bool validateSelection,
                                                       std::optional<CorrectionProposal>) {
    // The user chose this write: its calls reach a program left alone for being slow. Each run of
    // calls is made so, not the waits between them, in which background reads stay refused.
    const std::optional<QString> role = UserChosenRequests::run([&] { return AX::role(element); });
    if (!role)
        co_return ReplacementResult{ReplacerError::roleNotFound};
    co_await focus(element);
    if (*role != u"AXStaticText" && *role != u"AXWebArea")
        co_return co_await m_fieldWrite.write(element, range, text, replacement, validateSelection);
    co_return UserChosenRequests::run(
        [&] { return writeThroughMarkers(text, range, replacement, element, app, validateSelection); });
}

QCoro::Task<ReplacementResult> AXTextReplacer::replace(CorrectionProposal proposal, QString replacement,
                                                       AXUIElement element, QString app, bool validateSelection) {
    const std::optional<TextRange> range = UserChosenRequests::run([&] { return selectionRange(proposal, element); });
    if (!range)
        co_return ReplacementResult{ReplacerError::proposalTextPartNotFound};
    co_return co_await replace(proposal.text, *range, replacement, element, app, validateSelection, std::nullopt);
}

QCoro::Task<void> AXTextReplacer::focus(AXUIElement element) {
    UserChosenRequests::run([&] { AX::focus(element); });
    const std::shared_ptr<TaskClock> clock = TaskClock::shared();
    const auto deadline = clock->now() + focusWait;
    while (UserChosenRequests::run([&] { return AX::isFocused(element); }) == false && clock->now() < deadline)
        co_await sleepFor(focusPoll);
}

ReplacementResult AXTextReplacer::writeThroughMarkers(const QString &text, TextRange range, const QString &replacement,
                                                      const AXUIElement &element, const QString &app,
                                                      bool validateSelection) const {
    AX::setSelectedTextMarkerRange(element, range);
    std::optional<QString> selected = AX::selectedTextFromTextMarkers(element);
    if (!selected) {
        axTextReplacerLog().error("🖍️ replace > selection failed > no selected text");
        return {ReplacerError::selectedTextNotFound};
    }
    QString expected = text;
    if (app == u"com.apple.mail")
        selected = textWithoutListMarker(*selected, element);
    selected->replace(m_linebreaksRegex, QStringLiteral(" "));
    expected.replace(m_linebreaksRegex, QStringLiteral(" "));
    if (validateSelection && *selected != expected) {
        axTextReplacerLog().error("🖍️ replace > selectedText “%s” does not match expected “%s”", *selected,
                                  expected);
        return {ReplacerError::selectedTextValidationFailed};
    }
    return m_writer->writeOverSelection(element, replacement);
}

QString AXTextReplacer::textWithoutListMarker(const QString &text, const AXUIElement &element) {
    const std::optional<AXUIElement> staticText = AX::firstDescendant(element, QStringLiteral("AXStaticText"));
    const std::optional<AXUIElement> parent = staticText ? AX::parent(*staticText) : std::nullopt;
    const std::vector<AXUIElement> siblings = parent ? AX::children(*parent) : std::vector<AXUIElement>();
    if (siblings.empty() || AX::role(siblings.front()) != u"AXListMarker")
        return text;
    QString result = text;
    const QString marker = AX::value(siblings.front()).value_or(QString());
    // An empty marker would match everywhere and remove nothing.
    if (!marker.isEmpty())
        result.remove(marker);
    for (qsizetype at = 0; at < result.size();) {
        const bool pair =
            at + 1 < result.size() && result.at(at).isHighSurrogate() && result.at(at + 1).isLowSurrogate();
        const char32_t codePoint =
            pair ? QChar::surrogateToUcs4(result.at(at), result.at(at + 1)) : result.at(at).unicode();
        if (!isSpaceOrPunctuation(codePoint))
            return result.mid(at);
        at += pair ? 2 : 1;
    }
    return QString();
}

}  // namespace Orthova
