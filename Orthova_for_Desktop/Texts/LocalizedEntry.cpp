#include "Orthova_for_Desktop/Texts/LocalizedEntry.h"

#include "Orthova_for_Desktop/Texts/TextSource.h"

namespace Orthova {

using namespace Platform;

const QString &LocalizedEntry::text() {
    std::call_once(m_loaded, [this] { m_text = TextSource::shared()->localizedString(QString::fromUtf8(m_key)); });
    return m_text;
}

}  // namespace Orthova
