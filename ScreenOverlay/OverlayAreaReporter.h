#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace ScreenOverlay {

// Marks a view inside an overlay window as an area that takes mouse input while it is
// visible; everywhere else clicks pass through to the windows below. Main thread.
class OverlayAreaReporter : public QObject {
    Q_OBJECT

public:
    // Reports the view's frame; owned by the view.
    explicit OverlayAreaReporter(QWidget *view, bool isVisible = true);

    bool isVisible() const { return m_isVisible; }
    void setVisible(bool visible);
    // The view's frame in its window's coordinates; empty while not visible.
    QRect reportedArea() const;

Q_SIGNALS:
    void areaChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_view;
    bool m_isVisible;
};

}  // namespace ScreenOverlay
