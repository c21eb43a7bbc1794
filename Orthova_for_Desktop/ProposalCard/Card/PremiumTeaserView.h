#pragma once

#include "Orthova_for_Desktop/AppGroup/ParaphrasingMode.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace Orthova {

class AccountController;
class KitButton;

// Invites a user without premium to upgrade: a headline and description for the paraphrasing
// mode, over a button that signs the user in or, once signed in, opens the premium page. The
// button's title follows the account live. Records "shown_premium_teaser" each time it comes
// on screen. Main actor.
class PremiumTeaserView : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 12;
    static constexpr int lineSpacing = 4;
    static constexpr QMargins padding{12, 8, 12, 8};

    struct Texts {
        QString headline;
        QString description;
        friend bool operator==(const Texts &, const Texts &) = default;
    };
    // By the mode's id; the default texts for any other mode and for none.
    static Texts texts(const std::optional<ParaphrasingMode> &mode);

    PremiumTeaserView(std::optional<ParaphrasingMode> activeMode, std::shared_ptr<AccountController> accountController,
                      QWidget *parent = nullptr);

    KitButton &button() const { return *m_button; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buttonClicked();

    std::shared_ptr<AccountController> m_accountController;
    KitButton *m_button;
};

}  // namespace Orthova
