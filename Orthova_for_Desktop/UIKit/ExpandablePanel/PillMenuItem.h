#pragma once

#include <QColor>
#include <QString>
#include <QUuid>

namespace ExpandablePanel {

// One row of a pill menu: a symbol (by name) in a tint, and a title.
class PillMenuItem {
public:
    // Makes a fresh identity.
    PillMenuItem(QString icon, QString title, QColor tint);

    const QUuid &id() const { return m_id; }
    const QString &icon() const { return m_icon; }
    const QString &title() const { return m_title; }
    QColor tint;

private:
    QUuid m_id;
    QString m_icon;
    QString m_title;
};

}  // namespace ExpandablePanel
