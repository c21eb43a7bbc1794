#pragma once

#include <QWidget>

namespace Orthova {

class KitButton;

// Invites a signed-out user to log in or sign up; static, whether it shows is the popover's
// choice. Main thread.
class MBUserAccountCardView : public QWidget {
public:
    explicit MBUserAccountCardView(QWidget *parent = nullptr);

    KitButton *loginButton() const { return m_login; }
    KitButton *signUpButton() const { return m_signUp; }

private:
    KitButton *m_login;
    KitButton *m_signUp;
};

}  // namespace Orthova
