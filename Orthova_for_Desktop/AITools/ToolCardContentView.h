#pragma once

#include "Orthova_for_Desktop/Seams/CoreToolStatus.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace Orthova {

class CoreToolResultView;
class LocalResultLabel;

// The body of every tool card: the view for the card's status (the result, a skeleton, an
// error, the premium teaser or promotion, a limit or the rate-limit notice). A view's
// appearance action runs each time that view comes on screen; a proposal replacing a proposal
// only updates the result. A result made by LocalBackend carries the local caption under it.
class ToolCardContentView : public QWidget {
    Q_OBJECT

public:
    // Which view a status shows.
    enum class Shown {
        result,
        languageNotSupported,
        generalError,
        skeleton,
        tooManyRequests,
        premiumTeaser,
        premiumPromotion,
        absoluteCharacterLimit,
    };
    static Shown shownFor(CoreToolStatus::Kind kind);

    static constexpr QMargins localResultPadding{12, 4, 12, 4};

    ToolCardContentView(CoreToolStatus status, bool showDiff, bool isLocalResult,
                        std::function<void()> onShowResult = {},
                        std::function<void()> onShowAbsoluteCharacterLimitReached = {}, QWidget *parent = nullptr);

    void setStatus(CoreToolStatus status, bool isLocalResult);
    const CoreToolStatus &status() const { return m_status; }

    Shown shown() const { return m_shown; }
    // The view of the current status.
    QWidget &caseView() const { return *m_caseView; }
    // Null unless a proposal shows.
    CoreToolResultView *resultView() const { return m_resultView; }
    // Null unless a local proposal shows.
    LocalResultLabel *localResultLabel() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *makeResult();
    void showLocalCaption(bool shown);

    CoreToolStatus m_status;
    bool m_showDiff;
    bool m_isLocalResult;
    std::function<void()> m_onShowResult;
    std::function<void()> m_onShowAbsoluteCharacterLimitReached;
    Shown m_shown = Shown::skeleton;
    QVBoxLayout *m_stack;
    QWidget *m_caseView = nullptr;
    CoreToolResultView *m_resultView = nullptr;
    LocalResultLabel *m_localResultLabel = nullptr;
};

}  // namespace Orthova
