#pragma once

#include "OVCore/TextFieldError.h"

#include <QCoro/QCoroTask>

namespace Orthova {

class Checker;

// What a failed check leaves behind. A cancellation and a 502 answer change nothing; a
// connection error or an unsupported language is logged, every other failure reported; all of
// these empty the proposals and show the error. Rejected credentials then sign the user out
// once: the event, the cleared account, "shouldLogout", and new engine fields, so that the next
// check does not send the rejected token again. Main actor.
QCoro::Task<void> handleCheckError(OVCore::TextFieldError error, Checker &checker);

}  // namespace Orthova
