#pragma once

#include <QImage>
#include <QRegion>
#include <QSize>

#include <functional>
#include <memory>

struct wl_buffer;
struct wl_shm;

namespace Platform {

// One ARGB picture in memory the compositor shares (wl_shm), painted with QPainter through
// image(). The compositor holds it from attach until it releases it. Main thread.
class ShmBuffer {
public:
    // `pixels` in device pixels; null when the memory could not be had.
    static std::unique_ptr<ShmBuffer> create(wl_shm *shm, QSize pixels, int scale);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer &) = delete;
    ShmBuffer &operator=(const ShmBuffer &) = delete;

    wl_buffer *buffer() const { return m_buffer; }
    // The picture, at the buffer's scale (its device pixel ratio).
    QImage &image() { return m_image; }
    QSize pixelSize() const { return m_image.size(); }
    int scale() const { return m_scale; }

    bool isBusy() const { return m_busy; }
    // Attached and committed: the compositor reads it until it releases it.
    void markBusy() { m_busy = true; }
    // What changed on the surface since this buffer was last painted, in logical pixels.
    QRegion stale;
    // Called when the compositor hands the buffer back.
    std::function<void()> onReleased;
    // The compositor's release event.
    static void released(void *data, wl_buffer *buffer);

private:
    ShmBuffer(wl_buffer *buffer, void *memory, std::size_t bytes, QSize pixels, int scale);

    wl_buffer *m_buffer;
    void *m_memory;
    std::size_t m_bytes;
    int m_scale;
    QImage m_image;
    bool m_busy = false;
};

}  // namespace Platform
