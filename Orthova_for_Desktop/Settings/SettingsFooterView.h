#pragma once

#include <QString>
#include <QWidget>

namespace Orthova {

// The settings footer: "© <year> <owner> – v<version> | Imprint | Privacy Policy", the links
// opening in the browser.
class SettingsFooterView : public QWidget {
public:
    explicit SettingsFooterView(int year, QWidget *parent = nullptr);

    static QString copyrightText(int year);
    static QString versionText();
};

}  // namespace Orthova
