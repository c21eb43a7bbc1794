#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;

namespace Orthova {

class EnabledApps;

// One application of the list: icon, name, support status and a switch; a click anywhere in
// the row flips the switch. Each change refreshes the analytics user properties.
class EnableAppsListRow : public QWidget {
public:
    EnableAppsListRow(QString appID, EnabledApps &enabledApps, QWidget *parent = nullptr);

    const QString &appID() const { return m_appID; }
    QCheckBox *toggle() const { return m_toggle; }
    bool isOn() const;
    // "Full support" for the fully supported applications, else "Beta".
    static QString statusText(const QString &appID);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setEnabled(bool isEnabled);

    QString m_appID;
    EnabledApps &m_enabledApps;
    QCheckBox *m_toggle;
};

}  // namespace Orthova
