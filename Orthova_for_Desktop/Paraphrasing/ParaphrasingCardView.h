#pragma once

#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingCardState.h"
#include "Orthova_for_Desktop/Seams/ParaphrasingController.h"

#include <QList>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QScrollArea;
class QVBoxLayout;

namespace Orthova {

class CircularProgressView;
class LocalResultLabel;
class ParaphrasingFilterView;
class ParaphrasingProposalView;
class SentenceNavigationView;

// The paraphrasing card: the mode filter and sentence navigation, the rewrites of the selected
// mode (or the premium teaser, a message, or a spinner), and a footer with the logo, the
// upgrade footer and the survey link. Owns its state. Main actor.
class ParaphrasingCardView : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal maximumWidth = 500;
    static constexpr qreal widthWithoutScreen = 1024.0 / 3;
    static constexpr int headerPadding = 4;
    static constexpr int footerPadding = 8;
    static constexpr int listMinimumHeight = 140;
    static constexpr int listBottomPadding = 8;
    static constexpr int messageSpacing = 4;
    static constexpr int logoSide = 16;
    static constexpr int surveyIconSide = 20;
    static constexpr QMargins localResultPadding{12, 4, 12, 4};

    ParaphrasingCardView(std::shared_ptr<ParaphrasingController> controller,
                         std::unique_ptr<ParaphrasingCardState> cardState, QWidget *parent = nullptr);
    // A list still in view leaves it with the card (another sentence replaces this content).
    ~ParaphrasingCardView() override;

    // A third of the primary screen's width, at most 500; a third of 1024 without a screen.
    static qreal cardWidth();
    // Whether the rewrites come from LocalBackend on this computer.
    static bool showsLocalResult();

    ParaphrasingCardState &cardState() const { return *m_cardState; }
    ParaphrasingFilterView &filterView() const { return *m_filterView; }
    // Null while no proposals are shown.
    SentenceNavigationView *navigationView() const;
    QWidget &teaserSlot() const { return *m_teaserSlot; }
    QScrollArea &list() const { return *m_list; }
    QWidget &messageBlock() const { return *m_messageBlock; }
    QWidget &progress() const { return *m_progress; }
    QList<ParaphrasingProposalView *> proposalViews() const { return m_proposalViews; }
    // Null when the rewrites are not local.
    LocalResultLabel *localResultLabel() const { return m_localResultLabel; }
    QWidget &upgradeFooter() const { return *m_upgradeFooter; }
    // Null when no survey address can be made.
    QAbstractButton *surveyLink() const { return m_surveyLink; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeHeader();
    QWidget *makeFooter();
    void showBody();
    void showProposals(const QList<ParaphrasingProposal> &proposals);
    void showTeaser(bool shown);
    void trackListVisibility(bool shown);

    std::shared_ptr<ParaphrasingController> m_controller;
    std::unique_ptr<ParaphrasingCardState> m_cardState;
    ParaphrasingFilterView *m_filterView = nullptr;
    SentenceNavigationView *m_navigationView = nullptr;
    QWidget *m_teaserSlot = nullptr;
    QScrollArea *m_list = nullptr;
    // Whether the last event recorded the list in view: Qt 6.8 also tells of a hide of a list
    // that was never shown, which is no leaving.
    bool m_listInView = false;
    QVBoxLayout *m_listLines = nullptr;
    QList<ParaphrasingProposalView *> m_proposalViews;
    LocalResultLabel *m_localResultLabel = nullptr;
    QWidget *m_messageBlock = nullptr;
    QWidget *m_unsupportedBlock = nullptr;
    QWidget *m_progress = nullptr;
    QWidget *m_upgradeFooter = nullptr;
    QAbstractButton *m_surveyLink = nullptr;
};

}  // namespace Orthova
