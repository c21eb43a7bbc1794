#pragma once

#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>

class QWidget;

namespace Orthova {

// A picture that points at a place in another application's window: an input-transparent
// window above everything, made on the first showing and kept. Main actor.
class AnnotationOverlay {
public:
    AnnotationOverlay(QString imageName, QSize imageSize, QString title);
    ~AnnotationOverlay();

    // Shows the overlay in rect, bottom-left global coordinates (y upwards).
    void show(const QRectF &rect);
    // Hides the window, if it was ever made.
    void hide();

    const QString &imageName() const { return m_imageName; }
    QSize imageSize() const { return m_imageSize; }
    // Null until the first showing.
    QWidget *window() const { return m_window.get(); }

private:
    QString m_imageName;
    QSize m_imageSize;
    QString m_title;
    std::unique_ptr<QWidget> m_window;
};

}  // namespace Orthova
