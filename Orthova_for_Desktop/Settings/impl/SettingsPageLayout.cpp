#include "Orthova_for_Desktop/Settings/impl/SettingsPageLayout.h"

#include <QFrame>
#include <QVBoxLayout>

namespace Orthova {

namespace {
constexpr int pageInset = 12;
constexpr int pageSpacing = 20;
}  // namespace

QVBoxLayout *makeSettingsPageLayout(QWidget *page) {
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(pageInset, 0, pageInset, pageInset);
    layout->setSpacing(pageSpacing);
    layout->setAlignment(Qt::AlignTop);
    return layout;
}

QFrame *makeSettingsDivider() {
    auto *line = new QFrame();
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

}  // namespace Orthova
