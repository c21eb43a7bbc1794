#pragma once

#include <QJsonObject>
#include <QString>

// The information file built into the program (identifier, name, version, build number),
// read once; empty when the build embedded none.
const QJsonObject &embeddedBundleInformation();

// The folder of the running program's binary.
QString runningBinaryFolder();

// The running program's identifier, read once from the embedded information file. The program
// stops when it has none: every log channel and the settings suite are named after it.
const QString &appBundleIdentifier();
