#pragma once

#include "OVCore/TextFieldConfig.h"

#include <QString>
#include <QUrl>

namespace Orthova {

class AppGroupDefaults;

// The engine text-field configuration for the focused field, from the account, the settings
// and the experiments as they are now. The account's token goes only to the cloud address
// given or to a loopback one, never to a typed-in server elsewhere. Main actor.
OVCore::TextFieldConfig checkTextFieldConfig(const QString &instanceId, const QUrl &cloudAddress,
                                             const AppGroupDefaults &defaults);

// The checking server's address by "serverType": "local" the local server, "other" the typed-in
// address (nothing when none), anything else the cloud address.
std::optional<QString> checkingServerAddress(const QUrl &cloudAddress, const AppGroupDefaults &defaults);

}  // namespace Orthova
