// kit-gallery: renders every view of the UI kit in its states, light and dark, to PNG files.
//   QT_QPA_PLATFORM=offscreen build/tools/kit-gallery --out kit/
#include "GalleryPages.h"

#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Texts/StringTable.h"
#include "Orthova_for_Desktop/Texts/TextSource.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

using namespace Orthova;

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders the UI kit's views to PNG files."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("out"), QStringLiteral("Folder for the PNG files."), QStringLiteral("dir")});
    parser.process(app);
    if (!parser.isSet(QStringLiteral("out"))) {
        QTextStream(stderr) << "kit-gallery: give --out <dir>\n";
        return 2;
    }
    const QDir out(parser.value(QStringLiteral("out")));
    if (!out.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "kit-gallery: cannot create " << out.path() << '\n';
        return 1;
    }
    // Texts as the program shows them, from the user's string table.
    const Platform::ScopedService<TextSource> texts(TextSource::slot(),
                                                    std::make_shared<StringTable>(StringTable::main()));
    int failures = 0;
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance forced(appearance);
        const QString suffix =
            appearance == Appearance::dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png");
        for (const GalleryPage &page : galleryPages()) {
            const QString path = out.filePath(page.name + suffix);
            const QImage image = page.render();
            if (image.isNull() || !image.save(path)) {
                QTextStream(stderr) << "kit-gallery: could not draw " << path << '\n';
                ++failures;
                continue;
            }
            QTextStream(stdout) << "wrote " << path << '\n';
        }
    }
    return failures == 0 ? 0 : 1;
}
