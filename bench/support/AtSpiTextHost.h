#pragma once

#include "Platform/Accessibility/AtSpi/AtSpiDesktop.h"
#include "Platform/Json/Json.h"
#include "Platform/Workspace/X11/X11Workspace.h"
#include "Platform/X11/XcbConnection.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <deque>
#include <optional>

// A text host (ORTHOVA_TOOLS_DIR/text-host, or another toolkit's: text-host-qt5, text-host-gtk3,
// text-host-gtk4) on the desktop, its editor found through the AT-SPI back end, which is
// installed for the process.
struct AtSpiTextHost {
    QProcess process;
    std::shared_ptr<Platform::X11Workspace> workspace;
    std::shared_ptr<Platform::AtSpiDesktop> desktop;
    std::optional<Platform::AXUIElement> editor;
    pid_t pid = 0;

    ~AtSpiTextHost() {
        process.kill();
        process.waitForFinished();
    }

    std::optional<nlohmann::json> line(int timeoutMs = 15000) {
        QDeadlineTimer deadline(timeoutMs);
        while (!process.canReadLine() && !deadline.hasExpired())
            process.waitForReadyRead(100);
        if (!process.canReadLine())
            return std::nullopt;
        Platform::Result<nlohmann::json> document = Platform::parseJson(process.readLine());
        return document ? std::optional(std::move(*document)) : std::nullopt;
    }
    void send(const nlohmann::json &command) {
        process.write(QByteArray::fromStdString(command.dump() + '\n'));
        line();
    }

    // `program` is the host's file name in ORTHOVA_TOOLS_DIR.
    bool start(const QString &program = QStringLiteral("text-host"), const QStringList &arguments = {}) {
        process.start(QStringLiteral(ORTHOVA_TOOLS_DIR "/") + program, arguments);
        const auto ready = line();
        if (!ready)
            return false;
        pid = pid_t(ready->value("pid", 0));
        workspace = std::make_shared<Platform::X11Workspace>(Platform::XcbConnection::open(), nullptr);
        desktop = Platform::AtSpiDesktop::create(workspace);
        Platform::AXBackend::slot().exchange(desktop);
        QDeadlineTimer deadline(20000);
        while (!desktop->isOnBus(pid) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        std::deque<Platform::AXUIElement> pending{desktop->createApplication(pid)};
        while (!pending.empty() && !editor) {
            const Platform::AXUIElement current = pending.front();
            pending.pop_front();
            if (desktop->copyAttributeValue(current, QStringLiteral("AXTitle")).value ==
                Platform::AXAttributeValue("Editor"))
                editor = current;
            const auto children = desktop->copyAttributeValue(current, QStringLiteral("AXChildren"));
            if (const auto *list = children.value.get<Platform::AXAttributeValue::List>())
                for (const Platform::AXAttributeValue &child : *list)
                    pending.push_back(*child.get<Platform::AXUIElement>());
        }
        return editor.has_value();
    }

    void reportRequests(benchmark::State &state, int before) {
        state.counters["requests"] =
            benchmark::Counter(double(desktop->requestCount() - before), benchmark::Counter::kAvgIterations);
    }
};
