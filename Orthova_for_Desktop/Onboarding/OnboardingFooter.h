#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace Orthova {

class CircularProgressView;
class KitButton;

// The bar under a page: back and skip when given, optional content on the left, and the
// primary button, which ignores clicks while loading or disabled.
class OnboardingFooter final : public QWidget {
public:
    struct Actions {
        std::function<void()> primary;
        std::function<void()> skip = {};
        std::function<void()> back = {};
    };

    OnboardingFooter(const QString &buttonLabel, Actions actions, QWidget *content = nullptr,
                     QWidget *parent = nullptr);

    void setDisabled(bool disabled);
    void setLoading(bool loading);
    bool isDisabled() const { return m_disabled; }
    bool isLoading() const { return m_loading; }
    void setButtonLabel(const QString &label);

    KitButton *primaryButton() const { return m_primary; }
    // Null when the footer has none.
    KitButton *skipButton() const { return m_skip; }
    KitButton *backButton() const { return m_back; }
    CircularProgressView *spinner() const { return m_spinner; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void primaryClicked();
    void updatePrimaryButton();

    Actions m_actions;
    KitButton *m_primary = nullptr;
    KitButton *m_skip = nullptr;
    KitButton *m_back = nullptr;
    CircularProgressView *m_spinner = nullptr;
    QLabel *m_label = nullptr;
    bool m_disabled = false;
    bool m_loading = false;
};

}  // namespace Orthova
