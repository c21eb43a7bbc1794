#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Accessibility/Simulated/impl/SimulatedNode.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace Platform {

namespace {
const QString valueChanged = QStringLiteral("AXValueChanged");
const QString selectionChanged = QStringLiteral("AXSelectedTextChanged");

// The character boundary next to position, forward or back, within the text.
int64_t nextBoundary(const QString &text, int64_t position, bool forward) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(int(std::clamp<int64_t>(position, 0, text.size())));
    const qsizetype next = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
    return next < 0 ? position : next;
}

// The selection as [start, end) inside the text.
std::pair<int64_t, int64_t> bounds(const SimulatedNode &node) {
    const int64_t size = node.text->size();
    const int64_t a = std::clamp<int64_t>(node.selection.location, 0, size);
    const int64_t b = std::clamp<int64_t>(node.selection.location + node.selection.length, 0, size);
    return {std::min(a, b), std::max(a, b)};
}

void replace(SimulatedNode &node, int64_t start, int64_t end, const QString &text) {
    node.text->replace(start, end - start, text);
    node.layout.reset();
    node.selection = TextRange{start + text.size(), 0};
}
}  // namespace

SimulatedNode *SimulatedDesktop::focusedTextNode() {
    SimulatedApplication *front = m_frontmost ? application(*m_frontmost) : nullptr;
    SimulatedNode *focused = front && front->focused ? node(*front->focused) : nullptr;
    return focused && focused->text && !isWebArea(*focused) ? focused : nullptr;
}

bool SimulatedDesktop::keyChange(const std::function<QStringList(SimulatedNode &)> &change) {
    std::vector<Delivery> deliveries;
    {
        Lock lock(m_mutex);
        SimulatedNode *target = focusedTextNode();
        if (!target)
            return false;
        for (const QString &notification : change(*target))
            collectDeliveries(*target, notification, deliveries);
    }
    send(std::move(deliveries));
    return true;
}

std::optional<QString> SimulatedDesktop::focusedSelectedText() {
    Lock lock(m_mutex);
    const SimulatedNode *target = focusedTextNode();
    if (!target)
        return std::nullopt;
    const auto [start, end] = bounds(*target);
    if (start == end)
        return std::nullopt;
    return target->text->mid(start, end - start);
}

bool SimulatedDesktop::typeText(const QString &text) {
    return keyChange([&](SimulatedNode &target) {
        const auto [start, end] = bounds(target);
        replace(target, start, end, text);
        return QStringList{valueChanged, selectionChanged};
    });
}

bool SimulatedDesktop::deleteBackward() {
    return keyChange([](SimulatedNode &target) {
        auto [start, end] = bounds(target);
        if (start == end)
            start = nextBoundary(*target.text, end, false);
        if (start == end)
            return QStringList();
        replace(target, start, end, QString());
        return QStringList{valueChanged, selectionChanged};
    });
}

bool SimulatedDesktop::pressArrow(bool forward, bool extend) {
    return keyChange([&](SimulatedNode &target) {
        const auto [start, end] = bounds(target);
        if (extend) {
            // The end moves; an empty selection extended backwards grows at its start.
            if (forward)
                target.selection = TextRange{start, nextBoundary(*target.text, end, true) - start};
            else if (start != end)
                target.selection = TextRange{start, nextBoundary(*target.text, end, false) - start};
            else {
                const int64_t before = nextBoundary(*target.text, start, false);
                target.selection = TextRange{before, end - before};
            }
        } else if (start != end) {
            target.selection = TextRange{forward ? end : start, 0};
        } else {
            target.selection = TextRange{nextBoundary(*target.text, start, forward), 0};
        }
        return QStringList{selectionChanged};
    });
}

}  // namespace Platform
