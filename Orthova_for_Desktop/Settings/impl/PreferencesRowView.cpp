#include "Orthova_for_Desktop/Settings/impl/PreferencesRowView.h"

#include "Orthova_for_Desktop/Settings/impl/SettingsText.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QHBoxLayout>

namespace Orthova {

PreferencesRowView::PreferencesRowView(const QString &label, QWidget *content, QWidget *parent) : QWidget(parent) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    auto *text = new SettingsText(label, Font::regular14(), QStringLiteral("color-text-default"));
    text->setFixedWidth(labelWidth);
    text->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_label = text;
    layout->addWidget(text, 0, Qt::AlignTop);
    layout->addWidget(content, 0, Qt::AlignTop);
    layout->addStretch(1);
}

}  // namespace Orthova
