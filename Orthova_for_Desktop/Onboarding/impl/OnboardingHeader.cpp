#include "Orthova_for_Desktop/Onboarding/impl/OnboardingHeader.h"

#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QVBoxLayout>

namespace Orthova {

OnboardingHeader::OnboardingHeader(const QString &headline, const QString &description, QWidget *parent)
    : QWidget(parent),
      m_headline(new AssetColorLabel(headline, Font::semiBold26(), QStringLiteral("color-text-default"), this)),
      m_description(new AssetColorLabel(description, Font::regular16(), QStringLiteral("color-text-disabled"), this)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (QLabel *label : {m_headline, m_description}) {
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
    }
}

}  // namespace Orthova
