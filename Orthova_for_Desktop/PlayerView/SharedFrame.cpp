#include "Orthova_for_Desktop/PlayerView/SharedFrame.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace Orthova {

namespace {
constexpr qsizetype bytesPerPixel = 4;
constexpr qsizetype capacity = qsizetype(SharedFrame::maximumWidth) * SharedFrame::maximumHeight * bytesPerPixel;
// Above the channel's and the frame's descriptors in the child, which the copy is moved to.
constexpr int lowestOwnDescriptor = 10;

uchar *mapShared(int descriptor) {
    void *memory = ::mmap(nullptr, std::size_t(capacity), PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
    return memory == MAP_FAILED ? nullptr : static_cast<uchar *>(memory);
}

bool fits(QSize size) {
    return size.width() > 0 && size.height() > 0 && size.width() <= SharedFrame::maximumWidth &&
           size.height() <= SharedFrame::maximumHeight;
}
}  // namespace

std::unique_ptr<SharedFrame> SharedFrame::create() {
    const int made = ::memfd_create("orthova-clip-frame", MFD_CLOEXEC);
    if (made < 0)
        return nullptr;
    const int descriptor = ::fcntl(made, F_DUPFD_CLOEXEC, lowestOwnDescriptor);
    ::close(made);
    if (descriptor < 0)
        return nullptr;
    uchar *memory = ::ftruncate(descriptor, capacity) == 0 ? mapShared(descriptor) : nullptr;
    if (!memory) {
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<SharedFrame>(new SharedFrame(descriptor, memory));
}

std::unique_ptr<SharedFrame> SharedFrame::inherited(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size != capacity)
        return nullptr;
    uchar *memory = mapShared(descriptor);
    if (!memory)
        return nullptr;
    ::fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    return std::unique_ptr<SharedFrame>(new SharedFrame(descriptor, memory));
}

SharedFrame::SharedFrame(int descriptor, uchar *memory) : m_descriptor(descriptor), m_memory(memory) {}

SharedFrame::~SharedFrame() {
    ::munmap(m_memory, std::size_t(capacity));
    ::close(m_descriptor);
}

QSize SharedFrame::write(const QImage &frame) {
    if (frame.isNull())
        return {};
    QImage fitted = fits(frame.size()) ? frame
                                       : frame.scaled(QSize(maximumWidth, maximumHeight), Qt::KeepAspectRatio,
                                                      Qt::SmoothTransformation);
    fitted.convertTo(QImage::Format_RGB32);
    const qsizetype lineBytes = qsizetype(fitted.width()) * bytesPerPixel;
    for (int line = 0; line < fitted.height(); ++line)
        std::memcpy(m_memory + line * lineBytes, fitted.constScanLine(line), std::size_t(lineBytes));
    return fitted.size();
}

QImage SharedFrame::read(QSize size) const {
    if (!fits(size))
        return {};
    const qsizetype lineBytes = qsizetype(size.width()) * bytesPerPixel;
    return QImage(m_memory, size.width(), size.height(), lineBytes, QImage::Format_RGB32).copy();
}

}  // namespace Orthova
