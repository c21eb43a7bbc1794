#pragma once

#include "Platform/Json/JsonReader.h"

#include <QHashFunctions>
#include <QString>

namespace TNServices {

// One generated or quick reply.
struct MailSmartReplyResponse {
    QString title;
    QString summary;
    QString emailText;  // the reply itself

    friend bool operator==(const MailSmartReplyResponse &, const MailSmartReplyResponse &) = default;
};

// Combines title, summary and emailText in that order.
size_t qHash(const MailSmartReplyResponse &reply, size_t seed = 0);

// All three texts required.
void read(const Platform::JsonReader &reader, MailSmartReplyResponse &reply);

}  // namespace TNServices
