// onboarding-clip-frames: draws the frames of the accessibility page's clip as numbered PNG
// files (frame-000.png, ...) at 25 frames a second; scripts/make-onboarding-clip encodes them.
//   QT_QPA_PLATFORM=offscreen build/tools/onboarding-clip-frames --out frames/
#include "ClipScene.h"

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
    parser.setApplicationDescription(QStringLiteral("Draws the frames of the accessibility page's clip."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("out"), QStringLiteral("Folder for the PNG frames."), QStringLiteral("dir")});
    parser.process(app);
    if (!parser.isSet(QStringLiteral("out"))) {
        QTextStream(stderr) << "onboarding-clip-frames: give --out <dir>\n";
        return 2;
    }
    const QDir out(parser.value(QStringLiteral("out")));
    if (!out.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "onboarding-clip-frames: cannot create " << out.path() << '\n';
        return 1;
    }
    // One clip for every language and appearance: English, light.
    const Platform::ScopedService<TextSource> texts(
        TextSource::slot(), std::make_shared<StringTable>(StringTable::forLanguages({QStringLiteral("en")})));
    const ScopedAppearance light(Appearance::light);
    OnboardingClip::ClipScene scene;
    for (int index = 0; index < scene.frameCount(); ++index) {
        const QString path = out.filePath(QStringLiteral("frame-%1.png").arg(index, 3, 10, QLatin1Char('0')));
        if (!scene.frame(qreal(index) / OnboardingClip::framesPerSecond).save(path)) {
            QTextStream(stderr) << "onboarding-clip-frames: could not write " << path << '\n';
            return 1;
        }
    }
    QTextStream(stdout) << "wrote " << scene.frameCount() << " frames to " << out.path() << '\n';
    return 0;
}
