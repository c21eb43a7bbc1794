#pragma once

#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Settings/DebugWindowLines.h"

#include "ContentParser/ParsedTree.h"

#include <QWidget>

#include <optional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace Orthova {

class InspectorState;

// What the system sees of the focused element, for developers: the application, the checking
// status, and while expanded the account, analytics, focus, language, text parts, the card's
// item and the proposals. Host text shows as plain text and is never logged. Main actor.
class InspectorView : public QWidget {
    Q_OBJECT

public:
    explicit InspectorView(InspectorState &inspectorState, QWidget *parent = nullptr);

    // What the view shows now, from its neighbours and its own copies.
    InspectorFacts facts() const;
    QAbstractButton *collapseButton() const { return m_collapseButton; }
    QCheckBox *openOnLaunchToggle() const { return m_openOnLaunch; }
    // The labels of the lines, in order (the proposals' dots aside).
    QList<QLabel *> lineLabels() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void copyParsedTree();
    void rebuild();
    QWidget *lineWidget(const InspectorLine &line) const;

    InspectorState &m_inspectorState;
    ContentParser::ParsedTree m_parsedTree;
    std::optional<AXMonitor::Focus> m_focus;
    QVBoxLayout *m_summary;
    QVBoxLayout *m_details;
    QAbstractButton *m_collapseButton;
    QCheckBox *m_openOnLaunch;
};

}  // namespace Orthova
