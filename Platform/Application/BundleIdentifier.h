#pragma once

#include <QHash>
#include <QString>

namespace Platform {

// The text values of an information file (identifier, name, version, build number); empty when
// the file can't be read or is not a JSON object. Values that aren't texts are left out.
QHash<QString, QString> readBundleInformationFile(const QString &filePath);

// The information file built into the program, read once: its own when it has one, else the
// main program's; empty when the build embedded none.
const QHash<QString, QString> &embeddedBundleInformation();

// The folder of the running program's binary; never empty while the program runs.
QString runningBinaryFolder();

// The running program's identifier, read once from the embedded information file. The program
// stops when it has none: every log channel and the settings suite are named after it.
const QString &appBundleIdentifier();

}  // namespace Platform
