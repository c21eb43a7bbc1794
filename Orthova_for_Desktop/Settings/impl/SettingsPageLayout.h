#pragma once

class QFrame;
class QVBoxLayout;
class QWidget;

namespace Orthova {

// A settings page's column: leading-aligned, 20 apart, the standard inset on the sides and the
// bottom and none on top.
QVBoxLayout *makeSettingsPageLayout(QWidget *page);
// The horizontal divider between a page's sections.
QFrame *makeSettingsDivider();

}  // namespace Orthova
