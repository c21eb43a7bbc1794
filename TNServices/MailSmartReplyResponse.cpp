#include "TNServices/MailSmartReplyResponse.h"

#include "TNServices/impl/ServiceCoding.h"

using namespace Platform;

namespace TNServices {

size_t qHash(const MailSmartReplyResponse &reply, size_t seed) {
    return qHashMulti(seed, reply.title, reply.summary, reply.emailText);
}

void read(const JsonReader &reader, MailSmartReplyResponse &reply) {
    const JsonReader object = reader.object();
    reply.title = requiredMember<QString>(object, QStringLiteral("title"));
    reply.summary = requiredMember<QString>(object, QStringLiteral("summary"));
    reply.emailText = requiredMember<QString>(object, QStringLiteral("emailText"));
}

}  // namespace TNServices
