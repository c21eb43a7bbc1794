#pragma once

#include "Orthova_for_Desktop/Seams/ActiveProposal.h"

#include <QWidget>

class QBoxLayout;

namespace Orthova {

class BackgroundBlurView;
class ProposalCardState;

// The card inside the window: the content on its background, rounded, tracking the hover.
class ProposalCardFrame : public QWidget {
    Q_OBJECT

public:
    ProposalCardFrame(ProposalCardState &state, QWidget *parent = nullptr);

    // Replaces the content; the mail smart reply gets the translucent material and wider corners.
    void setContent(QWidget *content, bool isMailSmartReply);
    bool isMailSmartReply() const { return m_isMailSmartReply; }
    double cornerRadius() const { return m_isMailSmartReply ? 16 : 8; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void fitToCorners();

    ProposalCardState &m_state;
    BackgroundBlurView *m_material;
    QBoxLayout *m_layout;
    QWidget *m_edge;
    QWidget *m_content = nullptr;
    bool m_isMailSmartReply = false;
};

// The window's root: the card at the left edge, hanging from the top when alignTop holds,
// standing on the bottom otherwise. Builds content only when the active content really
// changes, so a refreshed position or alignment neither rebuilds nor refetches it.
class ProposalCardView : public QWidget {
    Q_OBJECT

public:
    explicit ProposalCardView(ProposalCardState &state, QWidget *parent = nullptr);

    ProposalCardFrame *card() const { return m_card; }

private:
    void show(const ActiveProposal &value);
    void align(bool alignTop);

    ProposalCardState &m_state;
    ProposalCardFrame *m_card;
    QBoxLayout *m_column;
    ActiveProposal m_shown;
    bool m_hasShown = false;
};

}  // namespace Orthova
