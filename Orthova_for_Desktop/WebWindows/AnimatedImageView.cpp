#include "Orthova_for_Desktop/WebWindows/AnimatedImageView.h"

#include "Orthova_for_Desktop/Assets/ResourceBundle.h"

#include <QFile>
#include <QMovie>

namespace Orthova {

AnimatedImageView::AnimatedImageView(const QString &imageName, QSize size, QWidget *parent)
    : QLabel(parent), m_imageName(imageName) {
    setFixedSize(size);
    setAlignment(Qt::AlignCenter);
    const QString path = resourceBundle() + QStringLiteral("/images/") + imageName + QStringLiteral(".gif");
    if (!QFile::exists(path))
        return;
    m_movie = new QMovie(path, QByteArray(), this);
    if (!m_movie->isValid()) {
        delete m_movie;
        m_movie = nullptr;
        return;
    }
    m_movie->jumpToFrame(0);
    m_movie->setScaledSize(m_movie->currentImage().size().scaled(size, Qt::KeepAspectRatio));
    setMovie(m_movie);
    m_movie->start();
}

}  // namespace Orthova

#include "moc_AnimatedImageView.cpp"
