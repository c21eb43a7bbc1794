#pragma once

#include "Orthova_for_Desktop/InstallationShared/ExtensionDetectors.h"
#include "Orthova_for_Desktop/Seams/BrowserExtensionDetector.h"

#include <functional>

namespace Orthova {

// The default browser from the desktop's handler of https links, and the product's extension
// found in the browsers' profile folders. Reads only, caches nothing.
class DesktopBrowserExtensionDetector final : public BrowserExtensionDetector {
public:
    // The desktop-file id that handles https links, nothing when none does.
    using DefaultHandlerQuery = std::function<QCoro::Task<std::optional<QString>>()>;

    explicit DesktopBrowserExtensionDetector(BrowserProfileRoots roots = BrowserProfileRoots::standard(),
                                             DefaultHandlerQuery defaultHandler = &queryDefaultHttpsHandler);

    QCoro::Task<std::optional<QString>> defaultBrowserIdentifier() override;
    // Reads the profiles on a pool thread; the caller resumes on its own thread.
    QCoro::Task<bool> isExtensionInstalled(QString bundleID) override;

    // The same answer, read on this thread.
    bool detect(const QString &bundleID) const;

    // "xdg-mime query default x-scheme-handler/https", given at most 2 s on the task clock; the
    // calling thread's event loop runs meanwhile.
    static QCoro::Task<std::optional<QString>> queryDefaultHttpsHandler();

private:
    BrowserProfileRoots m_roots;
    DefaultHandlerQuery m_defaultHandler;
};

}  // namespace Orthova
