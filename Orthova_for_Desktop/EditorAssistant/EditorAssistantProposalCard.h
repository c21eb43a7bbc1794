#pragma once

#include "OVCore/TextError.h"
#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QTextDocument>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace Orthova {

class EditorAssistantState;
class CardText;

// One engine match in the writing list: its kind, its title and the change drawn in its
// context. Tapping expands it (the state's selection); expanded, it offers the alternative
// fixes and accept, ignore and add to dictionary; hovered while collapsed, accept and ignore.
class EditorAssistantProposalCard : public QWidget {
    Q_OBJECT

public:
    enum class Action {
        accept,
        ignore,
        addToDictionary
    };

    static constexpr int cornerRadius = 16;
    static constexpr int dotSide = 8;

    EditorAssistantProposalCard(EditorAssistantState &state, OVCore::TextError match, QWidget *parent = nullptr);

    const OVCore::TextError &match() const { return m_match; }
    // A newer version of the same match (same id): redrawn, hover and chosen fix kept.
    void setMatch(OVCore::TextError match);

    bool isSelected() const;
    bool isHovered() const { return m_hovered; }
    void setHovered(bool hovered);
    const std::optional<QString> &selectedFix() const { return m_selectedFix; }
    void selectFix(const QString &fix);

    // The fixes that have a value, in order.
    static QStringList fixTexts(const OVCore::TextError &match);
    // The chosen fix, else the first fix's value; none when there is no fix or it has no value,
    // empty for a deletion.
    static std::optional<QString> shownFix(const OVCore::TextError &match, const std::optional<QString> &selectedFix);
    // The context with the matched text struck through and the fix after it in bold (a bold
    // space when there is none to show, nothing after a deletion), from formatted runs; the
    // plain context when the marked original is not in it.
    static void fillMessage(QTextDocument &document, const OVCore::TextError &match,
                            const std::optional<QString> &shownFix);
    // The properties of a card event.
    static QVariantMap eventProperties(Action action, const OVCore::TextError &match, bool selected);

    void toggleSelection();
    // The positioned proposal of the match; when the checker has none, the host application
    // is scrolled to the match and asked once more after 500 ms.
    QCoro::Task<std::optional<CorrectionProposal>> getCorrectionProposal() const;
    QCoro::Task<void> applyFix();
    QCoro::Task<void> ignore();
    void addToDictionary();

    const QTextDocument &message() const { return m_message; }
    bool showsHoverBar() const { return m_hoverBar && !m_hoverBar->isHidden(); }
    bool showsOptions() const { return !m_optionsRow->isHidden(); }
    bool showsActions() const { return m_actionRow && !m_actionRow->isHidden(); }
    bool showsDictionaryButton() const { return showsActions() && !m_dictionaryButton->isHidden(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static QCoro::Task<std::optional<CorrectionProposal>> correctionProposalFor(OVCore::TextError match);
    static QCoro::Task<void> runApplyFix(OVCore::TextError match, std::optional<QString> selectedFix,
                                         QPointer<EditorAssistantState> state);
    static QCoro::Task<void> runIgnore(OVCore::TextError match, QPointer<EditorAssistantState> state);
    static void track(Action action, const OVCore::TextError &match, bool selected);

    void refresh();
    void rebuildOptions();
    void placeHoverBar();
    void ensureActionRow();
    void ensureHoverBar();

    QPointer<EditorAssistantState> m_state;
    OVCore::TextError m_match;
    bool m_hovered = false;
    std::optional<QString> m_selectedFix;
    QTextDocument m_message;

    CardText *m_title = nullptr;
    QWidget *m_messageView = nullptr;
    QVBoxLayout *m_body = nullptr;
    QWidget *m_optionsRow = nullptr;
    QWidget *m_actionRow = nullptr;
    QWidget *m_hoverBar = nullptr;
    KitButton *m_dictionaryButton = nullptr;
    QStringList m_shownOptions;
};

}  // namespace Orthova
