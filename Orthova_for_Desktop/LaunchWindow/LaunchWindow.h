#pragma once

#include <QWidget>

#include <functional>

namespace Orthova {

class LaunchView;

// The welcome window: a fixed-size top-level window with close and minimise, holding the
// LaunchView. Main thread.
class LaunchWindow : public QWidget {
    Q_OBJECT
public:
    explicit LaunchWindow(QWidget *parent = nullptr);

    // The content; the window takes it over.
    void setLaunchView(LaunchView *view);
    LaunchView *launchView() const { return m_view; }

    // Runs in the close, before the window hides.
    std::function<void()> onWillClose;

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    LaunchView *m_view = nullptr;
};

}  // namespace Orthova
