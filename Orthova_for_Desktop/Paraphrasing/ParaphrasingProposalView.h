#pragma once

#include "Orthova_for_Desktop/Seams/ParaphrasingController.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <memory>

namespace Orthova {

class CardText;
class ParaphrasingCardState;

// One rewrite in the paraphrasing card: its text with the words it adds highlighted, which
// applies it on a click, and a copy button. The row lights up under the pointer, except while
// the pointer is on the copy button. Main actor.
class ParaphrasingProposalView : public QWidget {
    Q_OBJECT

public:
    static constexpr QMargins buttonPadding{12, 8, 12, 8};
    static constexpr int maxLines = 4;
    static constexpr int copyIconSide = 16;

    ParaphrasingProposalView(std::shared_ptr<ParaphrasingController> controller, const ParaphrasingCardState &cardState,
                             ParaphrasingProposal proposal, std::function<void()> applyAction,
                             QWidget *parent = nullptr);

    // Records the interaction, then runs the apply action.
    void applyProposal();
    // Puts the rewrite on the clipboard; the host's text stays as it is.
    void copyProposal();

    // The properties of "pphr_interaction" for an apply now.
    QVariantMap applyEventProperties() const;

    const ParaphrasingProposal &proposal() const { return m_proposal; }
    bool isHovering() const { return m_isHovering; }
    bool isCopyButtonHovering() const { return m_isCopyButtonHovering; }
    QAbstractButton &applyButton() const { return *m_applyButton; }
    QAbstractButton &copyButton() const { return *m_copyButton; }
    CardText &text() const { return *m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setHovering(bool hovering, bool copyButtonHovering);

    std::shared_ptr<ParaphrasingController> m_controller;
    const ParaphrasingCardState &m_cardState;
    ParaphrasingProposal m_proposal;
    std::function<void()> m_applyAction;
    bool m_isHovering = false;
    bool m_isCopyButtonHovering = false;
    QAbstractButton *m_applyButton;
    QAbstractButton *m_copyButton;
    CardText *m_text;
};

}  // namespace Orthova
