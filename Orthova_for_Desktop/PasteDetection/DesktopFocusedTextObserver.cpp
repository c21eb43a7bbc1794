#include "Orthova_for_Desktop/PasteDetection/DesktopFocusedTextObserver.h"

#include "Orthova_for_Desktop/PasteDetection/impl/FocusedTextReader.h"
#include "Orthova_for_Desktop/PasteDetection/impl/ReadStrategy.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"

#include <QPointer>

namespace PasteDetection {

using namespace Orthova;
using namespace Platform;

DesktopFocusedTextObserver::~DesktopFocusedTextObserver() { m_task.cancel(); }

void DesktopFocusedTextObserver::start() {
    if (std::exchange(m_started, true))
        return;
    if (focusProvider)
        m_focusSubscription =
            focusProvider(this, [this](const std::optional<FocusedTextFocus> &focus) { handleFocus(focus); });
}

void DesktopFocusedTextObserver::cancelRead() {
    m_task.cancel();
    m_task = CancellationSource();
    ++m_readGeneration;
}

void DesktopFocusedTextObserver::handleFocus(const std::optional<FocusedTextFocus> &focus) {
    cancelRead();
    if (!focus || !focus->isSupported) {
        m_currentFocus.reset();
        m_lastEmittedText.reset();
        disconnect(std::exchange(m_textChangeSubscription, {}));
        return;
    }
    if (m_currentFocus && isSameField(*m_currentFocus, *focus) && m_lastEmittedText)
        return;
    m_currentFocus = focus;
    m_lastEmittedText.reset();
    if (const std::optional<TextReading> seed = readText(*focus)) {
        m_lastEmittedText = seed->text;
        Q_EMIT updated({FocusedTextUpdate::Kind::seed, *seed});
    }
    disconnect(std::exchange(m_textChangeSubscription, {}));
    if (textChangedProvider)
        m_textChangeSubscription = textChangedProvider(this, [this] { scheduleRead(); });
}

bool DesktopFocusedTextObserver::isSameField(const FocusedTextFocus &a, const FocusedTextFocus &b) {
    if (a.id != b.id)
        return false;
    // Two fields without an identity count as the same one. An identity made from the
    // ancestors is shared by sibling fields, so there the elements tell.
    return !a.id || !a.element || !b.element || *a.element == *b.element;
}

bool DesktopFocusedTextObserver::isCurrent(const FocusedTextFocus &focus) const {
    return m_currentFocus && isSameField(*m_currentFocus, focus);
}

std::optional<TextReading> DesktopFocusedTextObserver::readText(const FocusedTextFocus &focus) const {
    if (!isCurrent(focus) || !focus.element)
        return std::nullopt;
    return readFocusedText(*focus.element, focus.bundleID);
}

void DesktopFocusedTextObserver::scheduleRead() {
    if (!m_currentFocus)
        return;
    cancelRead();
    const int generation = m_readGeneration;
    const CancellationToken token = m_task.token();
    startOnMainActor([self = QPointer(this), generation, token, focus = *m_currentFocus]() -> QCoro::Task<void> {
        if (!self || self->m_readGeneration != generation)
            co_return;
        const std::optional<TextReading> result = co_await self->readSettled(focus, token);
        if (!self || !result || token.isCancelled() || self->m_readGeneration != generation)
            co_return;
        if (!self->m_lastEmittedText || *self->m_lastEmittedText == result->text)
            co_return;
        self->m_lastEmittedText = result->text;
        Q_EMIT self->updated({FocusedTextUpdate::Kind::reading, *result});
    });
}

QCoro::Task<std::optional<TextReading>> DesktopFocusedTextObserver::readSettled(FocusedTextFocus focus,
                                                                                CancellationToken token) {
    std::optional<TextReading> previous = readText(focus);
    if (!previous || readStrategy(focus.bundleID) != ReadStrategy::electron)
        co_return previous;
    const QPointer<DesktopFocusedTextObserver> self(this);
    for (int reread = 0; reread < settlingRereads; ++reread) {
        try {
            co_await sleepFor(settlingPause, token);
        } catch (const CancellationError &) {
            co_return std::nullopt;
        }
        if (!self || token.isCancelled() || !isCurrent(focus))
            co_return std::nullopt;
        std::optional<TextReading> next = readText(focus);
        if (!next)
            co_return std::nullopt;
        if (next->text == previous->text)
            co_return previous;
        previous = std::move(next);
    }
    co_return previous;
}

}  // namespace PasteDetection
