#include "Platform/Pasteboard/Wayland/impl/DataControlClipboard.h"

#include "Platform/Wayland/WaylandConnection.h"

#include <wayland-client.h>
#include <wlr-data-control-unstable-v1-client-protocol.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace Platform {

namespace {
DataControlClipboard &clipboardOf(void *data) { return *static_cast<DataControlClipboard *>(data); }

void offerType(void *data, zwlr_data_control_offer_v1 *offer, const char *type) {
    clipboardOf(data).offered(offer, type);
}
constexpr zwlr_data_control_offer_v1_listener dataControlOfferListener{offerType};

void deviceOffer(void *data, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *offer) {
    zwlr_data_control_offer_v1_add_listener(offer, &dataControlOfferListener, data);
    clipboardOf(data).newOffer(offer);
}
void deviceSelection(void *data, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *offer) {
    clipboardOf(data).selectionChanged(offer);
}
void deviceFinished(void *data, zwlr_data_control_device_v1 *) { clipboardOf(data).deviceFinished(); }
void devicePrimarySelection(void *data, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *offer) {
    clipboardOf(data).primarySelectionChanged(offer);
}
constexpr zwlr_data_control_device_v1_listener dataControlDeviceListener{deviceOffer, deviceSelection, deviceFinished,
                                                                         devicePrimarySelection};

void sourceSend(void *data, zwlr_data_control_source_v1 *source, const char *type, int32_t fd) {
    clipboardOf(data).sourceSend(source, type, fd);
}
void sourceCancelled(void *data, zwlr_data_control_source_v1 *source) { clipboardOf(data).sourceCancelled(source); }
constexpr zwlr_data_control_source_v1_listener dataControlSourceListener{sourceSend, sourceCancelled};

// Reads until the writer closes, at most `timeout` between two pieces and largestData in all.
std::optional<QByteArray> readAll(int fd, std::chrono::milliseconds timeout) {
    QByteArray data;
    char buffer[65536];
    for (;;) {
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, int(timeout.count())) <= 0)
            return std::nullopt;
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            return data;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || data.size() + got > DataControlClipboard::largestData)
            return std::nullopt;
        data.append(buffer, qsizetype(got));
    }
}
// Writes the data to a reader's pipe, giving up once it takes nothing for `timeout`. A reader
// that closed its end early must not end this process with SIGPIPE: the signal is held and
// taken back while writing.
void writeAllQuietly(int fd, const QByteArray &data, std::chrono::milliseconds timeout) {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    qsizetype written = 0;
    bool broken = false;
    while (written < data.size()) {
        const ssize_t sent = ::write(fd, data.constData() + written, std::size_t(data.size() - written));
        if (sent > 0) {
            written += sent;
            continue;
        }
        pollfd writable{fd, POLLOUT, 0};
        if (sent < 0 && (errno == EINTR || (errno == EAGAIN && ::poll(&writable, 1, int(timeout.count())) == 1)))
            continue;
        broken = sent < 0 && errno == EPIPE;
        break;
    }
    if (broken) {
        const timespec now{};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}
}  // namespace

std::unique_ptr<DataControlClipboard> DataControlClipboard::create(WaylandConnection &connection) {
    if (!connection.dataControl() || !connection.seat())
        return nullptr;
    zwlr_data_control_device_v1 *device =
        zwlr_data_control_manager_v1_get_data_device(connection.dataControl(), connection.seat());
    std::unique_ptr<DataControlClipboard> clipboard(new DataControlClipboard(connection, device));
    zwlr_data_control_device_v1_add_listener(device, &dataControlDeviceListener, clipboard.get());
    // The current selection comes at once.
    connection.roundtrip();
    return clipboard;
}

DataControlClipboard::DataControlClipboard(WaylandConnection &connection, zwlr_data_control_device_v1 *device)
    : m_connection(connection), m_device(device) {}

DataControlClipboard::~DataControlClipboard() {
    for (const auto &[offer, types] : m_offers)
        zwlr_data_control_offer_v1_destroy(offer);
    if (m_selection)
        zwlr_data_control_offer_v1_destroy(m_selection);
    if (m_source)
        zwlr_data_control_source_v1_destroy(m_source);
    if (m_device)
        zwlr_data_control_device_v1_destroy(m_device);
    m_connection.flush();
}

void DataControlClipboard::newOffer(zwlr_data_control_offer_v1 *offer) { m_offers.push_back({offer, {}}); }

void DataControlClipboard::offered(zwlr_data_control_offer_v1 *offer, const char *type) {
    const auto found =
        std::find_if(m_offers.begin(), m_offers.end(), [offer](const auto &each) { return each.first == offer; });
    if (found != m_offers.end())
        found->second.push_back(QByteArray(type));
}

void DataControlClipboard::selectionChanged(zwlr_data_control_offer_v1 *offer) {
    if (m_selection)
        zwlr_data_control_offer_v1_destroy(m_selection);
    m_selection = offer;
    m_selectionTypes.clear();
    const auto found =
        std::find_if(m_offers.begin(), m_offers.end(), [offer](const auto &each) { return each.first == offer; });
    if (found != m_offers.end()) {
        m_selectionTypes = found->second;
        m_offers.erase(found);
    }
}

void DataControlClipboard::primarySelectionChanged(zwlr_data_control_offer_v1 *offer) {
    // The primary selection is not ours to keep: its offer goes at once, and once only.
    std::erase_if(m_offers, [offer](const auto &each) { return each.first == offer; });
    if (offer)
        zwlr_data_control_offer_v1_destroy(offer);
}

void DataControlClipboard::deviceFinished() {
    zwlr_data_control_device_v1_destroy(m_device);
    m_device = nullptr;
}

ClipboardContents DataControlClipboard::read(std::chrono::milliseconds timeout) {
    // Our own contents we hold: asking ourselves would wait for an answer this thread gives.
    if (m_source)
        return m_own;
    // The selection another client set a moment ago is announced by now.
    m_connection.roundtrip();
    ClipboardContents contents;
    if (!m_selection || !m_connection.isAlive())
        return contents;
    for (const QByteArray &type : m_selectionTypes) {
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0)
            break;
        zwlr_data_control_offer_v1_receive(m_selection, type.constData(), pipe[1]);
        m_connection.flush();
        ::close(pipe[1]);
        const std::optional<QByteArray> data = readAll(pipe[0], timeout);
        ::close(pipe[0]);
        if (data)
            contents.emplace_back(type, *data);
    }
    return contents;
}

void DataControlClipboard::set(ClipboardContents contents) {
    if (!m_device || !m_connection.isAlive())
        return;
    if (m_source)
        zwlr_data_control_source_v1_destroy(m_source);
    m_source = nullptr;
    m_own = std::move(contents);
    if (!m_own.empty()) {
        m_source = zwlr_data_control_manager_v1_create_data_source(m_connection.dataControl());
        for (const auto &[type, data] : m_own)
            zwlr_data_control_source_v1_offer(m_source, type.constData());
        zwlr_data_control_source_v1_add_listener(m_source, &dataControlSourceListener, this);
    }
    zwlr_data_control_device_v1_set_selection(m_device, m_source);
    m_connection.flush();
}

void DataControlClipboard::sourceSend(zwlr_data_control_source_v1 *source, const char *type, int fd) {
    const auto found =
        std::find_if(m_own.begin(), m_own.end(), [type](const auto &each) { return each.first == type; });
    if (source == m_source && found != m_own.end()) {
        writeAllQuietly(fd, found->second, std::chrono::milliseconds(500));
        if (onHandedOut)
            onHandedOut();
    }
    ::close(fd);
}

void DataControlClipboard::sourceCancelled(zwlr_data_control_source_v1 *source) {
    zwlr_data_control_source_v1_destroy(source);
    if (source == m_source)
        m_source = nullptr;
}

}  // namespace Platform
