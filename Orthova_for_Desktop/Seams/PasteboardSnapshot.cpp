#include "Orthova_for_Desktop/Seams/PasteboardSnapshot.h"

namespace Orthova {

QString PasteboardSnapshot::Source::description() const {
    if (const auto *browser = std::get_if<Browser>(&kind))
        return QStringLiteral("web origin ") + browser->host;
    if (const auto *inspected = std::get_if<TitleInspected>(&kind))
        return QStringLiteral("title %1 \u00AB%2\u00BB")
            .arg(inspected->bundleID, inspected->title.value_or(QStringLiteral("nil")));
    const App &app = std::get<App>(kind);
    return QStringLiteral("app %1 (%2)")
        .arg(app.bundleID.value_or(QStringLiteral("nil")), app.name.value_or(QStringLiteral("?")));
}

}  // namespace Orthova
