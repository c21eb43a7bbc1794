#pragma once

#include <QString>

// Applications whose text fields the correction helpers treat in their own ways.
inline const QString wordApplication = QStringLiteral("com.microsoft.Word");
inline const QString slackApplication = QStringLiteral("com.tinyspeck.slackmacgap");
