#pragma once

#include <functional>

#include "common/bytes.h"

class QObject;

namespace kr4 {

class SerialPort;

// Hands every byte the port reads to receive, in order, promptly. A port, like every
// QIODevice, does not announce bytes it reads while its own announcement is being handled,
// and a reply handler lets waiting events run; so after each hand-on this reads again until
// nothing is waiting, instead of leaving those bytes until the device sends more.
void ConnectReceiver(SerialPort& port, QObject* context, std::function<void(const Bytes&)> receive);

}  // namespace kr4
