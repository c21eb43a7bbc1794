// Writing over the selection where synthesized keys reach no application (a native Wayland one in
// front): the field's text set whole, the caret after the replacement; elsewhere typed.
#include "TextAccessDesktop.h"

#include "Orthova_for_Desktop/TextAccess/EditableTextWriter.h"
#include "Platform/Workspace/Workspace.h"

using namespace Platform;
using namespace Orthova;

namespace {

// A session whose application in front no synthesized key reaches.
class KeylessFront final : public Workspace {
public:
    std::optional<RunningApplication> frontmostApplication() const override { return std::nullopt; }
    bool frontmostTakesSynthesizedKeys() const override { return false; }
    void activate(const RunningApplication &) override {}
    std::vector<RunningApplication> runningApplications() override { return {}; }
    void terminate(const RunningApplication &) override {}
    bool openUrl(const QUrl &) override { return false; }
};

class EditableTextWriting : public TextAccessDesktop {
protected:
    EditableTextWriting() : window(launch(QStringLiteral("org.example.Editor"))) {}

    EditableTextWriter writer{TextWriter::makeStandIn()};
    const AXUIElement window;
};

TEST_F(EditableTextWriting, WritesTheFieldWholeWhereKeysReachNothingElseTypes) {
    const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("I has a apple"));
    AccessibilityExtensions::setSelectedTextRange(field, {2, 3});
    {
        const ScopedService<Workspace> keyless(Workspace::slot(), std::make_shared<KeylessFront>());
        writer.writeOverSelection(QStringLiteral("have"));
        drain();
    }
    EXPECT_EQ(textOf(field), QStringLiteral("I have a apple"));
    EXPECT_EQ(selection(field), (TextRange{6, 0}));
    EXPECT_TRUE(keyDowns().isEmpty()) << keyDowns().join(u' ').toStdString();

    // Where keys reach the application, they type the replacement.
    AccessibilityExtensions::setSelectedTextRange(field, {7, 1});
    writer.writeOverSelection(QStringLiteral("an"));
    drain();
    EXPECT_EQ(textOf(field), QStringLiteral("I have an apple"));
    EXPECT_FALSE(keyDowns().isEmpty());
}

}  // namespace
