#pragma once

#include <QLabel>
#include <QSize>
#include <QString>

class QMovie;

namespace Orthova {

// An animated picture of the application's resources ("<bundle>/images/<name>.gif"), played in
// a loop and scaled to fit size with its aspect ratio. A name without a picture shows nothing,
// unlogged. Name and size are fixed: another picture is another view.
class AnimatedImageView : public QLabel {
    Q_OBJECT
public:
    AnimatedImageView(const QString &imageName, QSize size, QWidget *parent = nullptr);

    const QString &imageName() const { return m_imageName; }
    // The playing picture; null when the resources hold none by that name.
    QMovie *animation() const { return m_movie; }

private:
    QString m_imageName;
    QMovie *m_movie = nullptr;
};

}  // namespace Orthova
