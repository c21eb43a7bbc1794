#pragma once

#include "Orthova_for_Desktop/Assets/ImageResource.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardRowButton.h"

#include <functional>

namespace Orthova {

// One action row of a card: the icon as a template in its tint, then the label. A click runs
// the action.
class CorrectionActionButton : public CardRowButton {
    Q_OBJECT

public:
    static constexpr QMargins padding{8, 4, 16, 4};
    static constexpr int spacing = 8;
    static constexpr int iconSide = 16;

    // label is already localized; iconTint names an asset colour.
    CorrectionActionButton(const QString &label, const ImageResource &icon, std::function<void()> action,
                           const QString &iconTint, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    const ImageResource &icon() const { return m_icon; }
    const QString &iconTint() const { return m_iconTint; }

private:
    QString m_label;
    ImageResource m_icon;
    QString m_iconTint;
};

}  // namespace Orthova
