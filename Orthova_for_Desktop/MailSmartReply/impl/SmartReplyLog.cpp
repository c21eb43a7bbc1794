#include "Orthova_for_Desktop/MailSmartReply/impl/SmartReplyLog.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"

namespace Orthova {

const Platform::Logger &smartReplyLog() { return appLogger(u"MailSmartReplyController"); }

QString smartReplyLocation() { return QStringLiteral("Orthova_for_Desktop/MailSmartReplyController"); }

}  // namespace Orthova
