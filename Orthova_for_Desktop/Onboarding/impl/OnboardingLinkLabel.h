#pragma once

#include <QLabel>
#include <QString>
#include <QUrl>

#include <functional>

namespace Orthova {

// A wrapping label of two parts in the regular 14 font, the second a link; clicking the link
// runs beforeOpening, then opens address with the workspace.
QLabel *onboardingLinkLabel(const QString &lead, const QString &link, const QUrl &address,
                            std::function<void()> beforeOpening = {}, QWidget *parent = nullptr);

}  // namespace Orthova
