#include "Orthova_for_Desktop/Services/MailSmartReplyController.h"

#include "Orthova_for_Desktop/Services/NotBuiltYet.h"

namespace Orthova {

namespace {
// Has no answers and analyses nothing.
class StandInMailSmartReplyController final : public MailSmartReplyController {
public:
    std::optional<QStringList> answerOptions() const override { return std::nullopt; }
    Status status() const override { return m_status; }
    void setStatus(Status status) override { m_status = status; }
    void dispatchAnalyzeMailThread(bool) override { m_notBuiltYet("dispatchAnalyzeMailThread(skipCache:)"); }
    void dispatchGenerateMultiQuestionsReply() override { m_notBuiltYet("dispatchGenerateMultiQuestionsReply()"); }

private:
    Status m_status = Status::initial;
    NotBuiltYet m_notBuiltYet{QStringLiteral("MailSmartReplyController")};
};
}  // namespace

std::shared_ptr<MailSmartReplyController> MailSmartReplyController::makeStandIn() {
    return std::make_shared<StandInMailSmartReplyController>();
}

}  // namespace Orthova
