/*
 * Drains the port at each arrival signal and passes the bytes on chunk by chunk.
 */
#include "platform/serial/port_receiver.h"

#include "platform/serial/serial_port.h"

namespace kr4 {

void ConnectReceiver(SerialPort& port, QObject* context, std::function<void(const Bytes&)> receive) {
  // Destroying either port or context ends the connection.
  QObject::connect(&port, &SerialPort::BytesArrived, context, [&port, receive = std::move(receive)] {
    for (Bytes bytes = port.ReadWaiting(); !bytes.empty(); bytes = port.ReadWaiting()) {
      receive(bytes);
    }
  });
}

}  // namespace kr4
