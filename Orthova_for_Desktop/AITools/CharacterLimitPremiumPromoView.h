#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace Orthova {

class KitButton;

// The free plan's character limit: a headline and description over an Upgrade button that
// opens the premium page. Records "shown_premium_teaser" each time it comes on screen and
// "clicked_go_premium_button" (with the application) on a press.
class CharacterLimitPremiumPromoView : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 12;
    static constexpr int lineSpacing = 4;
    static constexpr QMargins padding{16, 16, 16, 16};

    CharacterLimitPremiumPromoView(QString title, QString description, std::optional<QString> appBundleID,
                                   QWidget *parent = nullptr);

    KitButton &button() const { return *m_button; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::optional<QString> m_appBundleID;
    KitButton *m_button;
};

}  // namespace Orthova
