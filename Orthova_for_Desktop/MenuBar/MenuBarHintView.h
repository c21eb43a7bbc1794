#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace Orthova {

class LineView;
class MenuBarHint;

// The menu-bar hint: a dashed pointer line hanging from the status item and the bubble with
// icon, title, subtitle and close button. Follows the model. Main thread.
class MenuBarHintView : public QWidget {
public:
    explicit MenuBarHintView(MenuBarHint &hint, QWidget *parent = nullptr);

    static constexpr int hintWidth = 280;
    static constexpr int lineHeight = 30;
    static constexpr int lineInset = 20;

    // Below the bubble, pointing down, for an item in the lower half of its screen.
    void setPointsDown(bool pointsDown);

    // A tap on the content: "clicked_hint", then the click action; nothing without one.
    void handleTap();
    // The close button: "closed_hint", then the close action; nothing without one.
    void handleClose();

    LineView *line() const { return m_line; }
    QLabel *titleLabel() const { return m_title; }
    QToolButton *closeButton() const { return m_close; }
    // Where the line stands from the left edge.
    int lineX() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();

    MenuBarHint &m_hint;
    QWidget *m_lineRow = nullptr;
    LineView *m_line = nullptr;
    QWidget *m_bubble = nullptr;
    QWidget *m_content = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QToolButton *m_close = nullptr;
    bool m_pointsDown = false;
};

}  // namespace Orthova
