#include "Orthova_for_Desktop/Onboarding/OnboardingWindow.h"

#include "Platform/Screens/KeepOnScreen.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace Orthova {

OnboardingWindow::OnboardingWindow(const QString &title)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowStaysOnTopHint) {
    // The window manager draws the title bar, so its title always shows.
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    // Shown and raised above the application in front without taking its keyboard; Qt reads
    // this when it makes the native window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A page that grows moves the window up rather than past the screen's bottom.
    Platform::keepOnScreen(*this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void OnboardingWindow::setContent(std::unique_ptr<QWidget> content) {
    delete m_content;
    m_content = content.release();
    if (m_content)
        layout()->addWidget(m_content);
    adjustSize();
}

int OnboardingWindow::fittingHeight() const {
    if (!m_content)
        return 0;
    const int forWidth = m_content->hasHeightForWidth() ? m_content->heightForWidth(width()) : -1;
    return std::max({forWidth, m_content->sizeHint().height(), m_content->minimumHeight()});
}

void OnboardingWindow::closeEvent(QCloseEvent *event) {
    if (onWillClose)
        onWillClose(*this);
    QWidget::closeEvent(event);
}

}  // namespace Orthova
