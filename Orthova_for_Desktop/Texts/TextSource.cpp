#include "Orthova_for_Desktop/Texts/TextSource.h"

namespace Orthova {

using namespace Platform;

namespace {
class NoTexts final : public TextSource {
public:
    QString localizedString(const QString &key) const override { return key; }
};
}  // namespace

std::shared_ptr<TextSource> TextSource::makeStandIn() { return std::make_shared<NoTexts>(); }

QString localizedLabel(const QString &label) { return TextSource::shared()->localizedString(label); }

}  // namespace Orthova
