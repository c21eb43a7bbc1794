#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantAnimation>

class QWidget;

namespace Orthova {

// The animations running on one widget, each under a key ("rotation", "fadeIn"). A finite
// animation leaves when it finishes; a key holds at most one. The animations go with the
// widget. Main thread.
class WidgetAnimator : public QObject {
    Q_OBJECT

public:
    // The widget's animator, made on first use; it goes with the widget.
    static WidgetAnimator &of(QWidget *widget);

    // The animation under key while it runs; null otherwise.
    QVariantAnimation *animation(const QString &key) const;
    // Starts animation under key, in place of the one there. Takes ownership.
    void add(const QString &key, QVariantAnimation *animation);
    // Stops and drops the animation under key, if any.
    void remove(const QString &key);

Q_SIGNALS:
    // animation finished, was removed or was replaced; it is deleted soon after.
    void ended(QVariantAnimation *animation);

private:
    explicit WidgetAnimator(QWidget *widget);

    QHash<QString, QPointer<QVariantAnimation>> m_animations;
};

}  // namespace Orthova
