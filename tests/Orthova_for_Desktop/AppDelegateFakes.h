#pragma once

// Fakes of the shared objects the application delegate reaches, and one journal of what
// happened, for the delegate's tests.

#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/EditorController.h"
#include "Orthova_for_Desktop/Seams/InstallationController.h"
#include "Orthova_for_Desktop/Seams/MenuBarExtraController.h"
#include "Platform/Logging/LogRecord.h"

#include <QStringList>

#include <gmock/gmock.h>

#include <mutex>

// One list of what happened, in order: the delegate's log lines and the calls into the fakes.
class Journal : public Platform::LogSink {
public:
    void write(const Platform::LogRecord &record) override {
        if (record.category == QLatin1String("AppDelegate"))
            add(record.revealedMessage);
    }
    void add(const QString &entry) {
        std::lock_guard lock(m_mutex);
        m_entries.append(entry);
    }
    QStringList entries() const {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    bool contains(const QString &entry) const { return entries().contains(entry); }

private:
    mutable std::mutex m_mutex;
    QStringList m_entries;
};

class FakeInstallationController : public Orthova::InstallationController {
public:
    MOCK_METHOD(void, identifyUserIfInstallingFromDiskImage, (), (override));
    MOCK_METHOD(QCoro::Task<void>, installIfNeeded, (), (override));
};

class FakeAccountController : public Orthova::AccountController {
public:
    MOCK_METHOD(QCoro::Task<Orthova::AccountCheckResult>, checkAccountStatus, (), (override));
    MOCK_METHOD(QCoro::Task<bool>, handleLoginTokenDeepLink, (QUrl), (override));
    MOCK_METHOD(void, logout, (), (override));
    MOCK_METHOD(void, setSessionCredentials, (const QString &, const QString &, qint64), (override));
    MOCK_METHOD(void, refreshPublishedState, (), (override));
};

class FakeEditorController : public Orthova::EditorController {
public:
    MOCK_METHOD(QWidget *, editorWindow, (), (const, override));
    MOCK_METHOD(Orthova::EditorViewController &, editorViewController, (), (override));
    MOCK_METHOD(void, openEditor, (std::optional<QString>, bool, std::optional<QString>), (override));
    MOCK_METHOD(void, handleOpenFileURL, (const QUrl &), (override));
    MOCK_METHOD(QCoro::Task<void>, openWithClipboardContent, (), (override));
    MOCK_METHOD(QCoro::Task<void>, openFileWithPanel, (), (override));
    MOCK_METHOD(QCoro::Task<void>, resetEditorSession, (), (override));
};

class FakePopover : public Orthova::MenuBarExtraController::Popover {
public:
    MOCK_METHOD(bool, isShown, (), (const, override));
    MOCK_METHOD(void, close, (), (override));
};

class FakeMenuBarExtraController : public Orthova::MenuBarExtraController {
public:
    MOCK_METHOD(void, setup, (), (override));
    Popover &popover() override { return fakePopover; }

    testing::StrictMock<FakePopover> fakePopover;
};
