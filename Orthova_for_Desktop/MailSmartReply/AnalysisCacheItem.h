#pragma once

#include "TNServices/MailSmartReplyAnswers.h"

#include <QList>
#include <QString>

namespace Orthova {

// The questions found in one analysed thread, found by the thread's cache key.
struct AnalysisCacheItem {
    QString key;
    QList<TNServices::MailSmartReplyAnswerOptions> value;

    const QString &id() const { return key; }
};

}  // namespace Orthova
