#pragma once

#include <QWebEngineView>

namespace Orthova {

// The web windows' web view: a press in the window's top band (decorations included) and a
// drag move the window; the page still receives every mouse event. The engine delivers mouse
// events to its render child, which is replaced as pages change, so the view watches each
// child it gets.
class DraggableWebView : public QWebEngineView {
    Q_OBJECT
public:
    // The height of the window's top band that drags the window.
    static constexpr int draggableAreaHeight = 56;

    explicit DraggableWebView(QWidget *parent = nullptr);

    // True while a press that began inside the top band lasts.
    bool dragShouldRepositionWindow() const { return m_dragShouldRepositionWindow; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // receiver: the watched child; position in its coordinates.
    void mousePressed(const QWidget *receiver, const QPointF &position);
    void mouseDragged();

    bool m_dragShouldRepositionWindow = false;
    bool m_moveStarted = false;
};

}  // namespace Orthova
