// A message body that another process sends over the single-instance socket.
#include "Platform/Application/InstanceMessage.h"
#include "fuzz/FuzzSupport.h"

#include <QtEndian>

using namespace Platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray body = Fuzz::bytes(data, size);
    const Result<InstanceMessage> message = InstanceMessage::decode(body);
    if (!message) {
        Fuzz::check(!message.error().description().isEmpty(), "a refused message says why");
        return 0;
    }
    // A message it accepts is one this program could have sent: its own frame reads back the same.
    const QByteArray frame = message->encoded();
    Fuzz::check(frame.size() >= 4 && qFromBigEndian<quint32>(frame.constData()) == quint32(frame.size() - 4),
                "the frame's length prefix counts its body", frame);
    const Result<InstanceMessage> again = InstanceMessage::decode(frame.sliced(4));
    Fuzz::check(again && *again == *message, "an encoded message decodes to itself", frame);
    return 0;
}
