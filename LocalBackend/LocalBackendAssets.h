#pragma once

#include <QString>
#include <QStringList>

namespace LocalBackend {

// The pinned files the server reads: Harper's binary and our grammar script beside it, and the
// English word frequencies. A program that runs from a bundle (a Resources/LocalBackend folder
// beside it, as scripts/make-bundle lays it out) reads the bundle's copies; otherwise they are
// where the build found them.
namespace LocalBackendAssets {
QString harperFolder();
QString grammarScript();
// Harper's data as its memory holds it once set up; absent when the build had no Node.js.
QString harperDataImage();
QString wordFrequencies();
// The English suggestion lexicon's image (Checking/LexiconImage.h).
QString englishLexiconImage();
// In a bundle, the files it should hold but does not; empty otherwise.
QStringList missingFromBundle();
}  // namespace LocalBackendAssets

}  // namespace LocalBackend
