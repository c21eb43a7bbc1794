#pragma once

#include <QByteArray>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct zwlr_data_control_device_v1;
struct zwlr_data_control_offer_v1;
struct zwlr_data_control_source_v1;

namespace Platform {

class WaylandConnection;

// Each offered type with its data.
using ClipboardContents = std::vector<std::pair<QByteArray, QByteArray>>;

// The seat's clipboard through wlr-data-control, which any client may read and set whatever
// window has the focus: what it holds, and contents of our own. Main thread.
class DataControlClipboard {
public:
    // Past this one type's data is not kept (the clipboard is then put back without it).
    static constexpr qsizetype largestData = 16 << 20;

    // Nothing where the compositor offers no data control or no seat.
    static std::unique_ptr<DataControlClipboard> create(WaylandConnection &connection);
    ~DataControlClipboard();
    DataControlClipboard(const DataControlClipboard &) = delete;
    DataControlClipboard &operator=(const DataControlClipboard &) = delete;

    // What the clipboard holds: each type's data as its holder hands it over within `timeout`
    // (a type it does not hand over is left out); empty for an empty clipboard.
    ClipboardContents read(std::chrono::milliseconds timeout);
    // Puts contents of ours on the clipboard (empty contents: clears it).
    void set(ClipboardContents contents);
    // Whether the clipboard still holds what set() put there last.
    bool holdsOwn() const { return m_source != nullptr; }
    // Someone asked for our contents.
    std::function<void()> onHandedOut;

    // The compositor's events.
    void offered(zwlr_data_control_offer_v1 *offer, const char *type);
    void newOffer(zwlr_data_control_offer_v1 *offer);
    void selectionChanged(zwlr_data_control_offer_v1 *offer);
    void primarySelectionChanged(zwlr_data_control_offer_v1 *offer);
    void sourceSend(zwlr_data_control_source_v1 *source, const char *type, int fd);
    void sourceCancelled(zwlr_data_control_source_v1 *source);
    void deviceFinished();

private:
    DataControlClipboard(WaylandConnection &connection, zwlr_data_control_device_v1 *device);

    WaylandConnection &m_connection;
    zwlr_data_control_device_v1 *m_device;
    // Offers announced but not yet made the selection, with their types.
    std::vector<std::pair<zwlr_data_control_offer_v1 *, std::vector<QByteArray>>> m_offers;
    zwlr_data_control_offer_v1 *m_selection = nullptr;
    std::vector<QByteArray> m_selectionTypes;
    zwlr_data_control_source_v1 *m_source = nullptr;
    ClipboardContents m_own;
};

}  // namespace Platform
