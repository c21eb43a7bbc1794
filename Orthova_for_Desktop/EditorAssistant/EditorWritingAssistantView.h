#pragma once

#include "OVCore/TextError.h"
#include "Orthova_for_Desktop/Seams/Checker.h"

#include <QHash>
#include <QStackedWidget>

#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace Orthova {

class CardText;
class EditorAssistantFixAllButton;
class EditorAssistantFixAllButtonViewModel;
class EditorAssistantProposalCard;
class EditorAssistantState;
class SkeletonLoadingView;

// The sidebar's writing content: a skeleton while the first check runs, the fix-all bar and one
// card per engine match, or an empty state. Selecting a card scrolls the host application to
// the match and makes it the proposal card's active proposal.
class EditorWritingAssistantView : public QStackedWidget {
    Q_OBJECT

public:
    enum class Form {
        loading,
        list,
        empty
    };

    static constexpr int padding = 16;

    explicit EditorWritingAssistantView(EditorAssistantState &state, QWidget *parent = nullptr);
    ~EditorWritingAssistantView() override;

    // Loading while checking without proposals, the list with proposals, else empty.
    static Form formFor(const Checker::Status &status, bool hasProposals);

    Form form() const { return m_form; }
    // The cards in list order.
    QList<EditorAssistantProposalCard *> cards() const;
    EditorAssistantFixAllButton *fixAllButton() const { return m_fixAll; }
    const EditorAssistantFixAllButtonViewModel &fixAllButtonViewModel() const { return *m_fixAllModel; }
    // What the empty form says.
    QString emptyText() const;

    // Reads the checker and the state again and shows the form they call for.
    void redraw();
    // A new selection: hides the card, scrolls to the match and makes it the active proposal;
    // no selection clears the active proposal.
    void handleSelectedProposalChange(const std::optional<OVCore::TextError> &selected);

private:
    void updateCards();
    void updateEmpty();

    EditorAssistantState &m_state;
    Form m_form = Form::empty;
    EditorAssistantFixAllButtonViewModel *m_fixAllModel = nullptr;
    SkeletonLoadingView *m_skeleton = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_listColumn = nullptr;
    EditorAssistantFixAllButton *m_fixAll = nullptr;
    QHash<QString, EditorAssistantProposalCard *> m_cards;
    QList<EditorAssistantProposalCard *> m_order;
    QLabel *m_emptyImage = nullptr;
    CardText *m_emptyText = nullptr;
    bool m_followsSelection = false;
    std::optional<QString> m_selectedID;  // the match last selected, by id
};

}  // namespace Orthova
