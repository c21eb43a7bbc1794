#pragma once

#include <QString>

namespace PasteDetection {

// How the focused field of an application is read.
enum class ReadStrategy {
    // The page's main text area, at its place in the document.
    word,
    // The focused text area's part of the shared text.
    pages,
    // The message's web area through text markers.
    mail,
    // The value, once it has settled: these hosts update it in steps.
    electron,
    // The value.
    standard,
};

// By the application's identity, compared exactly.
ReadStrategy readStrategy(const QString &bundleID);

}  // namespace PasteDetection
