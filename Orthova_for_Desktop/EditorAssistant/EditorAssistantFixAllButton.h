#pragma once

#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Platform/Published/Published.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QWidget>

class QPainter;

#include <optional>

namespace Orthova {

class KitButton;

// How many regular issues the focused field has, following the checker's status.
class EditorAssistantFixAllButtonViewModel : public QObject {
    Q_OBJECT

public:
    explicit EditorAssistantFixAllButtonViewModel(QObject *parent = nullptr);

    Platform::Published<int> regularErrorCount{0};

    // The count after status, given the count before: the available style, punctuation,
    // grammar and other issues; kept while checking; 0 when checking ended without proposals.
    static int countAfter(const Checker::Status &status, int current);
};

// The bar above the writing list: the count of regular issues and one button that applies all
// corrections. A label too long for the bar's width wraps onto a second line. Hidden while the
// count is 0.
class EditorAssistantFixAllButton : public QWidget {
    Q_OBJECT

public:
    struct Label {
        QString text;
        // Where the highlight lies in text; nothing when it does not occur.
        std::optional<std::pair<qsizetype, qsizetype>> highlight;
    };

    static constexpr int cornerRadius = 16;
    static constexpr int padding = 12;
    static constexpr int dotSide = 8;
    // Lines the label may take before its end is cut with an ellipsis.
    static constexpr int maximumLabelLines = 2;

    explicit EditorAssistantFixAllButton(EditorAssistantFixAllButtonViewModel &viewModel, QWidget *parent = nullptr);

    // "99+" above 99, else the count.
    static QString countText(int count);
    // The label with the count, and the first occurrence of the highlight in it.
    static Label labelText(int count);
    static Label labelText(const QString &label, const QString &highlight, int count);

    // How many lines the label takes at that width, at most maximumLabelLines.
    static int labelLineCount(const QString &text, int width);

    // Applies every current correction, then records the event.
    static QCoro::Task<void> acceptAll();

    KitButton *button() const { return m_button; }
    // Where the label is drawn, in the bar's coordinates.
    QRect labelGeometry() const;
    const Label &shownLabel() const { return m_shownLabel; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh(int count);
    void fitLabel();
    void paintLabel(QPainter &painter) const;

    QWidget *m_labelArea = nullptr;
    Label m_shownLabel;
    KitButton *m_button = nullptr;
};

}  // namespace Orthova
