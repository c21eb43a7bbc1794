#include "Orthova_for_Desktop/MenuBar/MBMessageCardView.h"

#include "Orthova_for_Desktop/MenuBar/MenuBarCardBackground.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QVBoxLayout>

namespace Orthova {

QString MBMessageCardView::backgroundColor(MessageCardBoxType type) {
    switch (type) {
    case MessageCardBoxType::success:
        return QStringLiteral("color-bgnd-success-subtle");
    case MessageCardBoxType::error:
        return QStringLiteral("color-bgnd-error-subtle");
    case MessageCardBoxType::info:
        return QStringLiteral("color-bgnd-info-subtle");
    case MessageCardBoxType::warning:
        break;
    }
    return QStringLiteral("color-bgnd-warning-subtle");
}

QString MBMessageCardView::textColor(MessageCardBoxType type) {
    switch (type) {
    case MessageCardBoxType::success:
        return QStringLiteral("color-text-success-bold");
    case MessageCardBoxType::error:
        return QStringLiteral("color-text-error-bold");
    case MessageCardBoxType::info:
        return QStringLiteral("color-text-info-bold");
    case MessageCardBoxType::warning:
        break;
    }
    return QStringLiteral("color-text-warning-bold");
}

MBMessageCardView::MBMessageCardView(MessageCardBoxType type, const QString &description, QWidget *content,
                                     QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("MBMessageCardView"));
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    m_description = new AssetColorLabel(description, Font::regular14(), textColor(type));
    m_description->setTextFormat(Qt::PlainText);
    m_description->setWordWrap(true);
    column->addWidget(m_description);
    if (content)
        column->addWidget(content, 0, Qt::AlignLeft);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(menuBarCardBackground(box, backgroundColor(type)));
}

}  // namespace Orthova
