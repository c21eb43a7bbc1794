#pragma once

#include "Orthova_for_Desktop/AICursor/AICursorPillContainer.h"
#include "Orthova_for_Desktop/Seams/AICursor.h"
#include "Platform/Accessibility/TextRange.h"

#include <QObject>
#include <QWidget>

class QLabel;

#include <functional>
#include <optional>

namespace Orthova {

class AICursorPillButton;
class DesktopAICursor;

// Runs the active offer's tap (or, for the secondary button, its open); nothing without one.
// When the action opened something, the role counts as fulfilled while an offer is still
// active, and the cursor tells of the change only when that flips the flag.
bool runAICursorOfferAction(DesktopAICursor &cursor, bool secondary);

// The issue count on the grammar-check pill: a number in a small circle.
class AICursorCounterView : public QWidget {
    Q_OBJECT

public:
    explicit AICursorCounterView(QWidget *parent = nullptr);
    int count() const { return m_count; }
    void setCount(int count);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count = 0;
};

// A pill whose buttons forward to the AI cursor's active offer, expanded while the offer shows.
class AICursorContentView : public AICursorPillContainer {
    Q_OBJECT

public:
    AICursorPillButton &primary() const { return *m_primary; }
    // Null where the pill has only one button.
    AICursorPillButton *secondary() const { return m_secondary; }

protected:
    AICursorContentView(DesktopAICursor &cursor, QColor primaryHover, bool hasSecondary, QWidget *parent);
    // An icon label of the given size, tinted.
    static QLabel *iconLabel(const QPixmap &pixmap);
    DesktopAICursor &m_cursor;

private:
    AICursorPillButton *m_primary;
    AICursorPillButton *m_secondary = nullptr;
};

// "Write with AI": the sparkles and the trigger title; one button.
class UseAICursorContentView : public AICursorContentView {
    Q_OBJECT

public:
    explicit UseAICursorContentView(DesktopAICursor &cursor, QWidget *parent = nullptr);
};

// The humanizer offer: the sparkles, its title and the chevron to the tools.
class ProactiveHumanizerAICursorContentView : public AICursorContentView {
    Q_OBJECT

public:
    explicit ProactiveHumanizerAICursorContentView(DesktopAICursor &cursor, QWidget *parent = nullptr);
};

// The grammar-check offer: how many issues the locked selection has, the grammar-fix title and
// the chevron.
class ProactiveGrammarCheckAICursorContentView : public AICursorContentView {
    Q_OBJECT

public:
    // Counts the issues of the selection the pill shows for.
    class ViewModel {
    public:
        using IssueCounter = std::function<int(DesktopAICursor &)>;
        // Counts at once, then after each change of the cursor, the selection or the sentences.
        ViewModel(DesktopAICursor &cursor, std::function<void(int)> published, IssueCounter counter = {});

        int issueCount() const { return m_issueCount; }
        const std::optional<Platform::TextRange> &paintedRange() const { return m_paintedRange; }
        void refresh();

        // The locked range while the selection still equals it.
        static std::optional<Platform::TextRange> lockedSelection(DesktopAICursor &cursor);
        // The available issues of the sentences around the locked selection.
        static int lockedSelectionIssueCount(DesktopAICursor &cursor);

    private:
        DesktopAICursor &m_cursor;
        std::function<void(int)> m_published;
        IssueCounter m_counter;
        int m_issueCount = 0;
        std::optional<Platform::TextRange> m_paintedRange;
        QObject m_subscriptions;
    };

    explicit ProactiveGrammarCheckAICursorContentView(DesktopAICursor &cursor, ViewModel::IssueCounter counter = {},
                                                      QWidget *parent = nullptr);
    ViewModel &model() { return m_model; }
    AICursorCounterView &counter() const { return *m_counterView; }

private:
    AICursorCounterView *m_counterView;
    ViewModel m_model;
};

// The content view of an offer; the use-AI one also without an offer.
AICursorContentView *makeAICursorContentView(DesktopAICursor &cursor, std::optional<AICursorProviderKind> kind,
                                             QWidget *parent = nullptr);

}  // namespace Orthova
