#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

namespace Platform {

// What accessibility reads of the item: its title, identifier, label and value (empty: none).
struct StatusItemAccessibility {
    QString title;
    QString identifier;
    QString label;
    QString value;

    bool operator==(const StatusItemAccessibility &) const = default;

    // What a screen reader says for the item: "title: label", the title alone without a label.
    QString accessibleName() const { return label.isEmpty() ? title : title + QStringLiteral(": ") + label; }
};

// The program's item in the desktop's panel: one image (trays show no text), a tooltip and
// what accessibility reads. Main thread.
class StatusItem : public QObject {
    Q_OBJECT

public:
    enum class Kind {
        // An icon in the panel's tray.
        tray,
        // A small window of our own where no tray exists.
        window,
    };

    virtual Kind kind() const = 0;
    // The whole look: trays show no text, so a title is drawn into the image.
    virtual void setImage(const QImage &image) = 0;
    virtual void setToolTip(const QString &toolTip) = 0;
    virtual void setAccessibility(const StatusItemAccessibility &accessibility) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    // Where the item is, in Qt's global coordinates, where the desktop tells it.
    virtual std::optional<QRect> geometry() const = 0;
    // The widget that shows the item where it is a window of ours, for views laid over the
    // image; null where the panel draws the icon.
    virtual QWidget *view() { return nullptr; }
    // The size of image the item shows, in logical pixels, and its pixel ratio.
    virtual int imageSize() const = 0;
    virtual qreal devicePixelRatio() const = 0;

Q_SIGNALS:
    // The user clicked the item; point is where, in Qt's global coordinates.
    void activated(QPoint point);
};

}  // namespace Platform
