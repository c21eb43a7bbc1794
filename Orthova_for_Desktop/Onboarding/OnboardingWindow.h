#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace Orthova {

// The floating onboarding window: a title bar with a close button only, above other windows,
// sized by its content and deleted once closed. Main actor.
class OnboardingWindow final : public QWidget {
public:
    explicit OnboardingWindow(const QString &title);

    // Replaces the content; the window takes its size from it.
    void setContent(std::unique_ptr<QWidget> content);
    QWidget *content() const { return m_content; }
    // The content's height for its width, which the window's height follows.
    int fittingHeight() const;

    // Told just before the window closes (its delegate).
    std::function<void(QWidget &window)> onWillClose;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *m_content = nullptr;
};

}  // namespace Orthova
