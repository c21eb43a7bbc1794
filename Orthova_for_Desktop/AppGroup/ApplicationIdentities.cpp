#include "Orthova_for_Desktop/AppGroup/ApplicationIdentities.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Json/Json.h"
#include "Platform/Workspace/ApplicationIdentitiesFile.h"

#include <QFile>

// (Q_INIT_RESOURCE must be used outside any namespace.)
static void initializeIdentitiesResource() { Q_INIT_RESOURCE(ApplicationIdentities); }
namespace Orthova {

using namespace Platform;

// Registers the resource; it also reaches the workspace layer, which reads the aliases from it.

QByteArray ApplicationIdentities::resourceContents() {
    initializeIdentitiesResource();
    QFile file(ApplicationIdentitiesFile::resourcePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const ApplicationIdentities &ApplicationIdentities::bundled() {
    static const ApplicationIdentities identities = [] {
        try {
            return fromJson(resourceContents());
        } catch (const DecodingError &error) {
            appLogger(u"AppInfo").error("❌ Could not read the application identities: %{public}s", error.description());
            return ApplicationIdentities();
        }
    }();
    return identities;
}

ApplicationIdentities ApplicationIdentities::fromJson(const QByteArray &json) {
    const nlohmann::json document = ApplicationIdentitiesFile::document(json);
    const JsonReader root(document);

    const JsonReader products = root[QStringLiteral("productApplications")].object();
    const auto text = [&products](const char *key) { return products[QString::fromLatin1(key)].nonEmptyString(); };
    ApplicationIdentities identities;
    identities.editor = text("editor");
    identities.editorLauncher = text("editorLauncher");
    identities.editorMenuBar = text("editorMenuBar");
    identities.desktopLauncher = text("desktopLauncher");
    identities.uninstallHelper = text("uninstallHelper");
    identities.siblingDesktop = text("siblingDesktop");
    identities.siblingLauncher = text("siblingLauncher");

    identities.neverEnabled = ApplicationIdentitiesFile::texts(root, QStringLiteral("neverEnabled"),
                                                               ApplicationIdentitiesFile::Presence::required);
    identities.launchers = ApplicationIdentitiesFile::texts(root, QStringLiteral("launchers"),
                                                            ApplicationIdentitiesFile::Presence::optional);
    identities.notForWriting = ApplicationIdentitiesFile::texts(root, QStringLiteral("notForWriting"),
                                                                ApplicationIdentitiesFile::Presence::optional);
    return identities;
}

}  // namespace Orthova
