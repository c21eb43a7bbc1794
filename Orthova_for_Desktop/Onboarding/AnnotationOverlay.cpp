#include "Orthova_for_Desktop/Onboarding/AnnotationOverlay.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Onboarding/impl/ClickThroughWindow.h"
#include "Platform/OverlayWindows/OverlayWindow.h"
#include "Platform/WindowList/ScreenRectangles.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace Orthova {

AnnotationOverlay::AnnotationOverlay(QString imageName, QSize imageSize, QString title)
    : m_imageName(std::move(imageName)), m_imageSize(imageSize), m_title(std::move(title)) {}

AnnotationOverlay::~AnnotationOverlay() {
    // A window outliving the application cannot be deleted any more.
    if (!QCoreApplication::instance())
        (void)m_window.release();
}

void AnnotationOverlay::show(const QRectF &rect) {
    // Qt places windows from the top-left corner of the primary screen.
    const QRect geometry = Platform::flippedForPrimaryScreen(rect).toRect();
    if (!m_window) {
        m_window = std::make_unique<QWidget>();
        m_window->setWindowTitle(m_title);
        Platform::makeOverlayWindow(*m_window);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // A missing image leaves the window empty.
        const ImageResource image = Images::systemSymbol(m_imageName);
        if (Assets::contains(image)) {
            auto *picture = new QLabel(m_window.get());
            picture->setPixmap(Assets::pixmap(image, m_imageSize, m_window->devicePixelRatioF()));
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            layout->addWidget(picture);
        }
        m_window->setGeometry(geometry);
        letClicksThrough(*m_window);
    }
    m_window->show();
    m_window->raise();
    m_window->setGeometry(geometry);
}

void AnnotationOverlay::hide() {
    if (m_window)
        m_window->hide();
}

}  // namespace Orthova
