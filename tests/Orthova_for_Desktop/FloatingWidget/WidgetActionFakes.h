#pragma once

// Recording stand-ins for what the widget's buttons open.
#include "Orthova_for_Desktop/Seams/EditorAssistantController.h"
#include "Orthova_for_Desktop/Seams/MenuBarExtraController.h"
#include "Orthova_for_Desktop/Seams/SettingsController.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QList>

#include <memory>

class RecordingSettings final : public Orthova::SettingsController {
public:
    QCoro::Task<void> showSettings(Orthova::SettingsTab tab) override {
        tabs.append(tab);
        co_return;
    }
    QList<Orthova::SettingsTab> tabs;
};

class RecordingMenuBar final : public Orthova::MenuBarExtraController {
public:
    class NoPopover final : public Popover {
    public:
        bool isShown() const override { return false; }
        void close() override {}
    };
    void setup() override {}
    Popover &popover() override { return m_popover; }
    void showPopover() override { ++popovers; }
    int popovers = 0;

private:
    NoPopover m_popover;
};

class RecordingAssistant final : public Orthova::EditorAssistantController {
public:
    bool isFloatingWindowVisible() const override { return visible; }
    void closeFloatingWindow() override {
        visible = false;
        ++closes;
    }
    QCoro::Task<void> showAssistant(Orthova::EditorAssistantOpenSource source) override {
        sources.append(source);
        visible = true;
        co_return;
    }
    bool visible = false;
    int closes = 0;
    QList<Orthova::EditorAssistantOpenSource> sources;
};

struct WidgetActionFakes {
    std::shared_ptr<RecordingSettings> settings = std::make_shared<RecordingSettings>();
    Platform::ScopedService<Orthova::SettingsController> installSettings{Orthova::SettingsController::slot(), settings};
    std::shared_ptr<RecordingMenuBar> menuBar = std::make_shared<RecordingMenuBar>();
    Platform::ScopedService<Orthova::MenuBarExtraController> installMenuBar{Orthova::MenuBarExtraController::slot(),
                                                                            menuBar};
    std::shared_ptr<RecordingAssistant> assistant = std::make_shared<RecordingAssistant>();
    Platform::ScopedService<Orthova::EditorAssistantController> installAssistant{
        Orthova::EditorAssistantController::slot(), assistant};
};
