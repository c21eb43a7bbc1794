#pragma once

#include "Orthova_for_Desktop/Assets/ImageResource.h"
#include "Orthova_for_Desktop/UIKit/Binding.h"

#include <QString>
#include <QWidget>

#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QToolButton;

namespace Orthova {

// One row of a popover card: icon, title (with a beta badge), an optional information button
// whose popup explains the row, and a switch. The switch's object name is the title.
// Main thread.
class MBSwitchRowView : public QWidget {
public:
    MBSwitchRowView(ImageResource icon, QString label, std::optional<QString> infoText, bool isBeta, Binding<bool> isOn,
                    QWidget *parent = nullptr);

    static constexpr int height = 20;
    static constexpr int infoPopoverWidth = 220;

    QCheckBox *toggle() const { return m_toggle; }
    // Null without information text.
    QToolButton *infoButton() const { return m_infoButton; }
    // The information popup below the button, open or not; null until first opened.
    QFrame *infoPopover() const { return m_infoPopover; }
    void showInfoPopover();
    void setTitle(const QString &title);

private:
    std::optional<QString> m_infoText;
    Binding<bool> m_isOn;
    QLabel *m_title = nullptr;
    QCheckBox *m_toggle = nullptr;
    QToolButton *m_infoButton = nullptr;
    QFrame *m_infoPopover = nullptr;
};

}  // namespace Orthova
