// The mount table, read to find the installer image's loop device.
#include "Orthova_for_Desktop/Installation/DiskImageParser.h"
#include "fuzz/FuzzSupport.h"

#include <QVariantList>

using namespace Orthova;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QVariantMap list =
        DiskImageParser::diskImagesFromMountInfo(Fuzz::bytes(data, size), QStringLiteral("/nonexistent"));
    const QVariantList images = list.value(QStringLiteral("images")).toList();
    for (const QVariant &image : images)
        Fuzz::check(!image.toMap().value(QStringLiteral("system-entities")).toList().isEmpty(),
                    "every listed image has a mount point");
    (void)DiskImageParser::installerImagePath(list, QStringLiteral("/media/ada/Orthova for Desktop Installer"));
    return 0;
}
