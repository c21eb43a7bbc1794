#include "LocalBackend/LocalBackendAssets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace LocalBackend::LocalBackendAssets {

namespace {
// The bundle's asset folder beside the program; empty when the program runs from the build.
QString bundleFolder() {
    if (!QCoreApplication::instance())
        return {};
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/LocalBackend");
    return QFileInfo(folder).isDir() ? folder : QString();
}

QString located(const QString &bundled, const char *built) {
    const QString folder = bundleFolder();
    return folder.isEmpty() ? QString::fromUtf8(built) : QDir(folder).filePath(bundled);
}
}  // namespace

QString harperFolder() { return located(QStringLiteral("harper"), ORTHOVA_HARPER_FOLDER); }

QString grammarScript() { return located(QStringLiteral("harper/harper-grammar.js"), ORTHOVA_GRAMMAR_SCRIPT_FILE); }

QString harperDataImage() {
    return located(QStringLiteral("harper/harper-data.image"), ORTHOVA_HARPER_DATA_IMAGE_FILE);
}

QString wordFrequencies() {
    return located(QStringLiteral("word-frequencies/index.json"), ORTHOVA_WORD_FREQUENCIES_FILE);
}

QString englishLexiconImage() {
    return located(QStringLiteral("word-frequencies/english-lexicon.image"), ORTHOVA_ENGLISH_LEXICON_IMAGE_FILE);
}

QStringList missingFromBundle() {
    if (bundleFolder().isEmpty())
        return {};
    QStringList missing;
    for (const QString &file :
         {harperFolder() + QStringLiteral("/harper_wasm_slim_bg.wasm"), grammarScript(), wordFrequencies()})
        if (!QFileInfo::exists(file))
            missing << file;
    return missing;
}

}  // namespace LocalBackend::LocalBackendAssets
