#include "Orthova_for_Desktop/PasteDetection/impl/ReadStrategy.h"

#include "Orthova_for_Desktop/AppGroup/ElectronApps.h"

namespace PasteDetection {

ReadStrategy readStrategy(const QString &bundleID) {
    if (bundleID == u"com.microsoft.Word")
        return ReadStrategy::word;
    if (bundleID == u"com.apple.iWork.Pages" || bundleID == u"com.apple.Pages")
        return ReadStrategy::pages;
    if (bundleID == u"com.apple.mail")
        return ReadStrategy::mail;
    if (Orthova::electronApps.contains(bundleID))
        return ReadStrategy::electron;
    return ReadStrategy::standard;
}

}  // namespace PasteDetection
