#include "Platform/OverlayWindows/Wayland/impl/ShmBuffer.h"

#include <wayland-client.h>

#include <sys/mman.h>
#include <unistd.h>

namespace Platform {

namespace {
constexpr wl_buffer_listener shmBufferListener{&ShmBuffer::released};
}  // namespace

std::unique_ptr<ShmBuffer> ShmBuffer::create(wl_shm *shm, QSize pixels, int scale) {
    if (!shm || pixels.isEmpty())
        return nullptr;
    const int stride = pixels.width() * 4;
    const std::size_t bytes = std::size_t(stride) * std::size_t(pixels.height());
    const int fd = ::memfd_create("orthova-overlay", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return nullptr;
    if (::ftruncate(fd, off_t(bytes)) != 0) {
        ::close(fd);
        return nullptr;
    }
    void *memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        ::close(fd);
        return nullptr;
    }
    wl_shm_pool *pool = wl_shm_create_pool(shm, fd, int32_t(bytes));
    // Premultiplied ARGB in the machine's byte order is QImage's ARGB32_Premultiplied.
    wl_buffer *buffer =
        wl_shm_pool_create_buffer(pool, 0, pixels.width(), pixels.height(), stride, WL_SHM_FORMAT_ARGB8888);
    wl_shm_pool_destroy(pool);
    ::close(fd);
    return std::unique_ptr<ShmBuffer>(new ShmBuffer(buffer, memory, bytes, pixels, scale));
}

ShmBuffer::ShmBuffer(wl_buffer *buffer, void *memory, std::size_t bytes, QSize pixels, int scale)
    : m_buffer(buffer),
      m_memory(memory),
      m_bytes(bytes),
      m_scale(scale),
      m_image(static_cast<uchar *>(memory), pixels.width(), pixels.height(), pixels.width() * 4,
              QImage::Format_ARGB32_Premultiplied) {
    m_image.setDevicePixelRatio(scale);
    m_image.fill(Qt::transparent);
    wl_buffer_add_listener(m_buffer, &shmBufferListener, this);
}

void ShmBuffer::released(void *data, wl_buffer *) {
    auto *self = static_cast<ShmBuffer *>(data);
    self->m_busy = false;
    if (self->onReleased)
        self->onReleased();
}

ShmBuffer::~ShmBuffer() {
    wl_buffer_destroy(m_buffer);
    ::munmap(m_memory, m_bytes);
}

}  // namespace Platform
