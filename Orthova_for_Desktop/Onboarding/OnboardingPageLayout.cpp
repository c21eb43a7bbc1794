#include "Orthova_for_Desktop/Onboarding/OnboardingPageLayout.h"

#include <QVBoxLayout>

namespace Orthova {

OnboardingPageLayout makeOnboardingPageLayout(QWidget *page) {
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(20);
    column->addLayout(body);
    column->addStretch(1);
    return {column, body};
}

}  // namespace Orthova
