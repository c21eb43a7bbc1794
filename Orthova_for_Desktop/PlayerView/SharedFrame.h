#pragma once

#include <QImage>
#include <QSize>

#include <memory>

namespace Orthova {

// One video frame at a time in memory that the program and its clip player process share: the
// player writes a frame, the program copies it out. Only the pages a frame touched take memory.
class SharedFrame {
public:
    // The largest frame it holds, in pixels; a larger one is scaled down to fit.
    static constexpr int maximumWidth = 1920;
    static constexpr int maximumHeight = 1080;
    // The descriptor the player process finds it under.
    static constexpr int childDescriptor = 4;

    // New shared memory, closed on exec, under a descriptor above the ones a child's are moved to.
    static std::unique_ptr<SharedFrame> create();
    // The memory a parent handed over at that descriptor; nothing unless it is one made by create().
    static std::unique_ptr<SharedFrame> inherited(int descriptor = childDescriptor);
    ~SharedFrame();
    SharedFrame(const SharedFrame &) = delete;
    SharedFrame &operator=(const SharedFrame &) = delete;

    int descriptor() const { return m_descriptor; }
    // Writes the frame, scaled down when larger than the maximum; the size written, or an empty
    // size for an empty frame.
    QSize write(const QImage &frame);
    // A copy of the frame of that size the other side wrote; null when the size cannot be one.
    QImage read(QSize size) const;

private:
    SharedFrame(int descriptor, uchar *memory);

    int m_descriptor = -1;
    uchar *m_memory = nullptr;
};

}  // namespace Orthova
