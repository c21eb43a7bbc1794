#pragma once

#include "Orthova_for_Desktop/Assets/ImageResource.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchRoundedPanel.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchSetupStepState.h"

#include <QString>

class QVBoxLayout;

namespace Orthova {

// One set-up card: picture, title and the caller's content, drawn by its step's state (the
// active one framed in the selected colour with a shadow, a completed one sunken). Main thread.
class LaunchSetupStateCard : public LaunchRoundedPanel {
public:
    LaunchSetupStateCard(const ImageResource &icon, const QString &title, LaunchSetupStepState state,
                         QWidget *parent = nullptr);

    LaunchSetupStepState state() const { return m_state; }
    // The asset colour of the title and of the content's texts.
    QString textColorName() const;
    qreal iconOpacity() const;

    // Adds a word-wrapped text in the card's content font and colour.
    void addText(const QString &text);
    // Adds a widget below the texts.
    void addContent(QWidget *widget);

private:
    LaunchSetupStepState m_state;
    QVBoxLayout *m_stack;
};

}  // namespace Orthova
