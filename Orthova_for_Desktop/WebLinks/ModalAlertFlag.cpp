#include "Orthova_for_Desktop/WebLinks/ModalAlertFlag.h"

namespace Orthova {

bool isShowingModalAlert = false;

}  // namespace Orthova
